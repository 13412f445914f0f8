// The exact-keys style: the language file's mapping table, letter by letter.
// Its word is the engine's InputBuffer and EmittedLength.
#pragma once

#include "engine/styles/TypingStyle.h"

namespace tivolen {

class ExactStyle final : public TypingStyle {
 public:
  WordEdit AddLetter(const Text& letter) override;
  // Backspace reaches the window and ends the word there.
  std::optional<WordEdit> TakeBackLetter() override { return std::nullopt; }
  // The helper window lists the keys that complete the word instead.
  const std::vector<Text>& Candidates() const override;
  std::optional<WordEdit> Pick(std::size_t) override { return std::nullopt; }
  bool InWord() const override;
  // InputBuffer empty, EmittedLength 0.
  void EndWord(WordEnd how) override;
};

// The one exact-keys style; it keeps no state of its own.
ExactStyle& TheExactStyle();

}  // namespace tivolen
