// Radio button. The buttons from one created with startsGroup up to the next
// such one form a group in which at most one is ticked. Ticking one, by the
// user or by SetChecked(true), clears the others and runs its onClick.
#pragma once

#include <functional>

#include "app/ui/Control.h"

namespace tivolen::ui {

class RadioButton : public Control {
 public:
  RadioButton(Form& parent, const std::wstring& caption, const Bounds& bounds, bool startsGroup);
  bool Checked() const;
  void SetChecked(bool checked);
  std::function<void()> onClick;
  void Command(WORD notification) override;
  SIZE TextNeed(int width) const override;
};

}  // namespace tivolen::ui
