#include "app/ui/Control.h"

#include "app/ui/Form.h"
#include "app/ui/HandlerError.h"
#include "app/ui/WideText.h"

namespace tivolen::ui {

Control::Control(Form& parent, const wchar_t* className, const std::wstring& text, DWORD style,
                 DWORD exStyle, const Bounds& bounds)
    : parent_(parent), bounds_(bounds), dpi_(parent.Dpi()) {
  // Registered first: list boxes ask for their item height while being created.
  id_ = parent_.Add(this);
  const Bounds b = Scale(bounds_, dpi_);
  hwnd_ = CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD | WS_VISIBLE, b.left,
                          b.top, b.width, b.height, parent.Handle(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) {
    parent_.Remove(this);
    throw UiError(L"Cannot create a control: " + SystemErrorText(GetLastError()));
  }
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
}

Control::~Control() {
  Destroy();
  parent_.Remove(this);
}

void Control::Destroy() {
  if (hwnd_) {
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
}

void Control::SetText(const std::wstring& text) {
  if (!hwnd_) return;
  SetWindowTextW(hwnd_, text.c_str());
  InvalidateRect(hwnd_, nullptr, TRUE);  // owner-drawn controls repaint too
}

std::wstring Control::GetText() const {
  if (!hwnd_) return {};
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Control::SetDesignBounds(const Bounds& bounds) {
  bounds_ = bounds;
  if (!hwnd_) return;
  const Bounds b = Scale(bounds_, dpi_);
  SetWindowPos(hwnd_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetDeviceBounds(int left, int top, int width, int height) {
  const auto design = [this](int pixels) {
    return MulDiv(pixels, DesignDpi, static_cast<int>(dpi_));
  };
  bounds_ = {design(left), design(top), design(width), design(height)};
  if (hwnd_) SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::PlaceGrown(const Rect& place) {
  if (hwnd_) {
    SetWindowPos(hwnd_, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Control::SetFont(const FontStyle& style) {
  ownStyle_ = style;
  ApplyDpi(dpi_);
}

FontStyle Control::CurrentFontSpec() const {
  return ownStyle_ ? *ownStyle_ : parent_.FontDescription();
}

HFONT Control::FontHandle() const { return ownStyle_ ? ownFont_.Handle() : parent_.FontHandle(); }

void Control::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  if (ownStyle_) ownFont_ = Font(*ownStyle_, dpi_);
  if (!hwnd_) return;
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  SetDesignBounds(bounds_);
  Relayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace tivolen::ui
