// The shared state of the keyboard path: the mode, the modifier flags, the
// per-window memory and the helper window. The hook thread uses it under
// KeyPathLock (KeyPathLock.h); the window thread writes CaptureShifterKey
// under it too. One-byte flags hold 0 or 1.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Text.h"
#include "input/PasswordFocus.h"
#include "input/TypingStyles.h"
#include "platform/Os.h"

namespace tivolen {

// 1: letters are transliterated; 0: every key passes.
extern std::uint8_t SinhalaMode;
// Shift as last seen in Sinhala mode; PasteText clears it for a paste.
extern std::uint8_t ShiftDown;
// 1 while Ctrl, Alt or a Win key is held; while 1 every event passes.
extern std::uint8_t CtrlAltDown;
// The modifier keys held, one bit per physical key (HeldKeys.h); ShiftDown
// and CtrlAltDown are summaries of it.
extern std::uint8_t HeldModifiers;
// Letters A..Z (bit 0 is A) whose press was swallowed and whose release is
// still to come.
extern std::uint32_t SwallowedLetters;
// Caps Lock as the hook has seen it, in a keyboard state's bits: 0x01 on,
// 0x80 held down; 0x02 while it is to be read again from the foreground
// window's thread at the next key (after start-up, unlocking, another
// desktop). GetKeyState on a thread that reads no keyboard messages gives a
// stale toggle, so in between the presses themselves are counted.
extern std::uint8_t CapsLock;
// 1 while the session is locked (WTS notifications).
extern std::uint8_t SessionLocked;
// 1 while another desktop (the secure desktop of the lock screen,
// Ctrl+Alt+Del or a UAC prompt) takes the keyboard's input.
extern std::uint8_t OtherDesktop;
// The foreground window while it belongs to a program above ours (an
// elevated one), which the program can neither hear nor type into; else 0.
extern WindowHandle UnreachableWindow;
// The units the program typed for the word being typed, ending at the caret:
// what the next step's erasing compares with (EraseDiff.h). Emptied when the
// word ends.
extern Text TypedWord;
// The spelling chosen, and the everyday style's word and context.
extern TypingStyles WordStyles;
// What tells whether the focus is in a password field (PasswordFocus.h).
extern PasswordFocus FocusPassword;
// The window in which the word being typed was typed.
extern WindowHandle WordWindow;
// Counts the words ended so far (EndWord): output waiting to be sent carries
// the number of the word it belongs to.
extern std::uint32_t WordNumber;
// 1 while the main window's shifter-key box has the focus.
extern std::uint8_t CaptureShifterKey;
// The registered hooks; both keep their values after RemoveHook.
extern HookHandleType HookHandle;
extern HookHandleType MouseHookHandle;
extern HookHandleType FocusCaretHookHandle;

// Windows in which Sinhala mode was switched on by a toggle key and not
// switched off again; no duplicates, never pruned when a window closes.
extern std::vector<WindowHandle> SinhalaWindows;
// Foreground window at the last smart-switch change.
extern WindowHandle LastForegroundWindow;
// Clipboard text saved when Sinhala mode was switched on with the clipboard
// route. The window thread's, like everything about the clipboard.
extern Text SavedClipboardText;
// The helper window that Sinhala mode opened (at start-up: the hidden splash).
extern HelperWindowId HelperWindow;

// Puts every global above back to its process-start value.
void ResetInputState();

}  // namespace tivolen
