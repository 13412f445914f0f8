#include "app/ui/Button.h"

#include "app/ui/Form.h"
#include "app/ui/TextNeed.h"

namespace tivolen::ui {

Button::Button(Form& parent, const std::wstring& caption, const Bounds& bounds)
    : Control(parent, L"BUTTON", caption, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_GROUP, 0,
              bounds) {}

void Button::Command(WORD notification) {
  // As in a dialog, the focused push button is the default one: it draws the
  // heavier frame, and the dialog manager gives it Enter.
  if (notification == BN_SETFOCUS) {
    SendMessageW(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    Parent().ControlGotFocus(this);
  }
  if (notification == BN_KILLFOCUS) SendMessageW(Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (notification == BN_CLICKED && onClick) onClick();
}

SIZE Button::TextNeed(int /*width*/) const {
  const std::wstring caption = GetText();
  if (caption.empty()) return {0, 0};
  return PushButtonNeed(MeasureLine(Handle(), FontHandle(), caption), Dpi());
}

}  // namespace tivolen::ui
