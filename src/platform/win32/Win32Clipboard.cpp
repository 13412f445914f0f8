// The clipboard. Every write carries the formats that keep it out of
// clipboard history, the cloud clipboard and clipboard monitors, since the
// program only ever puts keystroke output or the user's own content there.
// The clipboard is opened with a single attempt: when another program holds
// it, the caller hears about it at once and decides whether to try again.
#include <cstring>

#include "platform/win32/Win32Os.h"
#include "platform/win32/WinApi.h"

namespace tivolen {

namespace {

constexpr UINT_PTR WorkTimer = 1;
const wchar_t OwnerClass[] = L"TivolenClipboardOwner";

class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    if (!OpenClipboard(owner)) {
      throw OsError(win32::ErrorText("Cannot open the clipboard", Text(), GetLastError()));
    }
  }
  ~OpenedClipboard() { CloseClipboard(); }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

class LockedMemory {
 public:
  explicit LockedMemory(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {
    if (data_ == nullptr) {
      throw OsError(win32::ErrorText("Cannot read the clipboard", Text(), GetLastError()));
    }
  }
  ~LockedMemory() { GlobalUnlock(memory_); }
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;
  void* data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

struct MarkerFormats {
  UINT excludeFromMonitors =
      RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  UINT canIncludeInHistory = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
  UINT canUploadToCloud = RegisterClipboardFormatW(L"CanUploadToCloudClipboard");

  bool Contains(UINT format) const {
    return format != 0 && (format == excludeFromMonitors || format == canIncludeInHistory ||
                           format == canUploadToCloud);
  }
};

const MarkerFormats& Markers() {
  static const MarkerFormats markers;
  return markers;
}

// Stores a copy of the bytes under format; the clipboard owns the copy then.
void SetClipboardBytes(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
  if (memory == nullptr) {
    throw OsError(win32::ErrorText("Cannot write to the clipboard", Text(), GetLastError()));
  }
  void* data = GlobalLock(memory);
  if (data == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(memory);
    throw OsError(win32::ErrorText("Cannot write to the clipboard", Text(), error));
  }
  if (size != 0) std::memcpy(data, bytes, size);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory) == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(memory);
    throw OsError(win32::ErrorText("Cannot write to the clipboard", Text(), error));
  }
}

void SetClipboardText(const Text& text) {
  SetClipboardBytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

// CanIncludeInClipboardHistory and CanUploadToCloudClipboard hold a DWORD 0;
// for ExcludeClipboardContentFromMonitorProcessing only the format's presence counts.
void SetMarkers() {
  const DWORD zero = 0;
  SetClipboardBytes(Markers().excludeFromMonitors, &zero, sizeof zero);
  SetClipboardBytes(Markers().canIncludeInHistory, &zero, sizeof zero);
  SetClipboardBytes(Markers().canUploadToCloud, &zero, sizeof zero);
}

void EmptyOpenedClipboard() {
  if (!EmptyClipboard()) {
    throw OsError(win32::ErrorText("Cannot empty the clipboard", Text(), GetLastError()));
  }
}

// Formats whose data is a global memory block that can be copied as bytes.
// Bitmaps, palettes and metafiles are GDI handles: a bitmap is kept as the
// DIB that the system offers beside it.
bool CopyableFormat(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_METAFILEPICT:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
      return false;
    default:
      break;
  }
  if (format >= CF_PRIVATEFIRST && format <= CF_GDIOBJLAST) return false;
  return !Markers().Contains(format);
}

LRESULT CALLBACK ClipboardOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* os = reinterpret_cast<Win32Os*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (os != nullptr && (message == WM_RENDERFORMAT || message == WM_RENDERALLFORMATS ||
                        message == WM_DESTROYCLIPBOARD || message == WM_TIMER)) {
    try {
      os->ClipboardOwnerMessage(message, wParam);
    } catch (...) {
      // Nothing may unwind into the system's call.
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void* Win32Os::ClipboardOwner() {
  if (clipboardOwner_ == nullptr) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ClipboardOwnerProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = OwnerClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when already registered
    clipboardOwner_ =
        CreateWindowExW(0, OwnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
  }
  return clipboardOwner_;
}

void Win32Os::ClipboardOwnerMessage(unsigned message, std::uintptr_t wParam) {
  switch (message) {
    case WM_RENDERFORMAT:
      // A program has opened the clipboard and asks for the promised text.
      if (wParam != CF_UNICODETEXT) return;
      RenderOfferedText();
      if (taken_ != nullptr) {
        const ClipboardCallback taken = taken_;
        taken_ = nullptr;
        taken();
      }
      return;
    case WM_RENDERALLFORMATS: {
      // The owner window goes away: leave the text behind as promised.
      OpenedClipboard clipboard(static_cast<HWND>(ClipboardOwner()));
      if (GetClipboardOwner() == static_cast<HWND>(clipboardOwner_) &&
          !IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        RenderOfferedText();
      }
      return;
    }
    case WM_DESTROYCLIPBOARD:
      // Someone emptied the clipboard: the promise is void.
      taken_ = nullptr;
      return;
    case WM_TIMER:
      if (wParam != WorkTimer) return;
      KillTimer(static_cast<HWND>(clipboardOwner_), WorkTimer);
      if (work_ != nullptr) {
        const ClipboardCallback work = work_;
        work_ = nullptr;
        work();
      }
      return;
    default:
      return;
  }
}

void Win32Os::RenderOfferedText() { SetClipboardText(offeredText_); }

Text Win32Os::ReadClipboardText() {
  OpenedClipboard clipboard(static_cast<HWND>(ClipboardOwner()));
  const HANDLE memory = GetClipboardData(CF_UNICODETEXT);
  if (memory == nullptr) return Text();  // no text on the clipboard
  LockedMemory locked(memory);
  // Stop at the terminator, but never read past the block another program gave.
  const auto* units = static_cast<const char16_t*>(locked.data());
  const std::size_t capacity = GlobalSize(memory) / sizeof(char16_t);
  std::size_t length = 0;
  while (length < capacity && units[length] != u'\0') ++length;
  return Text(units, length);
}

void Win32Os::WriteClipboardText(const Text& text) {
  OpenedClipboard clipboard(static_cast<HWND>(ClipboardOwner()));
  EmptyOpenedClipboard();
  SetClipboardText(text);
  SetMarkers();
}

std::uint32_t Win32Os::ClipboardSequence() { return GetClipboardSequenceNumber(); }

ClipboardContent Win32Os::ReadClipboard() {
  OpenedClipboard clipboard(static_cast<HWND>(ClipboardOwner()));
  ClipboardContent content;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    if (!CopyableFormat(format)) continue;
    const HANDLE memory = GetClipboardData(format);
    if (memory == nullptr) continue;  // a format its owner could not render
    const SIZE_T size = GlobalSize(memory);
    const void* data = GlobalLock(memory);
    if (data == nullptr) continue;  // not global memory after all
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    content.push_back({format, std::vector<std::uint8_t>(bytes, bytes + size)});
    GlobalUnlock(memory);
  }
  return content;
}

void Win32Os::WriteClipboard(const ClipboardContent& content) {
  OpenedClipboard clipboard(static_cast<HWND>(ClipboardOwner()));
  EmptyOpenedClipboard();
  for (const ClipboardItem& item : content) {
    SetClipboardBytes(item.format, item.bytes.data(), item.bytes.size());
  }
  SetMarkers();
}

void Win32Os::OfferClipboardText(const Text& text, ClipboardCallback taken) {
  OpenedClipboard clipboard(static_cast<HWND>(ClipboardOwner()));
  EmptyOpenedClipboard();  // sends WM_DESTROYCLIPBOARD to an earlier owner, us included
  offeredText_ = text;
  taken_ = taken;
  // No data: the system asks the owner window (WM_RENDERFORMAT) when a
  // program wants the text, which tells when the paste has been taken.
  SetClipboardData(CF_UNICODETEXT, nullptr);
  SetMarkers();
}

void Win32Os::ScheduleClipboardWork(std::uint32_t milliseconds, ClipboardCallback work) {
  work_ = work;
  // The same timer again replaces the earlier request.
  SetTimer(static_cast<HWND>(ClipboardOwner()), WorkTimer,
           milliseconds < USER_TIMER_MINIMUM ? USER_TIMER_MINIMUM : milliseconds, nullptr);
}

}  // namespace tivolen
