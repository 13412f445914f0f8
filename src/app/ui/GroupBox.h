// Group box: a captioned frame. The controls shown in it are the form's
// children, placed in the group box's coordinates with Inside().
#pragma once

#include "app/ui/Control.h"

namespace tivolen::ui {

class GroupBox : public Control {
 public:
  GroupBox(Form& parent, const std::wstring& caption, const Bounds& bounds);
  // bounds given relative to the group box, in the form's coordinates.
  Bounds Inside(const Bounds& bounds) const;
  SIZE TextNeed(int width) const override;
  bool HoldsControls() const override { return true; }
};

}  // namespace tivolen::ui
