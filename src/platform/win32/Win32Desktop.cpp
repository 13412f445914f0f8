// The desktop around the keyboard: session and desktop notifications, the
// foreground window's program and its integrity level.
#include "platform/win32/WinApi.h"  // windows.h first: wtsapi32.h needs its types
// clang-format off
#include <wtsapi32.h>
// clang-format on

#include <cwchar>
#include <string>

#include "platform/win32/Win32Os.h"

namespace tivolen {

namespace {

DesktopHandler desktopHandler = nullptr;

void Tell(DesktopEvent event) {
  if (desktopHandler != nullptr) desktopHandler(event);
}

LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WTSSESSION_CHANGE) {
    if (wParam == WTS_SESSION_LOCK) Tell(DesktopEvent::SessionLocked);
    if (wParam == WTS_SESSION_UNLOCK) Tell(DesktopEvent::SessionUnlocked);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void CALLBACK WinEventProc(HWINEVENTHOOK, DWORD event, HWND, LONG, LONG, DWORD, DWORD) {
  if (event == EVENT_SYSTEM_DESKTOPSWITCH) Tell(DesktopEvent::DesktopSwitched);
  if (event == EVENT_SYSTEM_FOREGROUND) Tell(DesktopEvent::ForegroundChanged);
}

// Registered once, on the thread of the first call, whose message loop then
// delivers everything; a later call only changes who is told.
void Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = SessionWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TivolenSession";
  RegisterClassW(&windowClass);
  // WTS notifications go to a window; a message-only one receives them.
  const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0,
                                      HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
  // Out of context: called through this thread's message loop, for every
  // process, elevated ones included.
  SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, WinEventProc, 0, 0,
                  WINEVENT_OUTOFCONTEXT);
  SetWinEventHook(EVENT_SYSTEM_DESKTOPSWITCH, EVENT_SYSTEM_DESKTOPSWITCH, nullptr, WinEventProc, 0,
                  0, WINEVENT_OUTOFCONTEXT);
}

Text DesktopName(HDESK desktop) {
  wchar_t name[256] = {};
  if (!GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof(name), nullptr)) return Text();
  return Text(reinterpret_cast<const char16_t*>(name));
}

// The mandatory integrity level (the last sub-authority of the label's SID)
// of a process's token; -1 when it cannot be read.
long IntegrityLevel(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return -1;
  long level = -1;
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  if (size > 0) {
    auto* label = static_cast<TOKEN_MANDATORY_LABEL*>(LocalAlloc(LPTR, size));
    if (label != nullptr && GetTokenInformation(token, TokenIntegrityLevel, label, size, &size)) {
      const PSID sid = label->Label.Sid;
      const UCHAR count = *GetSidSubAuthorityCount(sid);
      if (count > 0) level = static_cast<long>(*GetSidSubAuthority(sid, count - 1));
    }
    if (label != nullptr) LocalFree(label);
  }
  CloseHandle(token);
  return level;
}

HANDLE OpenWindowProcess(WindowHandle window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId);
  if (processId == 0) return nullptr;
  return OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
}

}  // namespace

void Win32Os::WatchDesktop(DesktopHandler handler) {
  if (handler != nullptr) Register();
  desktopHandler = handler;
}

bool Win32Os::InputDesktopIsOurs() {
  // The secure desktop cannot be opened by the user's programs at all.
  const HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
  if (input == nullptr) return false;
  const Text inputName = DesktopName(input);
  CloseDesktop(input);
  const Text ownName = DesktopName(GetThreadDesktop(GetCurrentThreadId()));
  return !ownName.empty() && CompareStringOrdinal(win32::Wide(inputName), -1, win32::Wide(ownName),
                                                  -1, TRUE) == CSTR_EQUAL;
}

// User Interface Privilege Isolation: input and messages go only to the same
// or a lower integrity level. A window whose level cannot be read belongs to
// a program that keeps even that from us, and counts as above.
bool Win32Os::WindowAboveProgram(WindowHandle window) {
  static const long ownLevel = IntegrityLevel(GetCurrentProcess());
  // Each thread its own memory: the hook thread and the watchdog's look on
  // the window thread ask without a lock between them.
  thread_local WindowHandle lastWindow = 0;
  thread_local DWORD lastProcess = 0;
  thread_local bool lastAbove = false;
  DWORD processId = 0;
  GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId);
  if (processId == 0 || processId == GetCurrentProcessId()) return false;
  if (window == lastWindow && processId == lastProcess) return lastAbove;
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  long level = -1;
  if (process != nullptr) {
    level = IntegrityLevel(process);
    CloseHandle(process);
  }
  const bool above = ownLevel >= 0 && (level < 0 || level > ownLevel);
  lastWindow = window;
  lastProcess = processId;
  lastAbove = above;
  return above;
}

Text Win32Os::WindowClassName(WindowHandle window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(reinterpret_cast<HWND>(window), name, 256);
  return length > 0 ? Text(reinterpret_cast<const char16_t*>(name), length) : Text();
}

bool Win32Os::FocusIsPassword() {
  const HWND foreground = GetForegroundWindow();
  if (foreground == nullptr) return false;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) ||
      info.hwndFocus == nullptr) {
    return false;
  }
  // The style bit means a password only on an edit control (or one made from
  // it, as RichEdit and most toolkits' password boxes are).
  wchar_t name[64] = {};
  GetClassNameW(info.hwndFocus, name, 64);
  const std::wstring className(name);
  const bool edit = className == L"Edit" || className.find(L"EDIT") != std::wstring::npos ||
                    className.find(L"Edit") != std::wstring::npos;
  return edit && (GetWindowLongW(info.hwndFocus, GWL_STYLE) & ES_PASSWORD) != 0;
}

void Win32Os::AskFocusIsPassword(std::function<void(bool password)> answer) {
  automation_.Ask(std::move(answer));
}

Text Win32Os::WindowProcessName(WindowHandle window) {
  const HANDLE process = OpenWindowProcess(window);
  if (process == nullptr) return Text();
  wchar_t path[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  const bool read = QueryFullProcessImageNameW(process, 0, path, &length) != 0;
  CloseHandle(process);
  if (!read) return Text();
  const wchar_t* slash = std::wcsrchr(path, L'\\');
  return Text(reinterpret_cast<const char16_t*>(slash != nullptr ? slash + 1 : path));
}

}  // namespace tivolen
