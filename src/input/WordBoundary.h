// Where the word being typed ends. A typing style erases what it typed for
// the word before typing the word's new form, which is right only while the
// caret still stands behind that text: anything that may have moved the caret
// or typed elsewhere ends the word first.
#pragma once

#include <cstdint>

#include "engine/styles/TypingStyle.h"
#include "platform/Os.h"

namespace tivolen {

// Ends the word in every typing style (InputBuffer empty, EmittedLength 0,
// the everyday word over) and takes its candidates from the helper window.
// Only Space, Enter and punctuation keep the word as the everyday style's
// context. SymbolBuffer stays with the smiley guard.
void EndWord(WordEnd how = WordEnd::Forgotten);

// How a key press that ends the word ends it: Space, Enter and punctuation
// typed in Sinhala mode keep it (". ! ?" end the sentence); anything else
// forgets it.
WordEnd HowKeyEndsWord(const KeyEvent& event, std::uint32_t eventKey, const Text& keyText);

// Whether a key event ends the word: every press except Shift, Ctrl, Alt,
// Win, Caps Lock, a toggle-key event and a letter that is transliterated
// (a clean press in Sinhala mode with no Ctrl, Alt or Win held). Releases
// never do.
bool EndsWord(const KeyEvent& event, std::uint32_t eventKey, bool modifier, bool toggleEvent);

// The mouse hook's handler, for every mouse event: a button press anywhere
// may move the caret or the focus, so it ends the word.
void MouseHookProc(bool buttonDown);

}  // namespace tivolen
