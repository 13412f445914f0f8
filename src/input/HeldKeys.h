// Which keys the user holds, as the key events themselves tell it: the
// modifier keys, Caps Lock, and the letters whose press the hook swallowed.
// Events injected by other programs (key remappers, remote-desktop clients)
// count like the keyboard's own; only the program's own marked events are
// left out before this is asked.
//
// Key-ups can happen where the hook never hears them: on the secure desktop
// (Win+L, Ctrl+Alt+Del, a UAC prompt) and in windows of elevated programs.
// So every event also brings the modifiers in step with the system's own key
// state, and the whole record is forgotten when the session is unlocked, when
// another desktop takes the input and whenever the hooks are installed.
#pragma once

#include <cstdint>

#include "platform/Os.h"

namespace tivolen {

// Notes a Shift, Ctrl, Alt or Win event (by its virtual key, its scan code or
// eventKey) in HeldModifiers and updates ShiftDown and CtrlAltDown. Returns
// false, changing nothing, for any other key. A Caps Lock press (not a
// repeat) switches CapsLock.
bool TrackModifier(const KeyEvent& event, std::uint32_t eventKey);

// Before TrackModifier: every modifier but the event's own key is set to what
// the system reports (GetAsyncKeyState). The event's own key is left to the
// event: the system updates it only after the hook returns. Skipped while the
// program's own keys are on their way or held back behind a paste, which the
// system's state does not show yet.
void SyncModifiers(const KeyEvent& event, std::uint32_t eventKey);

// Ctrl is held, and no other modifier.
bool CtrlOnly();

// Nothing held: no modifier, no swallowed letter.
void ForgetHeldKeys();
// Caps Lock's toggle is read again, at the next key, from the foreground
// window's thread: that is the window the user types into, whose thread has
// read every key up to this one (at start-up the program's own splash may
// be in front, and at unlocking the lock screen).
void SeedCapsLock();

// The letter keys' swallowed presses, so that exactly their releases are
// swallowed too. letterKey is VkA..VkZ.
void NoteSwallowedPress(std::uint32_t letterKey);
// True once for a letter whose press was swallowed (the mark is cleared).
bool TakeSwallowedPress(std::uint32_t letterKey);

}  // namespace tivolen
