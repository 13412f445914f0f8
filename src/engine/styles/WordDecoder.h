// Where the everyday style gets its words: a decoder that turns the Latin
// letters of a word, spelled the way people write Sinhala in Latin letters,
// into Sinhala words.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/styles/WritingContext.h"

namespace tivolen {

// Immutable once made: safe to share between threads and typing sessions.
class WordDecoder {
 public:
  virtual ~WordDecoder() = default;
  // Up to `limit` Sinhala words for the letters typed, best first, given the
  // word before (empty at a sentence start); never empty for letters that
  // are not empty; no duplicates.
  virtual std::vector<Text> Candidates(std::u16string_view letters,
                                       std::u16string_view previousWord,
                                       std::size_t limit) const = 0;
  // The same, knowing the sentence so far and the writer's habits; a
  // decoder that reads no more than the word before need not override it.
  virtual std::vector<Text> CandidatesInContext(std::u16string_view letters,
                                                const WritingContext& context,
                                                std::size_t limit) const {
    return Candidates(letters, context.PreviousWord(), limit);
  }
  // The candidates, and up to `completionLimit` whole words that begin with
  // what the letters spell, likeliest first (none among the candidates, and
  // none unless one is likely enough to be worth a key); a decoder that
  // completes nothing need not override it.
  struct Words {
    std::vector<Text> candidates;
    std::vector<Text> completions;
  };
  virtual Words CandidatesAndCompletions(std::u16string_view letters, const WritingContext& context,
                                         std::size_t limit, std::size_t completionLimit) const {
    (void)completionLimit;
    return {CandidatesInContext(letters, context, limit), {}};
  }
  // Whether the dictionary has the word; a decoder that cannot tell says yes,
  // and the writer's new words are then not learned.
  virtual bool Knows(std::u16string_view /*word*/) const { return true; }
  // How far the letters are from a spelling of the word, a Sinhala word the
  // dictionary need not have (a writer's own): 0 is a perfect fit; infinity
  // when no spelling of the word gives the letters, or the decoder cannot tell.
  virtual float SpellingCost(std::u16string_view /*letters*/, std::u16string_view /*word*/) const {
    return std::numeric_limits<float>::infinity();
  }
};

}  // namespace tivolen
