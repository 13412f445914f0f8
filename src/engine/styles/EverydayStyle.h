// The everyday style: the letters of a word go to a dictionary decoder, the
// best word stands in the window at every letter, and the user can pick
// another from a numbered list (which may offer whole words the letters
// begin) that always ends with the exact-keys reading of the letters and the
// letters themselves. The words before it in the
// sentence, and the spellings the writer picked earlier in the session,
// help the decoder choose.
//
// A plain value: copying it copies the word being typed and its context;
// the decoder is shared.
#pragma once

#include <memory>

#include "engine/styles/TypingStyle.h"
#include "engine/styles/WordDecoder.h"

namespace tivolen {

class EverydayStyle final : public TypingStyle {
 public:
  // Candidates listed, numbered 1 to 9 for the digit keys.
  static constexpr std::size_t MaxCandidates = 9;
  // Whole words that begin with what the letters spell, listed while a word
  // is typed, after the readings the writer most likely means.
  static constexpr std::size_t MaxCompletions = 3;
  static constexpr std::size_t ReadingsBeforeCompletions = 3;

  EverydayStyle() = default;
  explicit EverydayStyle(std::shared_ptr<const WordDecoder> decoder)
      : decoder_(std::move(decoder)) {}

  // Whether a decoder is there; until then the keyboard path types with the
  // exact-keys style.
  bool Ready() const { return decoder_ != nullptr; }
  // A new decoder (or none) for the next word; the word being typed, if
  // any, is forgotten.
  void SetDecoder(std::shared_ptr<const WordDecoder> decoder);
  // Whether the list offers whole words (on unless the writer turned it off).
  void SetCompletions(bool on) { completions_ = on; }
  bool Completions() const { return completions_; }

  WordEdit AddLetter(const Text& letter) override;
  std::optional<WordEdit> TakeBackLetter() override;
  const std::vector<Text>& Candidates() const override { return candidates_; }
  std::optional<WordEdit> Pick(std::size_t index) override;
  bool InWord() const override { return !letters_.empty(); }
  void EndWord(WordEnd how) override;

  // The letters of the word being typed, and what stands for them in the window.
  const Text& Letters() const { return letters_; }
  const Text& Shown() const { return shown_; }
  // What the decoder knows around the next word: the sentence so far (empty
  // at a sentence start or when unknown) and the writer's habits.
  const WritingContext& Context() const { return context_; }

 private:
  // Candidates for letters_, and the edit that puts the first in the window.
  WordEdit Decode();
  // Replaces what the window shows for the word with text.
  WordEdit Show(const Text& text);

  std::shared_ptr<const WordDecoder> decoder_;
  Text letters_;
  Text shown_;
  std::vector<Text> candidates_;
  WritingContext context_;
  bool completions_ = true;
};

}  // namespace tivolen
