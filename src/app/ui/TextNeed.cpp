#include "app/ui/TextNeed.h"

#include <algorithm>

#include "app/ui/Dpi.h"

namespace tivolen::ui {

SIZE MeasureLine(HWND control, HFONT font, std::wstring_view text) {
  SIZE size{};
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

SIZE PushButtonNeed(SIZE text, UINT dpi) {
  // Default-button line 1, 3-D frame 2, focus rectangle or text margin 1.
  const int side = Scale(4, dpi);
  return {text.cx + 2 * side, text.cy + 2 * side};
}

SIZE MarkedTextNeed(HWND control, HFONT font, SIZE text, UINT dpi) {
  const int mark = Scale(13, dpi);
  const int gap =
      std::max(Scale(4, dpi), static_cast<int>(MeasureLine(control, font, L"0").cx / 2));
  const int focus = 2;  // the focus rectangle, a pixel outside the text on each side
  return {mark + gap + text.cx + focus, std::max(mark, static_cast<int>(text.cy) + focus)};
}

SIZE GroupCaptionNeed(SIZE text, UINT dpi) { return {text.cx + 2 * Scale(8, dpi), text.cy}; }

}  // namespace tivolen::ui
