#include "app/ui/GroupBox.h"

namespace tivolen::ui {

GroupBox::GroupBox(Form& parent, const std::wstring& caption, const Bounds& bounds)
    : Control(parent, L"BUTTON", caption, BS_GROUPBOX | WS_GROUP, 0, bounds) {}

Bounds GroupBox::Inside(const Bounds& bounds) const {
  return {DesignBounds().left + bounds.left, DesignBounds().top + bounds.top, bounds.width,
          bounds.height};
}

}  // namespace tivolen::ui
