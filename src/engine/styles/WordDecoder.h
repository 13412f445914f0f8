// Where the everyday style gets its words: a decoder that turns the Latin
// letters of a word, spelled the way people write Sinhala in Latin letters,
// into Sinhala words.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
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
  // How far the letters are from a spelling of the word (one the dictionary
  // need not have): 0 is a perfect fit; infinity when no spelling of the
  // word gives the letters, or the decoder cannot tell.
  virtual float SpellingCost(std::u16string_view /*letters*/, std::u16string_view /*word*/) const {
    return std::numeric_limits<float>::infinity();
  }

  // Sinhala words the dictionary need not have (the writer's own), made
  // ready for matching letters against them all at once; only the decoder
  // that made it reads it.
  class WordIndex {
   public:
    virtual ~WordIndex() = default;
  };
  // None from a decoder that cannot match such words.
  virtual std::shared_ptr<const WordIndex> IndexWords(const std::vector<Text>& /*words*/) const {
    return nullptr;
  }
  // A word and how far the letters are from a spelling of it (or of its
  // beginning): 0 is a perfect fit.
  struct Fit {
    Text word;
    float cost;
  };
  // The indexed words that the letters spell at a cost within `bound`, best
  // fit first, into `spelled`; and, when `completionLimit` is not 0, up to
  // that many longer words whose beginning they spell so, best fit first,
  // into `begun`.
  virtual void MatchWords(const WordIndex& /*index*/, std::u16string_view /*letters*/,
                          float /*bound*/, std::size_t /*completionLimit*/,
                          std::vector<Fit>& spelled, std::vector<Fit>& begun) const {
    spelled.clear();
    begun.clear();
  }
};

}  // namespace tivolen
