// Read-only multi-line edit box with focus-gained and focus-lost events
// (moves of the form's focus between its own controls, see Form).
#pragma once

#include <functional>

#include "app/ui/Control.h"

namespace tivolen::ui {

class Memo : public Control {
 public:
  Memo(Form& parent, const std::wstring& text, const Bounds& bounds, bool verticalScrollBar);
  // Background system colour (read-only edit boxes default to the form's).
  void SetBackground(int systemColor) { background_ = systemColor; }
  std::function<void()> onEnter;
  std::function<void()> onExit;

  void Command(WORD notification) override;
  HBRUSH Colors(HDC dc) override;
  // The lines and the edit margins; none for a box that scrolls its text.
  SIZE TextNeed(int width) const override;
  void Entered() override;
  void Exited() override;

 private:
  int background_ = -1;
};

}  // namespace tivolen::ui
