// Push button with a click event. Enter and Space press it while it has the
// focus.
#pragma once

#include <functional>

#include "app/ui/Control.h"

namespace tivolen::ui {

class Button : public Control {
 public:
  Button(Form& parent, const std::wstring& caption, const Bounds& bounds);
  std::function<void()> onClick;
  void Command(WORD notification) override;
  SIZE TextNeed(int width) const override;
};

}  // namespace tivolen::ui
