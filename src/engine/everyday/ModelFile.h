// Reading the everyday model's files (written by tools/everyday/model_files.py,
// which describes the format). Every check that keeps a damaged or hostile
// file out happens here; what passes is well-formed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/everyday/Symbols.h"

namespace tivolen::everyday {

// A word list with its counts and the counts of its word pairs and triples.
struct WordList {
  struct Pair {
    std::uint32_t first;   // a word, or the word count for a sentence start
    std::uint32_t second;  // a word
    float count;
  };
  std::u16string text;               // the words one after another
  std::vector<std::uint32_t> start;  // where each word begins in text; one more at the end
  std::vector<float> count;          // weighted count of each word
  std::vector<Pair> pairs;           // by first, then second; each once
  struct Triple {
    std::uint32_t first;  // a word, or the word count for a sentence start
    std::uint32_t second;
    std::uint32_t third;
    float count;
  };
  std::vector<Triple> triples;  // by first, second, third; each once

  std::size_t size() const { return count.size(); }
  std::u16string_view Word(std::size_t i) const {
    return std::u16string_view(text).substr(start[i], start[i + 1] - start[i]);
  }
};

// How people spell the symbols, and the decoder's settings.
struct SpellingTable {
  struct Spelling {
    Symbol symbol;
    std::string letters;  // 0-3 of a-z
    float cost;           // nats
  };
  struct SymbolPair {
    Symbol before;  // WordStartSymbol at the start of a word
    Symbol symbol;
    float cost;
  };
  // A whole word as people typed it: its letters (a-z) in typedLetters and
  // its Sinhala in typedText.
  struct TypedWord {
    std::uint32_t lettersStart, lettersLength;
    std::uint32_t wordStart, wordLength;
    float count;
  };
  std::vector<std::pair<std::string, double>> params;
  std::vector<Spelling> spellings;  // by symbol, then letters
  std::vector<SymbolPair> symbolPairs;
  std::vector<TypedWord> typedWords;  // by letters, then word
  std::string typedLetters;
  std::u16string typedText;

  std::string_view Letters(const TypedWord& t) const {
    return std::string_view(typedLetters).substr(t.lettersStart, t.lettersLength);
  }
  std::u16string_view Word(const TypedWord& t) const {
    return std::u16string_view(typedText).substr(t.wordStart, t.wordLength);
  }

  // The parameter's value, or fallback when the file has none by that name.
  double Param(std::string_view name, double fallback) const;
};

inline constexpr Symbol WordStartSymbol = 0xFFFF;

// Both throw FileError naming the file ("File not found: everyday-words.bin",
// "Damaged file (...): everyday-words.bin").
WordList ReadWordsFile(const Text& folder, const Text& name);
SpellingTable ReadSpellingFile(const Text& folder, const Text& name);

}  // namespace tivolen::everyday
