#include "app/SingleInstance.h"

#include "app/MainForm.h"

namespace tivolen {

namespace {

constexpr wchar_t MutexName[] = L"Local\\Tivolen.Running";
// A first copy that is still starting may not have its window yet.
constexpr int FindTries = 50;
constexpr DWORD FindPauseMs = 100;

void BringFirstCopyForward() {
  for (int attempt = 0; attempt < FindTries; ++attempt) {
    if (const HWND window = MainForm::FindRunning()) {
      DWORD process = 0;
      GetWindowThreadProcessId(window, &process);
      // The user started this copy: it may hand its right to take the
      // foreground to the first one.
      AllowSetForegroundWindow(process);
      PostMessageW(window, ComeForwardMessage(), 0, 0);
      return;
    }
    Sleep(FindPauseMs);
  }
}

}  // namespace

bool FirstCopyInSession() {
  // Never closed: held until the process ends.
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName);
  const DWORD error = GetLastError();
  // A copy run as administrator made it: a copy that is not may not open it.
  const bool held = mutex != nullptr ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
  if (!held) return true;
  if (mutex != nullptr) CloseHandle(mutex);
  BringFirstCopyForward();
  return false;
}

UINT ComeForwardMessage() {
  static const UINT message = RegisterWindowMessageW(L"Tivolen.ComeForward");
  return message;
}

void AcceptComeForward(HWND window) {
  ChangeWindowMessageFilterEx(window, ComeForwardMessage(), MSGFLT_ALLOW, nullptr);
}

}  // namespace tivolen
