/*
 * Ties a window's life to a C++ object. Create passes the object to CreateWindowExW, WindowProc
 * stores it in the window at WM_NCCREATE and routes later messages to HandleMessage, and
 * WM_NCDESTROY cuts the tie. hwnd_ is therefore set and cleared by WindowProc alone, and is valid
 * between those two messages.
 */
#include "app/ui/Window.h"

#include "app/ui/HandlerError.h"
#include "app/ui/WideText.h"

namespace tivolen::ui {

// The derived part is gone by now, so virtual calls reach Window's own versions. A class that must
// see its last messages calls Destroy in its own destructor.
Window::~Window() { Destroy(); }

void Window::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);  // WM_NCDESTROY clears hwnd_
}

void RegisterClassOnce(const wchar_t* className, WNDPROC procedure, HBRUSH background,
                       int iconResource) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // A class already registered under this name stays as it is, even if this call names another
  // procedure, brush or icon.
  if (GetClassInfoExW(instance, className, &wc)) return;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  if (iconResource) {
    const auto load = [&](int sizeMetric) {
      const int size = GetSystemMetrics(sizeMetric);
      return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                           size, size, LR_DEFAULTCOLOR));
    };
    wc.hIcon = load(SM_CXICON);
    wc.hIconSm = load(SM_CXSMICON);
  }
  if (!RegisterClassExW(&wc)) throw UiError(SystemErrorText(GetLastError()));
}

void Window::RegisterClassOnce(const wchar_t* className, HBRUSH background, int iconResource) {
  ui::RegisterClassOnce(className, &Window::WindowProc, background, iconResource);
}

void Window::Create(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                    int x, int y, int width, int height, HWND parentOrOwner) {
  CreateWindowExW(exStyle, className, caption, style, x, y, width, height, parentOrOwner, nullptr,
                  GetModuleHandleW(nullptr), this);
  // hwnd_ serves as the result: a window given up during WM_CREATE has been through WM_NCDESTROY,
  // which sets it back to null.
  if (!hwnd_) throw UiError(L"Cannot create a window: " + SystemErrorText(GetLastError()));
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set before HandleMessage sees its first message, so Handle() already works there.
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
  // known yet.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    DefWindowProcW(hwnd, message, wParam, lParam);
    // The handle is cleared beforehand, so Exists() is false inside Destroyed and a call to
    // Destroy there does nothing.
    RunHandler([self] { self->Destroyed(); });
    return 0;
  }
  // No exception may cross the system's frames.
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ReportCurrentError();
    return 0;
  }
}

}  // namespace tivolen::ui
