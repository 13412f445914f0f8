// Tab and Shift+Tab move the focus through the main window, the shifter-key
// box included. Their keys are navigation, never a shifter key worth having
// (Shift would switch the mode with every capital letter), so the box does
// not take their numbers while it captures: tabbing into it, out of it or
// past it leaves the number it showed.
#pragma once

#include "engine/Global.h"

namespace tivolen {

// Whether a number written into the box is that of Tab or of a Shift key.
bool IsTabMoveKeyText(const Text& text);

}  // namespace tivolen
