// Text can reach the focused window without keys: the emoji panel, voice
// typing and handwriting insert it, and a program may move the focus to
// another field by itself. The next letter would then erase what it did not
// type. The caret's moves and the focus changes of other programs tell of
// it: those the program did not cause end the word.
#pragma once

#include <cstdint>

#include "platform/Os.h"

namespace tivolen {

// A caret move this long after the last key event the hook saw (the user's
// own, or the program's output coming back through the hook) or the last
// paste taken was not caused by typing. Windows that take longer than this
// to show what was typed end the word needlessly: the next syllable is then
// typed after the earlier one instead of replacing it.
inline constexpr std::uint32_t OwnCaretMoveMs = 1000;

// The program's own input, at the time given: every key event the hook is
// called for, and a paste that a window took.
void NoteOwnInput(std::uint32_t tick);

// The focus and caret hook's handler (on the hook thread): a focus change to
// another place ends the word; so does a caret that moved to another place
// when no input of the program came shortly before.
void FocusCaretHookProc(const FocusCaretEvent& event);

// Forgets the places and times seen (a new start, tests).
void ResetFocusCaretWatch();

}  // namespace tivolen
