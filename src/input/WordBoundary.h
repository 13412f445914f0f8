// Where the word being typed ends. TransliterateStep erases what it typed for
// InputBuffer before typing the new match, which is right only while the
// caret still stands behind that text: anything that may have moved the caret
// or typed elsewhere ends the word first.
#pragma once

#include <cstdint>

#include "platform/Os.h"

namespace tivolen {

// Forgets the word: InputBuffer empty, EmittedLength 0. SymbolBuffer stays
// with the smiley guard.
void EndWord();

// Whether a key event ends the word: every press except Shift, Ctrl, Alt,
// Win, Caps Lock, a toggle-key event and a letter that is transliterated
// (a clean press in Sinhala mode with no Ctrl, Alt or Win held). Releases
// never do.
bool EndsWord(const KeyEvent& event, std::uint32_t eventKey, bool modifier, bool toggleEvent);

// The mouse hook's handler, for every mouse event: a button press anywhere
// may move the caret or the focus, so it ends the word.
void MouseHookProc(bool buttonDown);

}  // namespace tivolen
