#include "engine/styles/WritingContext.h"

namespace tivolen {

namespace {

// The decoder reads no further back than this.
constexpr std::size_t SentenceWords = 4;
// Picks remembered, the oldest forgotten first.
constexpr std::size_t PicksKept = 256;

Text Small(std::u16string_view letters) {
  Text out(letters);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

}  // namespace

void WritingContext::Keep(const Text& word, const std::vector<Text>& offered) {
  if (word.empty()) return;
  habits.Learn(word, offered);
  if (sentence.size() == SentenceWords) sentence.erase(sentence.begin());
  sentence.push_back(word);
}

void WritingContext::Keep(const Text& word, std::u16string_view letters,
                          const std::vector<Text>& offered) {
  Keep(word, offered);
  if (word.empty() || letters.empty() || offered.empty() || word == offered.front()) return;
  const Text small = Small(letters);
  std::erase_if(picks, [&](const Pick& p) { return p.letters == small; });
  if (picks.size() == PicksKept) picks.erase(picks.begin());
  picks.push_back({small, word});
}

const Text* WritingContext::Picked(std::u16string_view letters) const {
  const Text small = Small(letters);
  for (auto it = picks.rbegin(); it != picks.rend(); ++it)
    if (it->letters == small) return &it->word;
  return nullptr;
}

}  // namespace tivolen
