// What key an event is about, read from the event itself. The low-level hook
// hands over the virtual key that the foreground window's keyboard layout
// gives the key; the program's own thread may have another layout, so a scan
// code translated here would name another key (AZERTY's A is QWERTY's Q), and
// a non-Latin layout's letters still carry the virtual keys A to Z.
#pragma once

#include <cstdint>

#include "engine/Text.h"
#include "platform/Os.h"

namespace tivolen {

// The event's own virtual key.
std::uint32_t EventKey(const KeyEvent& event);

bool IsLetterKey(std::uint32_t vk);

// The Latin letter of a letter key: upper case with Shift or Caps Lock, so
// that every layout types the letter printed on the key.
Text LetterText(std::uint32_t letterKey, bool shift, bool capsLock);

// A press of Scroll Lock or of the shifter key, by the user's keyboard,
// without Alt. Keys are matched by virtual key and, where two keys share one,
// by the extended flag: Pause and Ctrl+Num Lock both send VK_PAUSE, Ctrl+Pause
// (Break) and Ctrl+Scroll Lock both VK_CANCEL. Scan codes are not compared:
// Pause shares 0x45 with Num Lock and Break 0x46 with Scroll Lock.
bool IsToggleKeyEvent(const KeyEvent& event);

}  // namespace tivolen
