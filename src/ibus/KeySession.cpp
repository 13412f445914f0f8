#include "ibus/KeySession.h"

#include <algorithm>

#include "engine/styles/WordEnding.h"

namespace tivolen::ibus {

KeyResult KeySession::Press(const Key& key) {
  using Kind = Key::Kind;
  if (key.commandModifier) {
    // Ctrl+A and the like act on the application's text: the word goes first.
    return InWord() ? EndWith(WordEnd::Forgotten, Text(), true) : KeyResult{};
  }
  if (key.kind == Kind::Letter) {
    AddLetter(key.character);
    return KeyResult{true, Text(), false};
  }
  if (key.kind == Kind::Backspace) {
    // Backspace at once after a pick erases the picked word's end: the pick
    // teaches nothing.
    if (!InWord()) {
      styles_.everyday.TakeBackPick();
      return KeyResult{};
    }
    std::optional<WordEdit> edit;
    if (styles_.everydayWord) edit = styles_.everyday.TakeBackLetter();
    letters_.pop_back();
    if (edit) {
      Apply(*edit);
    } else {
      Retype();
    }
    if (letters_.empty()) {
      preedit_.clear();
      styles_.EndWord(WordEnd::Kept);
    }
    return KeyResult{true, Text(), false};
  }
  if (!InWord()) return KeyResult{};
  switch (key.kind) {
    case Kind::Digit: {
      const std::size_t number = key.character - u'0';
      if (number >= 1 && !List().empty()) {
        if (const std::optional<WordEdit> edit = styles_.everyday.Pick(number - 1)) {
          Apply(*edit);
          return EndWith(WordEnd::Kept, Text(), false);
        }
      }
      return EndWith(WordEnd::Forgotten, Text(1, key.character), false);
    }
    case Kind::Space:
      return EndWith(WordEnd::Kept, u" ", false);
    case Kind::Enter:
      return EndWith(WordEnd::Kept, Text(), true);
    case Kind::Escape: {
      // The letters as typed, in place of what they turned into.
      preedit_ = letters_;
      return EndWith(WordEnd::Forgotten, Text(), false);
    }
    case Kind::Printable:
      return EndWith(HowCharacterEndsWord(key.character), Text(1, key.character), false);
    default:
      return EndWith(WordEnd::Forgotten, Text(), true);
  }
}

Text KeySession::Flush() {
  // Even between words: what comes next follows nothing known.
  return EndWith(WordEnd::Forgotten, Text(), false).commit;
}

const std::vector<Text>& KeySession::List() const {
  static const std::vector<Text> none;
  if (!InWord() || !styles_.WantsList()) return none;
  return styles_.everyday.Candidates();
}

void KeySession::AddLetter(char16_t letter) {
  TypingStyle& style = styles_.ForLetter([this] { return passwordField_; });
  letters_ += letter;
  Apply(style.AddLetter(Text(1, letter)));
}

void KeySession::Apply(const WordEdit& edit) {
  const std::size_t erase = std::min<std::size_t>(std::max(edit.erase, 0), preedit_.size());
  preedit_.erase(preedit_.size() - erase);
  preedit_ += edit.text;
}

void KeySession::Retype() {
  TheExactStyle().EndWord(WordEnd::Forgotten);
  preedit_.clear();
  for (const char16_t letter : letters_) Apply(TheExactStyle().AddLetter(Text(1, letter)));
}

KeyResult KeySession::EndWith(WordEnd how, const Text& tail, bool forward) {
  KeyResult result{true, preedit_ + tail, forward};
  styles_.EndWord(how);
  letters_.clear();
  preedit_.clear();
  return result;
}

}  // namespace tivolen::ibus
