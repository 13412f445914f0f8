#include "engine/styles/WordStyles.h"

#include <algorithm>

namespace tivolen {

namespace {

// first, then second, as one edit.
WordEdit Then(WordEdit first, const WordEdit& second) {
  const auto erase = static_cast<std::size_t>(std::max(second.erase, 0));
  const std::size_t taken = std::min(erase, first.text.size());
  first.text.erase(first.text.size() - taken);
  first.erase += static_cast<std::int32_t>(erase - taken);
  first.text += second.text;
  return first;
}

}  // namespace

WordEdit TypingStyles::MakePasswordWord() {
  password = true;
  if (!everydayWord) return {};
  const Text letters = everyday.Letters();
  WordEdit edit{static_cast<std::int32_t>(everyday.Shown().size()), Text()};
  // Forgotten: the word teaches nothing.
  everyday.EndWord(WordEnd::Forgotten);
  everydayWord = false;
  ExactStyle& exact = TheExactStyle();
  exact.EndWord(WordEnd::Forgotten);
  // Each key typed one unit (A to Z).
  for (const char16_t letter : letters) edit = Then(edit, exact.AddLetter(Text(1, letter)));
  return edit;
}

}  // namespace tivolen
