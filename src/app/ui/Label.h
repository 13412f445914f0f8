// Word-wrapped static text, painted by the program so that Sinhala letters
// show in a Sinhala font (see MixedText). A label can take its own
// background colour and tell the height its text needs at a given width.
#pragma once

#include <string>
#include <vector>

#include "app/ui/Control.h"
#include "app/ui/MixedText.h"

namespace tivolen::ui {

class Label : public Control {
 public:
  enum class Align { Left, Center };
  Label(Form& parent, const std::wstring& caption, const Bounds& bounds, Align align = Align::Left);
  // Paints the label opaque on this system colour (otherwise on the form's).
  void SetBackground(int systemColor) { background_ = systemColor; }
  // Draws Sinhala letters bold and at least as tall as the digits of the
  // label's font (see MixedFont).
  void SetLegibleSinhala();
  // Height in device pixels of the wrapped text at widthPixels.
  int TextHeight(int widthPixels) const;
  // The widest wrapped line (or word, when one is wider than width) and the
  // height of the lines.
  SIZE TextNeed(int width) const override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void Relayout() override;

 private:
  // The wrapped lines of text at width, kept until either changes.
  const std::vector<std::wstring>& Lines(HDC dc, const std::wstring& text, int width) const;

  Align align_;
  int background_ = -1;
  bool legibleSinhala_ = false;
  MixedFont font_;
  mutable std::wstring wrappedText_;
  mutable int wrappedWidth_ = -1;
  mutable std::vector<std::wstring> wrappedLines_;
};

}  // namespace tivolen::ui
