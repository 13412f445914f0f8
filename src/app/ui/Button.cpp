#include "app/ui/Button.h"

#include "app/ui/Form.h"

namespace tivolen::ui {

Button::Button(Form& parent, const std::wstring& caption, const Bounds& bounds)
    : Control(parent, L"BUTTON", caption, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_GROUP, 0,
              bounds) {}

void Button::Command(WORD notification) {
  if (notification == BN_SETFOCUS) Parent().ControlGotFocus(this);
  if (notification == BN_CLICKED && onClick) onClick();
}

}  // namespace tivolen::ui
