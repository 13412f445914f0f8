/*
 * Turns a BUTTON window into a captioned frame, shifts bounds given inside it by its own design
 * position, and measures the room its caption needs.
 */
#include "app/ui/GroupBox.h"

#include "app/ui/TextNeed.h"

namespace tivolen::ui {

GroupBox::GroupBox(Form& parent, const std::wstring& caption, const Bounds& bounds)
    : Control(parent, L"BUTTON", caption, BS_GROUPBOX | WS_GROUP, 0, bounds) {}

// In a box at (10, 20), bounds at (5, 8) become (15, 28).
Bounds GroupBox::Inside(const Bounds& bounds) const {
  return {DesignBounds().left + bounds.left, DesignBounds().top + bounds.top, bounds.width,
          bounds.height};
}

SIZE GroupBox::TextNeed(int /*width*/) const {
  const std::wstring caption = GetText();
  if (caption.empty()) return {0, 0};
  return GroupCaptionNeed(MeasureLine(Handle(), FontHandle(), caption), Dpi());
}

}  // namespace tivolen::ui
