// The application window: a top-level window of no visible size whose
// caption is the program's title. It carries the task-bar button and owns
// every other window, so that minimizing and hiding it hides the whole
// program but its tray icon. It also runs the message loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/Window.h"

namespace tivolen::ui {

class Form;

class Application : public Window {
 public:
  Application() = default;
  ~Application() override;
  void Initialize(const std::wstring& title);
  const std::wstring& Title() const { return title_; }
  void SetTitle(const std::wstring& title);
  // The window that closing or activating the application goes to.
  void SetMainForm(Form* form) { mainForm_ = form; }
  // Shows the application window (and so the task-bar button), restored
  // when it was minimized, without activating it.
  void ShowButton();
  // Hides the application window and the task-bar button; the windows it
  // owns stay as they are.
  void HideButton();
  // Runs the message loop until Terminate.
  void Run();
  // After Run: serves the windows' messages (timers included) while busy()
  // holds, for at most limitMs.
  void ServeWhile(const std::function<bool()>& busy, DWORD limitMs);
  void Terminate();

  // Forms get dialog-style keyboard navigation in the message loop.
  void AddForm(Form* form);
  void RemoveForm(Form* form);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Form* FormOf(HWND window) const;

  std::wstring title_ = L"tivolen";
  Form* mainForm_ = nullptr;
  bool minimized_ = false;
  std::vector<Form*> forms_;
};

// The one application object of the program.
Application& App();

}  // namespace tivolen::ui
