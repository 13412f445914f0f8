// The everyday model in memory: the lexicon as a trie of spelling symbols
// with word and word-pair scores, the spelling costs, and what the
// letter-by-letter reading needs. Built once by LoadModel, then only read.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Text.h"
#include "engine/everyday/EverydayModel.h"
#include "engine/everyday/ModelFile.h"
#include "engine/everyday/Symbols.h"

namespace tivolen::everyday {

inline constexpr float NoCost = std::numeric_limits<float>::infinity();

struct DecoderSettings {
  float channelWeight = 1;      // weight of the spelling costs
  float lmWeight = 1;           // weight of the word and word-pair costs
  float dropCost = 4;           // an "a" left out inside a word
  float discount = 0.7f;        // absolute discount of the pair counts
  float unigramAdd = 0.1f;      // added to every word's count
  int beam = 64;                // trie states kept per letter
  float typedShare = 0.5f;      // weight of the typed words in the spelling model
  float unknownCost = 8;        // a word the lexicon lacks, on top of its shape
  float joinCost = 8;           // two words written as one
  float typedPrior = 0;         // added to how often a word was typed at all
  float habitWeight = 0;        // how far the writer's habits move a word
  float innerVowelCost = 0;     // an independent vowel inside a word or starting its second part
  float tripleDiscount = 0.7f;  // absolute discount of the word-triple counts
};

// What the words before the one being read say of it: the word before (the
// sentence start; -1 when the lexicon lacks it) and, where the model has
// seen the two words before together, their triples (-1 otherwise).
struct WordContext {
  std::int32_t previous = -1;
  std::int32_t triples = -1;
};

// A word as people typed it, and how often.
struct TypedWord {
  std::uint32_t lettersStart;
  std::uint32_t lettersLength;
  std::int32_t word;
  float count;
};

// One way of writing a symbol.
struct Spelling {
  char letters[3];
  std::uint8_t length;
  float cost;
};

struct TrieNode {
  std::uint32_t firstChild;
  std::uint16_t childCount;
  Symbol symbol;
  std::int32_t word;  // -1 when no word ends here
  float bestBelow;    // the least word cost at or below this node
};

class Model {
 public:
  // The lexicon is every word of the sources, their counts and pair counts
  // added. The sources are let go as soon as they are merged.
  Model(std::vector<WordList> sources, const SpellingTable& spelling);

  std::size_t WordCount() const { return words_.size(); }
  std::u16string_view Word(std::size_t i) const { return words_.Word(i); }
  // The word's index, or -1 for a word the lexicon lacks.
  std::int32_t Find(std::u16string_view word) const;
  // Context of a previous word: the sentence start for none, -1 when unknown.
  std::int32_t Context(std::u16string_view previousWord) const;
  // Context of the word after the sentence so far (oldest first; empty at a
  // sentence start).
  WordContext Context(const std::vector<Text>& sentence) const;
  // -log P(word | previous word) with absolute discounting, backing off to
  // the word's own.
  float WordCost(std::int32_t context, std::int32_t word) const;
  // -log P(word | the two words before), interpolated with absolute
  // discounting with the cost after the word before.
  float WordCost(const WordContext& context, std::int32_t word) const;

  // The typed words whose letters are exactly these.
  std::pair<const TypedWord*, const TypedWord*> TypedAs(std::string_view letters) const;
  // The typed words whose letters, with the a between two consonants left
  // out, are these (and were longer): mta finds mata.
  std::pair<const TypedWord*, const TypedWord*> TypedWithoutA(std::string_view letters) const;
  // How often the word was typed at all, with any letters.
  float TypedTotal(std::int32_t word) const { return typedTotal_[static_cast<std::size_t>(word)]; }

  const std::vector<TrieNode>& Trie() const { return nodes_; }
  const Spelling* SpellingsBegin(Symbol s) const { return spellings_.data() + spellingStart_[s]; }
  const Spelling* SpellingsEnd(Symbol s) const { return spellings_.data() + spellingStart_[s + 1]; }
  // Bit k: a spelling of the symbol starts with letter k (0-25); bit 26:
  // the symbol may be left silent.
  std::uint32_t SpellingLetters(Symbol s) const { return spellingLetters_[s]; }
  const DecoderSettings& Settings() const { return settings_; }

  // The letter-by-letter reading: symbols in a dense numbering, the word
  // start last, and for each the steps that may follow it.
  struct ReadingStep {
    std::uint16_t symbol;  // dense
    std::uint16_t spelling;
    float pairCost;  // after the symbol before
  };
  std::size_t ReadingSymbolCount() const { return readingSymbols_.size(); }
  Symbol ReadingSymbol(std::size_t dense) const { return readingSymbols_[dense]; }
  // The steps after a dense symbol (ReadingSymbolCount() for a word start)
  // whose spelling starts with a letter (0-25), or is silent (26).
  std::pair<const ReadingStep*, const ReadingStep*> ReadingSteps(std::size_t before,
                                                                 int slot) const {
    const std::size_t k = before * 27 + static_cast<std::size_t>(slot);
    return {readingSteps_.data() + readingStepStart_[k],
            readingSteps_.data() + readingStepStart_[k + 1]};
  }
  const Spelling& SpellingAt(std::size_t i) const { return spellings_[i]; }

 private:
  void MergeWords(const std::vector<WordList>& sources,
                  std::vector<std::vector<std::uint32_t>>& ids);
  void BuildScores(const std::vector<WordList>& sources,
                   const std::vector<std::vector<std::uint32_t>>& ids);
  void BuildTriples(const std::vector<WordList>& sources,
                    const std::vector<std::vector<std::uint32_t>>& ids);
  void BuildTrie();
  void BuildTyped(const SpellingTable& spelling);
  void BuildSpellings(const SpellingTable& spelling);
  void BuildReading(const SpellingTable& spelling);

  WordList words_;  // merged; its pairs unused
  std::vector<float> unigramCost_;
  // Word pairs by their first word (the sentence start last): seconds and counts.
  std::vector<std::uint32_t> pairStart_;
  std::vector<std::uint32_t> pairSecond_;
  std::vector<float> pairCount_;
  std::vector<float> contextTotal_;
  std::vector<float> contextBackoff_;

  // Word triples by their first two words: one entry a pair of words seen
  // with a third (the sentence start as the word count), in order, and a
  // last one that only ends the thirds of the one before it.
  struct TripleContext {
    std::uint32_t first;
    std::uint32_t second;
    std::uint32_t thirdsStart;
    float total;
    float backoff;
  };
  std::vector<TripleContext> tripleContexts_;
  std::vector<std::uint32_t> tripleThird_;
  std::vector<float> tripleCount_;

  std::vector<TrieNode> nodes_;

  std::string typedLetters_;
  std::vector<TypedWord> typed_;  // by letters
  std::string shortLetters_;
  std::vector<TypedWord> typedShort_;  // by letters without the a, into shortLetters_
  std::vector<float> typedTotal_;

  std::vector<Spelling> spellings_;
  std::array<std::uint32_t, SymbolLimit + 1> spellingStart_{};
  std::array<std::uint32_t, SymbolLimit> spellingLetters_{};
  DecoderSettings settings_;

  std::vector<Symbol> readingSymbols_;
  std::vector<ReadingStep> readingSteps_;
  std::vector<std::uint32_t> readingStepStart_;
};

// The letters with every a between two consonant letters left out, the way
// people shorten words in chat (mata -> mta, puluwan -> puluwn).
std::string WithoutA(std::string_view letters);

// The best letter-by-letter reading of the letters (a-z only), with what it
// costs: its spellings, and how unlike a word its run of symbols is.
struct ReadingResult {
  Text text;
  float spelling = 0;
  float shape = 0;
};
ReadingResult Reading(const Model& model, std::string_view letters);

}  // namespace tivolen::everyday
