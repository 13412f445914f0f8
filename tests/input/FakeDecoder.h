// A decoder with a handful of words, standing in for the dictionary in the
// tests of the keyboard path: its answers are written in the test, so the
// tests show what the keyboard path does with them, whatever the real
// model would rank first.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/styles/WordDecoder.h"

namespace tivolen::test {

class FakeDecoder final : public WordDecoder {
 public:
  // Words for letters, after any previous word.
  FakeDecoder& Add(std::u16string letters, std::vector<Text> words) {
    return Add(u"*", std::move(letters), std::move(words));
  }
  // Words for letters after one previous word ("" at a sentence start).
  FakeDecoder& Add(std::u16string previous, std::u16string letters, std::vector<Text> words) {
    words_[{std::move(previous), std::move(letters)}] = std::move(words);
    return *this;
  }

  std::vector<Text> Candidates(std::u16string_view letters, std::u16string_view previousWord,
                               std::size_t limit) const override {
    auto it = words_.find({Text(previousWord), Text(letters)});
    if (it == words_.end()) it = words_.find({u"*", Text(letters)});
    std::vector<Text> words;
    if (it != words_.end()) {
      words = it->second;
    } else {
      // Letters it does not know: one letter of the Sinhala block per Latin
      // letter, so that each prefix of a word shows something of its own.
      Text word;
      for (const char16_t letter : letters) word += static_cast<char16_t>(0x0D85 + letter % 32);
      words.push_back(word);
    }
    words.resize(std::min(words.size(), limit));
    return words;
  }
  std::vector<Text> CandidatesInContext(std::u16string_view letters, const WritingContext& context,
                                        std::size_t limit) const override {
    lastContext = context;
    return Candidates(letters, context.PreviousWord(), limit);
  }

  // Whole words the letters begin, offered when asked for completions.
  FakeDecoder& Complete(std::u16string letters, std::vector<Text> words) {
    completions_[std::move(letters)] = std::move(words);
    return *this;
  }
  Words CandidatesAndCompletions(std::u16string_view letters, const WritingContext& context,
                                 std::size_t limit, std::size_t completionLimit) const override {
    Words words{CandidatesInContext(letters, context, limit), {}};
    const auto it = completions_.find(Text(letters));
    if (it != completions_.end()) words.completions = it->second;
    words.completions.resize(std::min(words.completions.size(), completionLimit));
    return words;
  }
  // The dictionary: every word it lists for some letters.
  bool Knows(std::u16string_view word) const override {
    for (const auto& [key, words] : words_)
      if (std::find(words.begin(), words.end(), word) != words.end()) return true;
    return false;
  }

  // What the keyboard path handed over with the last letters.
  mutable WritingContext lastContext;

 private:
  std::map<std::pair<Text, Text>, std::vector<Text>> words_;
  std::map<Text, std::vector<Text>> completions_;
};

}  // namespace tivolen::test
