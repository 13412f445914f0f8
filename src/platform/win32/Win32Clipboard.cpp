// The clipboard, and the window-thread window that owns it. Every write
// carries the formats that keep it out of clipboard history, the cloud
// clipboard and clipboard monitors, since the program only ever puts
// keystroke output or the user's own content there. The clipboard is opened
// with a single attempt: when another program holds it, the caller hears
// about it at once and decides whether to try again.
#include <cstring>
#include <memory>

#include "platform/win32/ClipboardGdi.h"
#include "platform/win32/Win32Os.h"
#include "platform/win32/WinApi.h"

namespace tivolen {

namespace {

constexpr UINT_PTR WorkTimer = 1;
constexpr UINT RunWork = WM_APP + 1;
const wchar_t OwnerClass[] = L"TivolenClipboardOwner";
// A format its owner did not render after this long: the owner is not
// answering, and every further format would cost the same wait.
constexpr DWORD OwnerNotAnsweringMs = 1000;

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
  // Honoured by clipboard managers that predate the three above.
  UINT viewerIgnore = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");

  bool Contains(UINT format) const {
    return format != 0 && (format == excludeFromMonitors || format == canIncludeInHistory ||
                           format == canUploadToCloud || format == viewerIgnore);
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
// for ExcludeClipboardContentFromMonitorProcessing and Clipboard Viewer
// Ignore only the format's presence counts.
void SetMarkers() {
  const DWORD zero = 0;
  SetClipboardBytes(Markers().excludeFromMonitors, &zero, sizeof zero);
  SetClipboardBytes(Markers().canIncludeInHistory, &zero, sizeof zero);
  SetClipboardBytes(Markers().canUploadToCloud, &zero, sizeof zero);
  SetClipboardBytes(Markers().viewerIgnore, &zero, sizeof zero);
}

void EmptyOpenedClipboard() {
  if (!EmptyClipboard()) {
    throw OsError(win32::ErrorText("Cannot empty the clipboard", Text(), GetLastError()));
  }
}

// The kinds of data kept: memory blocks as bytes, GDI objects through
// ClipboardGdi. A bitmap handle is left out, since the system offers the
// same picture as a DIB beside it and makes the bitmap again from that; an
// owner-drawn format means nothing without its owner.
enum class Keeping { Skip, Memory, Gdi };

Keeping KeepingOf(UINT format) {
  if (format == CF_BITMAP || format == CF_OWNERDISPLAY || Markers().Contains(format)) {
    return Keeping::Skip;
  }
  return win32::IsGdiFormat(format) ? Keeping::Gdi : Keeping::Memory;
}

std::optional<ClipboardItem> KeepMemory(UINT format, HANDLE data) {
  const SIZE_T size = GlobalSize(data);
  const void* locked = GlobalLock(data);
  if (locked == nullptr) return std::nullopt;  // not global memory after all
  const auto* bytes = static_cast<const std::uint8_t*>(locked);
  ClipboardItem item{format, std::vector<std::uint8_t>(bytes, bytes + size)};
  GlobalUnlock(data);
  return item;
}

void RunPostedWork(LPARAM lParam) {
  const std::unique_ptr<Work> work(reinterpret_cast<Work*>(lParam));
  if (work && *work) (*work)();
}

LRESULT CALLBACK ClipboardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* os = reinterpret_cast<Win32Os*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == RunWork) {
    try {
      RunPostedWork(lParam);
    } catch (...) {
      // Work posted here reports its own failures.
    }
    return 0;
  }
  if (os != nullptr && (message == WM_RENDERFORMAT || message == WM_RENDERALLFORMATS ||
                        message == WM_DESTROYCLIPBOARD || message == WM_TIMER)) {
    try {
      os->ClipboardWindowMessage(message, wParam, lParam);
    } catch (...) {
      // Nothing may unwind into the system's call.
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND Window(void* window) { return static_cast<HWND>(window); }

}  // namespace

namespace win32 {

HWND CreateClipboardWindow(Win32Os* os) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ClipboardWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = OwnerClass;
  RegisterClassExW(&windowClass);  // fails harmlessly when already registered
  return CreateWindowExW(0, OwnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, os);
}

}  // namespace win32

void Win32Os::PostToWindowThread(Work work) {
  auto* posted = new Work(std::move(work));
  if (!PostMessageW(Window(clipboardWindow_), RunWork, 0, reinterpret_cast<LPARAM>(posted))) {
    delete posted;  // the window has gone: the program is ending
  }
}

void Win32Os::ClipboardWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  switch (message) {
    case WM_RENDERFORMAT: {
      // A program has opened the clipboard and asks for the promised text.
      if (wParam != CF_UNICODETEXT || !promised_) return;
      DWORD reader = 0;
      if (const HWND opener = GetOpenClipboardWindow()) {
        GetWindowThreadProcessId(opener, &reader);
      }
      // A reader that is refused gets nothing and the text stays promised.
      if (request_ && !request_(reader)) return;
      RenderOfferedText();
      return;
    }
    case WM_RENDERALLFORMATS:
      RenderAllFormats();
      return;
    case WM_DESTROYCLIPBOARD:
      // Someone emptied the clipboard: the promise is void.
      promised_ = false;
      request_ = nullptr;
      return;
    case WM_TIMER:
      if (wParam != WorkTimer) return;
      KillTimer(Window(clipboardWindow_), WorkTimer);
      if (work_) {
        const Work work = std::move(work_);
        work_ = nullptr;
        work();
      }
      return;
    default:
      return;
  }
}

void Win32Os::RenderOfferedText() {
  SetClipboardText(offeredText_);
  promised_ = false;
}

// The clipboard window goes away with the text still promised: the text is
// left behind, so that the clipboard is not empty after the program ends. A
// promised format counts as available before it is rendered, so only the
// program's own record tells whether it still is.
void Win32Os::RenderAllFormats() {
  if (!promised_) return;
  if (!OpenClipboard(Window(clipboardWindow_))) return;
  // Another program may have taken the clipboard since; its content stays.
  if (GetClipboardOwner() == Window(clipboardWindow_)) {
    try {
      RenderOfferedText();
    } catch (...) {
      // The clipboard is closed below either way.
    }
  }
  CloseClipboard();
  promised_ = false;
}

Text Win32Os::ReadClipboardText() {
  OpenedClipboard clipboard(Window(clipboardWindow_));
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
  OpenedClipboard clipboard(Window(clipboardWindow_));
  EmptyOpenedClipboard();
  SetClipboardText(text);
  SetMarkers();
}

std::uint32_t Win32Os::ClipboardSequence() { return GetClipboardSequenceNumber(); }

bool Win32Os::ClipboardOwnedByProgram() {
  return clipboardWindow_ != nullptr && GetClipboardOwner() == Window(clipboardWindow_);
}

// Programs that render on demand (Office, other OLE programs) are asked for
// every format here, which can take seconds; this runs on the window thread.
ClipboardContent Win32Os::ReadClipboard() {
  OpenedClipboard clipboard(Window(clipboardWindow_));
  ClipboardContent content;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    const Keeping keeping = KeepingOf(format);
    if (keeping == Keeping::Skip) continue;
    const ULONGLONG asked = GetTickCount64();
    const HANDLE data = GetClipboardData(format);
    if (data == nullptr) {
      // An owner that let the system's wait run out would cost it again for
      // every format after this one.
      if (GetTickCount64() - asked >= OwnerNotAnsweringMs) break;
      continue;  // a format its owner could not render
    }
    std::optional<ClipboardItem> item =
        keeping == Keeping::Gdi ? win32::KeepGdiFormat(format, data) : KeepMemory(format, data);
    if (item) content.push_back(std::move(*item));
  }
  return content;
}

void Win32Os::WriteClipboard(const ClipboardContent& content) {
  OpenedClipboard clipboard(Window(clipboardWindow_));
  EmptyOpenedClipboard();
  for (const ClipboardItem& item : content) {
    if (item.handle == ClipboardHandle::Memory) {
      SetClipboardBytes(item.format, item.bytes.data(), item.bytes.size());
      continue;
    }
    // A GDI object that cannot be made again is left out; the rest goes back.
    const HANDLE handle = win32::MakeGdiHandle(item);
    if (handle != nullptr && SetClipboardData(item.format, handle) == nullptr) {
      win32::FreeGdiHandle(item, handle);
    }
  }
  SetMarkers();
}

void Win32Os::OfferClipboardText(const Text& text, RenderRequest request) {
  OpenedClipboard clipboard(Window(clipboardWindow_));
  EmptyOpenedClipboard();  // sends WM_DESTROYCLIPBOARD to an earlier owner, us included
  offeredText_ = text;
  request_ = std::move(request);
  // No data: the system asks the owner window (WM_RENDERFORMAT) when a
  // program wants the text, which tells who takes the paste and when.
  SetClipboardData(CF_UNICODETEXT, nullptr);
  promised_ = true;
  SetMarkers();
}

void Win32Os::ScheduleClipboardWork(std::uint32_t milliseconds, Work work) {
  work_ = std::move(work);
  // The same timer again replaces the earlier request.
  SetTimer(Window(clipboardWindow_), WorkTimer,
           milliseconds < USER_TIMER_MINIMUM ? USER_TIMER_MINIMUM : milliseconds, nullptr);
}

}  // namespace tivolen
