// The low-level keyboard hook: the one entry point of the transliteration
// engine. Every key event of the desktop passes through KeyboardHookProc,
// which decides whether it goes on to the focused window or is swallowed.
#pragma once

#include <cstdint>

#include "engine/Text.h"
#include "platform/Os.h"

namespace tivolen {

// Handles one event. Never throws: an error drops the rest of the event's
// handling and leaves the verdict reached so far (pass when there is none).
HookResult KeyboardHookProc(const KeyEvent& event);

// Registers KeyboardHookProc, the mouse hook and the focus and caret hook
// for the whole desktop, on the hook thread (from its message loop when
// called elsewhere); a failure goes unreported.
void InstallHook();
// Unregisters them, on the hook thread; the handles keep their values.
void RemoveHook();
// Registers the keyboard hook anew after Windows dropped it, and the mouse
// hook too when `mouse`, on the hook thread; the user's wish to have them
// stays as it is.
void ReinstallHooks(bool mouse);

// The character text (0 to 2 units) that the current keyboard state gives
// for a virtual key.
Text TranslateKey(std::uint32_t vk);
// The US-layout shifted symbol of a one-unit unshifted symbol when shift is
// 1 ("1" gives "!"); otherwise the text unchanged.
Text ShiftMapSymbol(const Text& text, std::uint8_t shift);

}  // namespace tivolen
