// Paints a read-only multi-line edit box's lines with MixedFont, so that its
// Sinhala letters show where the system would draw them as empty boxes (see
// SystemShowsSinhalaInAnyFont). The edit box keeps its text, scrolling and
// line breaking; only its painting is replaced, without the selection.
#pragma once

#include "app/ui/Control.h"
#include "app/ui/MixedText.h"

namespace tivolen::ui {

class MixedTextPainting {
 public:
  // Takes over the painting of memo, with its font as described by style.
  MixedTextPainting(Control& memo, const FontStyle& style, UINT dpi);
  ~MixedTextPainting();
  MixedTextPainting(const MixedTextPainting&) = delete;
  MixedTextPainting& operator=(const MixedTextPainting&) = delete;

 private:
  static LRESULT CALLBACK PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);
  void Paint(HWND hwnd);

  HWND hwnd_;
  MixedFont font_;
};

}  // namespace tivolen::ui
