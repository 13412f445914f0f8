// The everyday style: the letters of a word go to a dictionary decoder, the
// best word stands in the window at every letter, and the user can pick
// another from a numbered list (which may offer whole words the letters
// begin) that always ends with the exact-keys reading of the letters and the
// letters themselves. The words before it in the sentence, and what the
// writer picked before (kept across restarts in the writer's memory), help
// choose: the word last picked for the same letters after the same word
// comes first, else the word last picked for them anywhere, else a writer's
// own word that the letters spell; and a writer's word that the letters
// begin is the first whole word offered.
//
// A plain value: copying it copies the word being typed and its context;
// the decoder is shared.
#pragma once

#include <memory>
#include <optional>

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
  // A writer's word is offered whole from this many letters on.
  static constexpr std::size_t MinWritersCompletionLetters = 3;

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

  // The writer's memory it learns into and recalls from (shared).
  void SetMemory(std::shared_ptr<WriterMemory> memory);
  WriterMemory& Memory() const { return *context_.memory; }
  // Backspace just after a pick erases the picked word's end: the pick
  // teaches nothing. True when there was such a pick.
  bool TakeBackPick();
  // Learns what the last word taught, now rather than at the next word
  // (before the memory is written).
  void Settle();
  // The last word teaches nothing after all (it went into a password field).
  void ForgetLesson();
  // Forgets what was learned for the first candidate (the word shown) and
  // lists the other candidates afresh; the word stays shown, and the next
  // time the letters are typed the dictionary's order is back. No value
  // when no word is being typed.
  std::optional<WordEdit> ForgetFirst();

 private:
  // Candidates for letters_, and the edit that puts the first in the window.
  WordEdit Decode();
  // Replaces what the window shows for the word with text.
  WordEdit Show(const Text& text);

  // What the last kept word teaches, learned at the next word unless a
  // Backspace takes its pick back first.
  struct Lesson {
    Text word;
    Text letters;
    std::vector<Text> offered;
    bool known = true;
    Text previous;                     // the word before it, or empty
    Text retypedFrom;                  // the letters erased before it was typed, or empty
    std::vector<Text> retypedOffered;  // what was listed for those letters
  };
  void Learn(const Lesson& lesson);
  // The words learned for the letters put in front of the decoder's; the
  // writer's words the letters begin into `begun`, best fit first.
  void Recall(std::vector<Text>& words, std::vector<Text>& begun);

  std::shared_ptr<const WordDecoder> decoder_;
  std::optional<Lesson> pending_;
  bool pendingPicked_ = false;
  Text letters_;
  Text shown_;
  std::vector<Text> candidates_;
  WritingContext context_;
  bool completions_ = true;
  // Letters the writer erased one by one to the word's start, and the
  // letters the word had when the erasing began, each with what was listed
  // for them: the word typed next in their place may have been meant for
  // them (RetypeTeaches).
  Text erased_;
  std::vector<Text> erasedOffered_;
  Text beforeErasing_;
  std::vector<Text> offeredBeforeErasing_;
  bool erasing_ = false;
  bool erasedJustNow_ = false;
  // The writer's words as the decoder matches them, made again when the
  // memory's words change.
  std::shared_ptr<const WordDecoder::WordIndex> writersWords_;
  std::optional<std::uint64_t> writersWordsChanges_;
};

}  // namespace tivolen
