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
  void SetChecked(bool checked);
  std::function<void()> onClick;
  void Command(WORD notification) override;
  LRESULT Notify(const NMHDR& header, bool& handled) override;
  SIZE TextNeed(int width) const override;

 protected:
  void Relayout() override;

 private:
  void Paint(const NMCUSTOMDRAW& draw);
  MixedFont font_;
};

}  // namespace tivolen::ui
