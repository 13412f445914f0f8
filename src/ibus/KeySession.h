// The Linux engine's word being typed, without IBus: a key goes in, and out
// come what to commit to the application, the preedit (the word as it
// stands) and the candidate list. The word, the styles and the writer's
// memory are the engine layer's (TypingStyles); this only maps keys in and
// edits out. A printable key that takes part in a word is committed here
// with the word, never passed on after a commit, so that nothing can
// overtake the commit at full typing speed.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Text.h"
#include "engine/styles/WordStyles.h"

namespace tivolen::ibus {

// A key press as the session needs it.
struct Key {
  enum class Kind {
    Letter,  // A-Z, a-z
    Digit,   // 0-9, top row or keypad
    Space,
    Enter,
    Backspace,
    Escape,
    Printable,  // any other key that types a character
    Other,      // arrows, Tab, function keys...
  };
  Kind kind = Kind::Other;
  char16_t character = 0;        // what the key types, for Letter, Digit, Space and Printable
  bool commandModifier = false;  // Ctrl, Alt or Super held
};

struct KeyResult {
  bool handled = false;  // false: the key goes to the application untouched
  Text commit;           // text for the application, before anything else
  // The key goes on to the application after the commit (handled is true
  // then, and the front end forwards it): keys that type nothing.
  bool forward = false;
};

class KeySession {
 public:
  explicit KeySession(TypingStyles& styles) : styles_(styles) {}

  KeyResult Press(const Key& key);
  // Focus lost, the caret moved or the engine reset: the word as it stands
  // goes to the application (what to commit), and it ends; the next word
  // has no sentence before it.
  Text Flush();

  // The word as it stands (empty when none).
  const Text& Preedit() const { return preedit_; }
  // The candidates to list, best first; empty when no list is shown.
  const std::vector<Text>& List() const;
  // The password or PIN field the application says has the focus.
  void SetPasswordField(bool on) { passwordField_ = on; }

 private:
  bool InWord() const { return !letters_.empty(); }
  void AddLetter(char16_t letter);
  void Apply(const WordEdit& edit);
  // Types letters_ again from the start (Backspace in the exact keys).
  void Retype();
  // Ends the word with what stands, committed before tail.
  KeyResult EndWith(WordEnd how, const Text& tail, bool forward);

  TypingStyles& styles_;
  Text letters_;
  Text preedit_;
  bool passwordField_ = false;
};

}  // namespace tivolen::ibus
