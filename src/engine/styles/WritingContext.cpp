#include "engine/styles/WritingContext.h"

namespace tivolen {

namespace {

// The decoder reads no further back than this.
constexpr std::size_t SentenceWords = 4;

}  // namespace

void WritingContext::Keep(const Text& word) {
  if (word.empty()) return;
  if (sentence.size() == SentenceWords) sentence.erase(sentence.begin());
  sentence.push_back(word);
}

void WritingContext::Keep(const Text& word, std::u16string_view letters,
                          const std::vector<Text>& offered) {
  memory->Learn(word, letters, offered, true, PreviousWord());
  Keep(word);
}

}  // namespace tivolen
