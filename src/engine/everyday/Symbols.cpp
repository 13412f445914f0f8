#include "engine/everyday/Symbols.h"

namespace tivolen::everyday {

void AppendSymbols(std::u16string_view word, std::vector<Symbol>& out) {
  const std::size_t first = out.size();
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t c = word[i];
    Symbol s = c == Joiner ? JoinerSymbol : static_cast<Symbol>(c - 0x0D80);
    if (IsSinhalaConsonant(c) && i >= 2 && word[i - 1] == Virama && word[i - 2] == c)
      s |= GeminateMark;
    out.push_back(s);
    if (IsSinhalaConsonant(c) && !(i + 1 < word.size() && IsDependentSign(word[i + 1])))
      out.push_back(InherentSymbol);
  }
  if (out.size() > first) out.back() |= FinalMark;
}

}  // namespace tivolen::everyday
