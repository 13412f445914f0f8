// Base of every window class of our own: the object's address travels
// through CreateWindowExW's lpParam into GWLP_USERDATA, and the shared window
// procedure hands each message to the object's HandleMessage.
#pragma once

#include <windows.h>

namespace tivolen::ui {

// Registers a window class of this program once; class names match without
// regard to case. iconResource 0: no icon. Throws UiError when refused.
void RegisterClassOnce(const wchar_t* className, WNDPROC procedure, HBRUSH background,
                       int iconResource);

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return hwnd_; }
  bool Exists() const { return hwnd_ != nullptr; }
  bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
  void Destroy();

 protected:
  // Registers a class whose windows are Window objects.
  static void RegisterClassOnce(const wchar_t* className, HBRUSH background, int iconResource);
  // Creates the window; throws UiError when the system refuses.
  void Create(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle, int x,
              int y, int width, int height, HWND parentOrOwner);

  // Messages not handled go to DefaultHandling. An error raised here is
  // reported and the message answered with 0.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
  // The last message the window gets; the handle is already gone.
  virtual void Destroyed() {}

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace tivolen::ui
