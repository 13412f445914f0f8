#include "input/TypingStyles.h"

#include "engine/Global.h"
#include "engine/styles/ExactStyle.h"
#include "input/InputState.h"
#include "input/PasswordFocus.h"
#include "input/WordBoundary.h"
#include "settings/Settings.h"

namespace tivolen {

TypingStyle& StyleForLetter() {
  TypingStyles& styles = WordStyles;
  const bool begins = styles.BetweenWords();
  TypingStyle& style = styles.ForLetter(&WordBeginsInPasswordField);
  if (begins && styles.everydayWord) NoteEverydayWordBegun();
  return style;
}

TypingStyle& StyleOfWord() { return WordStyles.OfWord(); }

void SetSpelling(Spelling spelling) {
  WordStyles.spelling = spelling;
  AskAboutFocusIfItMatters();
}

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

namespace {

// A helper window in place of a hidden one (the splash kept for later, or
// none when Sinhala mode came without the toggle key).
void OpenHelperWindow() {
  Os& os = TheOs();
  const HelperWindowId replaced = HelperWindow;
  HelperWindow = os.CreateHelperWindow();
  if (replaced != NoHelperWindow) os.DestroyHelperWindow(replaced);
}

}  // namespace

void ShowWordCandidates() {
  TypingStyles& styles = WordStyles;
  const bool wanted = styles.WantsList();
  if (wanted && SinhalaMode == 1 && SettingsRecord.ShowHelper == 1 && !HelperShowing())
    OpenHelperWindow();
  const bool show = wanted && HelperShowing();
  if (!show && !styles.candidatesShown) return;
  CandidateList list;
  if (show) list.words = styles.everyday.Candidates();
  TheOs().ShowCandidates(HelperWindow, list);
  styles.candidatesShown = show;
}

}  // namespace tivolen
