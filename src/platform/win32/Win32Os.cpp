#include "platform/win32/Win32Os.h"

#include <cstring>
#include <memory>

#include "platform/win32/WinApi.h"

namespace tivolen {

namespace win32 {

std::string ErrorText(const char* what, const Text& subject, DWORD error) {
  Text text(what, what + std::strlen(what));  // ASCII
  if (!subject.empty()) text += u" " + subject;
  wchar_t* system = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&system), 0, nullptr);
  if (length != 0 && system != nullptr) {
    Text reason(reinterpret_cast<const char16_t*>(system), length);
    while (!reason.empty() && (reason.back() == u'\r' || reason.back() == u'\n' ||
                               reason.back() == u' ' || reason.back() == u'.')) {
      reason.pop_back();
    }
    text += u": " + reason;
  }
  if (system != nullptr) LocalFree(system);
  text += u".";

  const int bytes = WideCharToMultiByte(CP_UTF8, 0, Wide(text), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_UTF8, 0, Wide(text), static_cast<int>(text.size()), utf8.data(), bytes,
                        nullptr, nullptr);
  }
  return utf8;
}

HWND CreateClipboardWindow(Win32Os* os);  // Win32Clipboard.cpp

}  // namespace win32

namespace {

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

struct ChildSearch {
  DWORD process = 0;
  bool found = false;
};

BOOL CALLBACK FindChildOfProcess(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(child, &process);
  if (process != search->process) return TRUE;
  search->found = true;
  return FALSE;
}

}  // namespace

// Made on the window thread, which then owns the clipboard window.
Win32Os::Win32Os(AppWindows& windows)
    : windows_(windows), clipboardWindow_(win32::CreateClipboardWindow(this)) {}

Win32Os::~Win32Os() {
  automation_.Stop();
  hookThread_.Stop();
  // A text still promised is rendered now (WM_RENDERALLFORMATS).
  if (clipboardWindow_ != nullptr) DestroyWindow(static_cast<HWND>(clipboardWindow_));
}

void Win32Os::PostToHookThread(Work work) { hookThread_.Post(std::move(work)); }

void Win32Os::MessageBeep(std::uint32_t type) { ::MessageBeep(type); }

WindowHandle Win32Os::ForegroundWindow() {
  return reinterpret_cast<WindowHandle>(GetForegroundWindow());
}

// Window records are the system's own: neither call asks the window's
// program anything, so neither can wait for it.
bool Win32Os::WindowBelongsTo(WindowHandle window, std::uint32_t process) {
  if (window == 0 || process == 0) return false;
  DWORD owner = 0;
  GetWindowThreadProcessId(Hwnd(window), &owner);
  if (owner == process) return true;
  ChildSearch search{process, false};
  EnumChildWindows(Hwnd(window), FindChildOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

namespace {

// The system calls it from the sender's (the window thread's) message loop.
void CALLBACK PingAnswered(HWND, UINT, ULONG_PTR data, LRESULT) {
  const std::unique_ptr<Work> answered(reinterpret_cast<Work*>(data));
  try {
    if (*answered) (*answered)();
  } catch (...) {
    // Nothing may unwind into the system's call.
  }
}

}  // namespace

void Win32Os::PingWindow(WindowHandle window, Work answered) {
  // The control that takes the keys may live on another thread of the
  // program than its frame: that thread is the one whose input matters.
  HWND target = Hwnd(window);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(target, nullptr);
  if (thread != 0 && GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr) {
    target = info.hwndFocus;
  }
  auto* work = new Work(std::move(answered));
  if (!SendMessageCallbackW(target, WM_NULL, 0, 0, PingAnswered,
                            reinterpret_cast<ULONG_PTR>(work))) {
    // No such window any more: nothing there is still to come.
    PostToWindowThread(std::move(*work));
    delete work;
  }
}

std::uint32_t Win32Os::TickCount() { return GetTickCount(); }

void Win32Os::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

void Win32Os::ShowMessage(const Text& text, const Text& caption) {
  MessageBoxW(nullptr, win32::Wide(text), win32::Wide(caption), MB_OK);
}

void Win32Os::SetTrayIcon(const Text& iconFile) { windows_.SetTrayIcon(iconFile); }

HelperWindowId Win32Os::CreateHelperWindow() { return windows_.CreateHelperWindow(); }

void Win32Os::DestroyHelperWindow(HelperWindowId window) { windows_.DestroyHelperWindow(window); }

bool Win32Os::HelperWindowExists(HelperWindowId window) {
  return windows_.HelperWindowExists(window);
}

bool Win32Os::HelperWindowVisible(HelperWindowId window) {
  return windows_.HelperWindowVisible(window);
}

void Win32Os::SetHelperWindowText(HelperWindowId window, const Text& text) {
  windows_.SetHelperWindowText(window, text);
}

void Win32Os::ShowCandidates(HelperWindowId window, const CandidateList& list) {
  windows_.ShowCandidates(window, list);
}

void Win32Os::SetShifterKeyText(const Text& text) { windows_.SetShifterKeyText(text); }

void Win32Os::SetTrayTip(const Text& tip) { windows_.SetTrayTip(tip); }

void Win32Os::ShowTrayBalloon(const Text& title, const Text& text) {
  windows_.ShowTrayBalloon(title, text);
}

}  // namespace tivolen
