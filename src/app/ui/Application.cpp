#include "app/ui/Application.h"

#include <algorithm>

#include "app/Resources.h"
#include "app/ui/Form.h"

namespace tivolen::ui {
namespace {

constexpr wchar_t ClassName[] = L"TivolenApplication";

}  // namespace

Application& App() {
  static Application application;
  return application;
}

Application::~Application() { Destroy(); }

void Application::Initialize(const std::wstring& title) {
  title_ = title;
  RegisterClassOnce(ClassName, nullptr, IDI_PROGRAM);
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  Create(ClassName, title_.c_str(),
         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, x, y, 0, 0,
         nullptr);
}

void Application::SetTitle(const std::wstring& title) {
  title_ = title;
  if (Exists()) SetWindowTextW(Handle(), title_.c_str());
}

void Application::ShowButton() {
  if (Exists()) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void Application::HideButton() {
  if (Exists()) ShowWindow(Handle(), SW_HIDE);
}

void Application::Run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    Form* form = FormOf(GetActiveWindow());
    if (form && form->WantsDialogKeys() && IsDialogMessageW(form->Handle(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Application::ServeWhile(const std::function<bool()>& busy, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (busy()) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= limitMs) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, limitMs - elapsed, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;  // already on the way out
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void Application::Terminate() { PostQuitMessage(0); }

void Application::AddForm(Form* form) { forms_.push_back(form); }

void Application::RemoveForm(Form* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (mainForm_ == form) mainForm_ = nullptr;
}

Form* Application::FormOf(HWND window) const {
  if (!window) return nullptr;
  for (Form* f : forms_) {
    if (f->Handle() == window) return f;
  }
  return nullptr;
}

LRESULT Application::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      // Activated through its task-bar button: the main window takes over.
      if (mainForm_ && mainForm_->Visible() && IsWindowEnabled(mainForm_->Handle())) {
        SetActiveWindow(mainForm_->Handle());
      }
      return 0;
    case WM_SIZE:
      // Owned windows go and come back with their minimized owner. Windows
      // does this by itself; saying it keeps Wine in step.
      if (wParam == SIZE_MINIMIZED) {
        ShowOwnedPopups(Handle(), FALSE);
        minimized_ = true;
      } else if (minimized_ && wParam == SIZE_RESTORED) {
        ShowOwnedPopups(Handle(), TRUE);
        minimized_ = false;
      }
      return 0;
    case WM_CLOSE:
      // "Close window" on the task-bar button closes the main window.
      if (mainForm_) PostMessageW(mainForm_->Handle(), WM_CLOSE, 0, 0);
      return 0;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace tivolen::ui
