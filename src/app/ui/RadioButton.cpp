/*
 * Wraps the system's automatic radio button, which clears the rest of its group on a user's click.
 * SetChecked has to do that part itself, and both ways end in onClick.
 */
#include "app/ui/RadioButton.h"

#include "app/ui/Form.h"
#include "app/ui/TextNeed.h"

namespace tivolen::ui {

RadioButton::RadioButton(Form& parent, const std::wstring& caption, const Bounds& bounds,
                         bool startsGroup)
    : Control(parent, L"BUTTON", caption,
              BS_AUTORADIOBUTTON | BS_NOTIFY | WS_TABSTOP | (startsGroup ? WS_GROUP : 0), 0,
              bounds) {}

bool RadioButton::Checked() const {
  return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::SetChecked(bool checked) {
  // Setting the present state again runs no onClick.
  if (Checked() == checked) return;
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!checked) return;
  // BM_SETCHECK leaves the other buttons of the group as they were.
  HWND form = Parent().Handle();
  // The search wraps round within the group, so coming back to this button ends the loop.
  for (HWND other = GetNextDlgGroupItem(form, Handle(), FALSE); other && other != Handle();
       other = GetNextDlgGroupItem(form, other, FALSE)) {
    SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  // BM_SETCHECK sends no BN_CLICKED, so Command does not run onClick for this change.
  if (onClick) onClick();
}

void RadioButton::Command(WORD notification) {
  if (notification == BN_SETFOCUS) Parent().ControlGotFocus(this);
  if (notification == BN_CLICKED && onClick) onClick();
}

SIZE RadioButton::TextNeed(int /*width*/) const {
  const std::wstring caption = GetText();
  if (caption.empty()) return {0, 0};
  return MarkedTextNeed(Handle(), FontHandle(), MeasureLine(Handle(), FontHandle(), caption),
                        Dpi());
}

}  // namespace tivolen::ui
