// Everyday spelling: the Sinhala words that Latin letters typed the way people
// text (mama gedara yanawa, mta, w for ව) most likely stand for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/styles/WritingContext.h"

namespace tivolen::everyday {

// The model files, installed in the program's folder beside tivolen.exe.
// Words and word pairs from the Apache-2.0, CC BY 4.0 and MIT sources.
inline constexpr char16_t WordsFileName[] = u"everyday-words.bin";
// Words and word pairs from the Dakshina texts (CC BY-SA 4.0).
inline constexpr char16_t DakshinaFileName[] = u"everyday-dakshina.bin";
// How people spell each Sinhala letter in Latin letters (CC BY-SA 4.0).
inline constexpr char16_t SpellingFileName[] = u"everyday-spelling.bin";

class Model;  // immutable once loaded; safe to read from any thread

// Loads the model files from `folder` (the program's folder). Throws FileError
// (engine/TextFile.h) naming the file on a missing, short or damaged file.
std::shared_ptr<const Model> LoadModel(const Text& folder);

// Up to `limit` Sinhala words for the Latin letters typed (a-z, A-Z as typed),
// best first, taking the word before into account (empty at a sentence
// start). Never empty for a non-empty input and a non-zero limit: when no
// dictionary word fits, a letter-by-letter everyday reading is offered. No
// duplicates. Other characters than Latin letters are read as typed.
std::vector<Text> Candidates(const Model& model, std::u16string_view letters,
                             std::u16string_view previousWord, std::size_t limit);
// The same, after the words of the sentence so far, and leaning the way the
// writer's habits lean where writers spell a word two ways.
std::vector<Text> Candidates(const Model& model, std::u16string_view letters,
                             const WritingContext& context, std::size_t limit);
// The same, and up to `completionLimit` whole words longer than what the
// letters spell that begin with it, likeliest first, into `completions`:
// none of them among the candidates, and none at all unless the letters
// make such a word likely enough to be worth a key (four letters at least).
std::vector<Text> Candidates(const Model& model, std::u16string_view letters,
                             const WritingContext& context, std::size_t limit,
                             std::size_t completionLimit, std::vector<Text>& completions);

// Words the lexicon need not have (the writer's own) as a trie of their
// symbols, for MatchWords.
class WordTrie {
 public:
  explicit WordTrie(const std::vector<Text>& words);

  struct Node {
    std::uint32_t firstChild;
    std::uint32_t childCount;
    std::uint16_t symbol;
    std::int32_t word;  // into Words(), or -1 when no word ends here
  };
  const std::vector<Node>& Nodes() const { return nodes_; }  // the root first
  const std::vector<Text>& Words() const { return words_; }

 private:
  std::vector<Node> nodes_;
  std::vector<Text> words_;
};

// A word of a WordTrie and the spelling cost of the letters as it (or as
// its beginning).
struct WordFit {
  Text word;
  float cost;
};
// The trie's words that the letters spell at a spelling cost within
// `bound`, best first, into `spelled`; and, unless `completionLimit` is 0,
// up to that many longer words whose beginning they spell within it, best
// first, into `begun`. The costs are SpellingCost's, found for all the
// words at once.
void MatchWords(const Model& model, const WordTrie& trie, std::u16string_view letters, float bound,
                std::size_t completionLimit, std::vector<WordFit>& spelled,
                std::vector<WordFit>& begun);

// Whether the lexicon has the word, whatever its joiners (a memory learned
// when the repaya was joined holds ර්‍).
bool Knows(const Model& model, std::u16string_view word);
// The least spelling cost of the letters as the word (one the lexicon need
// not have); infinity when no way of spelling the word gives the letters.
float SpellingCost(const Model& model, std::u16string_view letters, std::u16string_view word);

}  // namespace tivolen::everyday
