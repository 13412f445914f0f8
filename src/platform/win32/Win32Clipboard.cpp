// Clipboard text in CF_UNICODETEXT. The clipboard is opened with a single
// attempt: when another program holds it, the caller hears about it at once.
#include <cstring>

#include "platform/win32/Win32Os.h"
#include "platform/win32/WinApi.h"

namespace tivolen {

namespace {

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

}  // namespace

void* Win32Os::ClipboardOwner() {
  if (clipboardOwner_ == nullptr) {
    clipboardOwner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  }
  return clipboardOwner_;
}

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
  if (!EmptyClipboard()) {
    throw OsError(win32::ErrorText("Cannot empty the clipboard", Text(), GetLastError()));
  }
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) {
    throw OsError(win32::ErrorText("Cannot write to the clipboard", Text(), GetLastError()));
  }
  void* data = GlobalLock(memory);
  if (data == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(memory);
    throw OsError(win32::ErrorText("Cannot write to the clipboard", Text(), error));
  }
  std::memcpy(data, text.c_str(), bytes);  // with the terminating zero unit
  GlobalUnlock(memory);
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(memory);
    throw OsError(win32::ErrorText("Cannot write to the clipboard", Text(), error));
  }
  // The clipboard owns the memory from here on.
}

}  // namespace tivolen
