// Text that mixes Latin and Sinhala letters, drawn run by run: Sinhala runs
// in a font that has Sinhala letters, everything else in the control's own
// font. Not every system falls back to another font for letters that the
// chosen font lacks (Wine does not), so the program picks the font itself.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/Font.h"

namespace tivolen::ui {

bool HasSinhala(std::wstring_view text);

// Whether the system has a Sinhala font that Windows' own text controls fall
// back to for letters their font lacks (Nirmala UI, Iskoola Pota). Without
// one (Wine with the fonts of a Linux desktop) an edit box shows Sinhala
// letters as empty boxes.
bool SystemShowsSinhalaInAnyFont();

// The control's font plus the matching Sinhala font, at one DPI.
class MixedFont {
 public:
  MixedFont() = default;
  // legibleSinhala: Sinhala letters bold, and at least as tall as the digits
  // of the control's font (the Sinhala font grows up to twice its size).
  // Sinhala fonts such as LKLUG draw thin, light strokes that read smaller
  // and fainter than the Latin letters beside them.
  MixedFont(const FontStyle& style, UINT dpi, bool legibleSinhala = false);
  HFONT Latin() const { return latin_.Handle(); }
  HFONT Sinhala() const { return sinhala_.Handle(); }

  // Width and height of one line.
  SIZE Measure(HDC dc, std::wstring_view text) const;
  // Draws one line with its top-left corner at x, y (transparent
  // background). tallLine: placed as a line holding Sinhala letters, so
  // that the lines of one text share their baseline position.
  void Draw(HDC dc, std::wstring_view text, int x, int y, bool tallLine) const;
  // Breaks text into lines no wider than width: at spaces where possible,
  // inside a word only when the word alone is wider; CR LF and LF break too.
  std::vector<std::wstring> Wrap(HDC dc, std::wstring_view text, int width) const;
  // Height of a line of text; taller when text holds Sinhala letters.
  int LineHeight(HDC dc, std::wstring_view text) const;

 private:
  struct Metrics {
    int ascent = 0;
    int descent = 0;
  };
  Metrics LineMetrics(HDC dc, bool withSinhala) const;
  // The width of each unit of text as drawn, and where a line may end.
  struct Advances {
    std::vector<int> width;
    std::vector<bool> cutBefore;  // a line may end before this unit
  };
  Advances MeasureUnits(HDC dc, std::wstring_view text) const;

  Font latin_;
  Font sinhala_;
};

}  // namespace tivolen::ui
