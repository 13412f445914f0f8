// Check box. Every change of its state, by the user or by SetChecked, runs
// onClick, so code that shows a value in the box also stores it back. A
// caption with Sinhala letters is painted by the program (see MixedText).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>

#include "app/ui/Control.h"
#include "app/ui/MixedText.h"

namespace tivolen::ui {

class CheckBox : public Control {
 public:
  CheckBox(Form& parent, const std::wstring& caption, const Bounds& bounds);
  bool Checked() const;
  // When the font draws the caption wider than the control leaves it (Wine's
  // Tahoma is wider than Windows'), puts its last word on a second line and
  // makes the control designHeight tall (96 DPI) instead of clipping it.
  void WrapWhenTooWide(int designHeight);
  void SetChecked(bool checked);
  std::function<void()> onClick;
  void Command(WORD notification) override;
  LRESULT Notify(const NMHDR& header, bool& handled) override;

 protected:
  void Relayout() override;

 private:
  void Paint(const NMCUSTOMDRAW& draw);
  MixedFont font_;
};

}  // namespace tivolen::ui
