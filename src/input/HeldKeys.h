// Which keys the user holds, as the key events themselves tell it: the
// modifier keys, and the letters whose press the hook swallowed. Events
// injected by other programs (key remappers, remote-desktop clients) count
// like the keyboard's own; only the program's own marked events are left out
// before this is asked.
#pragma once

#include <cstdint>

#include "platform/Os.h"

namespace tivolen {

// Notes a Shift, Ctrl, Alt or Win event (by its virtual key, its scan code or
// eventKey) in HeldModifiers and updates ShiftDown and CtrlAltDown. Returns
// false, changing nothing, for any other key.
bool TrackModifier(const KeyEvent& event, std::uint32_t eventKey);

// The letter keys' swallowed presses, so that exactly their releases are
// swallowed too. letterKey is VkA..VkZ.
void NoteSwallowedPress(std::uint32_t letterKey);
// True once for a letter whose press was swallowed (the mark is cleared).
bool TakeSwallowedPress(std::uint32_t letterKey);

}  // namespace tivolen
