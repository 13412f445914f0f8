#include "input/TypingStyles.h"

#include "engine/Global.h"
#include "engine/styles/ExactStyle.h"
#include "input/InputState.h"
#include "input/WordBoundary.h"

namespace tivolen {

TypingStyle& StyleForLetter() {
  TypingStyles& styles = WordStyles;
  if (!TheExactStyle().InWord() && !styles.everyday.InWord()) {
    styles.everydayWord = styles.spelling == Spelling::Everyday && styles.everyday.Ready();
  }
  return StyleOfWord();
}

TypingStyle& StyleOfWord() {
  if (WordStyles.everydayWord) return WordStyles.everyday;
  return TheExactStyle();
}

void SetSpelling(Spelling spelling) { WordStyles.spelling = spelling; }

void SetCompleteWords(bool on) { WordStyles.everyday.SetCompletions(on); }

void SetEverydayDecoder(std::shared_ptr<const WordDecoder> decoder) {
  if (WordStyles.everydayWord) EndWord(WordEnd::Forgotten);
  WordStyles.everyday.SetDecoder(std::move(decoder));
}

bool HelperShowing() {
  if (HelperWindow == NoHelperWindow) return false;
  Os& os = TheOs();
  return os.HelperWindowExists(HelperWindow) && os.HelperWindowVisible(HelperWindow);
}

void ShowWordCandidates() {
  TypingStyles& styles = WordStyles;
  const bool show = styles.everydayWord && styles.everyday.InWord() && HelperShowing();
  if (!show && !styles.candidatesShown) return;
  CandidateList list;
  if (show) list.words = styles.everyday.Candidates();
  TheOs().ShowCandidates(HelperWindow, list);
  styles.candidatesShown = show;
}

}  // namespace tivolen
