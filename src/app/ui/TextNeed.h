// Measuring the room a control's text needs: one line of text in a font, and
// the parts that standard controls draw around or beside it. The margins are
// the larger of what Windows (comctl32 6) and Wine draw, scaled for the DPI.
#pragma once

#include <windows.h>

#include <string_view>

namespace tivolen::ui {

// Width and height of one line of text in font, as the control's DC draws it.
SIZE MeasureLine(HWND control, HFONT font, std::wstring_view text);

// Push button: the frame, the focus rectangle and a pixel of air on each side.
SIZE PushButtonNeed(SIZE text, UINT dpi);
// Check box or radio button: the box or circle, the gap after it (half a
// digit's width in font, at least 4 pixels at 96 DPI), the text and the
// focus rectangle around it.
SIZE MarkedTextNeed(HWND control, HFONT font, SIZE text, UINT dpi);
// Group box caption: the frame's corner and the gap on each side.
SIZE GroupCaptionNeed(SIZE text, UINT dpi);

}  // namespace tivolen::ui
