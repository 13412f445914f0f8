// Picture control showing an icon or a bitmap. Icons are scaled to fit,
// keeping their proportions; bitmaps are drawn centred at their own size
// (scaled for DPI) with the colour of their bottom-left pixel left
// transparent.
#pragma once

#include "app/ui/Control.h"
#include "app/ui/ImageFile.h"

namespace tivolen::ui {

class Picture : public Control {
 public:
  Picture(Form& parent, const Bounds& bounds);
  void SetIcon(IconImage icon);
  void SetBitmap(BitmapImage bitmap);
  // Size of the bitmap as drawn, in device pixels ({0, 0} without one).
  SIZE BitmapSize() const;
  // Loads icon files at this many device pixels (the smaller side).
  int IconSize() const;

 private:
  static LRESULT CALLBACK PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc);

  IconImage icon_;
  BitmapImage bitmap_;
};

}  // namespace tivolen::ui
