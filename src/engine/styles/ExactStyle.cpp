#include "engine/styles/ExactStyle.h"

#include "engine/Global.h"
#include "engine/Transliterate.h"

namespace tivolen {

WordEdit ExactStyle::AddLetter(const Text& letter) {
  InputBuffer += letter;
  return TransliterateStep();
}

const std::vector<Text>& ExactStyle::Candidates() const {
  static const std::vector<Text> none;
  return none;
}

bool ExactStyle::InWord() const { return !InputBuffer.empty(); }

void ExactStyle::EndWord(WordEnd) {
  InputBuffer.clear();
  EmittedLength = 0;
}

ExactStyle& TheExactStyle() {
  static ExactStyle style;
  return style;
}

}  // namespace tivolen
