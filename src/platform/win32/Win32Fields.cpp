// The focused control of the foreground window and what an edit control of
// another program shows: its selection and the text before it.
#include "platform/win32/WinApi.h"

#include <string>

#include "platform/win32/Win32Os.h"

namespace tivolen {

namespace {

// A control's program that has not answered within this time is busy, and
// an erase that waits for the answer would keep the user's keys waiting.
constexpr UINT AnswerWaitMs = 100;

bool Ask(HWND control, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
  return SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT,
                             AnswerWaitMs, &answer) != 0;
}

}  // namespace

FocusedControl Win32Os::FocusedControlNow() {
  const HWND foreground = GetForegroundWindow();
  if (foreground == nullptr) return {};
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) ||
      info.hwndFocus == nullptr) {
    return {};
  }
  wchar_t name[256] = {};
  const int length = GetClassNameW(info.hwndFocus, name, 256);
  return {reinterpret_cast<WindowHandle>(info.hwndFocus),
          Text(reinterpret_cast<const char16_t*>(name), length > 0 ? length : 0),
          static_cast<std::uint32_t>(GetWindowLongW(info.hwndFocus, GWL_STYLE))};
}

// Sent while this thread serves the messages sent to it meanwhile, so that a
// control whose program asks the clipboard window for a paste's text now is
// answered.
std::optional<EditSelection> Win32Os::ReadEditSelection(WindowHandle control) {
  const HWND edit = reinterpret_cast<HWND>(control);
  DWORD_PTR selection = 0;
  DWORD_PTR length = 0;
  if (!Ask(edit, EM_GETSEL, 0, 0, selection) || !Ask(edit, WM_GETTEXTLENGTH, 0, 0, length)) {
    return std::nullopt;
  }
  // Beyond 65535 units the result of EM_GETSEL no longer says where.
  const std::size_t start = LOWORD(selection);
  const std::size_t end = HIWORD(selection);
  if (start == 0xFFFF || end == 0xFFFF || length >= 0xFFFF) return std::nullopt;
  std::wstring before(start + 1, L'\0');
  DWORD_PTR copied = 0;
  if (start > 0 &&
      !Ask(edit, WM_GETTEXT, start + 1, reinterpret_cast<LPARAM>(before.data()), copied)) {
    return std::nullopt;
  }
  before.resize(copied);
  return EditSelection{start, end, static_cast<std::size_t>(length),
                       Text(reinterpret_cast<const char16_t*>(before.data()), before.size())};
}

}  // namespace tivolen
