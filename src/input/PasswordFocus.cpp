#include "input/PasswordFocus.h"

#include "engine/Output.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/LanguageMode.h"
#include "input/TypingStyles.h"
#include "input/output/OutputRoutes.h"

namespace tivolen {

namespace {

// Sinhala typed in everyday spelling: elsewhere no word asks.
bool AnswerMatters() {
  return WordStyles.spelling == Spelling::Everyday && SinhalaModeIn(TheOs().ForegroundWindow());
}

bool AutomationSaysPassword(const PasswordFocus& focus, std::uint32_t now) {
  if (focus.askedFocus != focus.focus) return false;
  if (focus.automationPassword) return true;
  return focus.askedAt && now - *focus.askedAt < AutomationWaitMs;
}

void Ask() {
  PasswordFocus& focus = FocusPassword;
  const std::uint32_t asked = focus.askedFocus = focus.focus;
  focus.askedAt = TheOs().TickCount();
  focus.automationPassword = false;
  TheOs().AskFocusIsPassword([asked](bool password) {
    const KeyPathLock lock;
    PasswordFocus& now = FocusPassword;
    if (asked != now.focus) return;  // the focus has moved on since
    now.askedAt.reset();
    now.automationPassword = password;
    if (!password || now.everydayWordFocus != asked) return;
    // Late: a word was typed there as in any field. What it was about to
    // teach goes, and the word being typed goes on in exact keys.
    TypingStyles& styles = WordStyles;
    styles.everyday.ForgetLesson();
    if (!styles.everydayWord) return;
    ApplyEdit(styles.MakePasswordWord());
    FlushErase();  // no key follows it to take the Backspaces along
    ShowWordCandidates();
  });
}

void NewFocus() {
  ++FocusPassword.focus;
  AskAboutFocusIfItMatters();
}

}  // namespace

void NoteFocusedElement(const FocusedElement& element) {
  PasswordFocus& focus = FocusPassword;
  if (focus.element == element) return;
  focus.element = element;
  NewFocus();
}

void FocusUnknown() {
  FocusPassword.element.reset();
  NewFocus();
}

void AskAboutFocusIfItMatters() {
  if (FocusPassword.askedFocus != FocusPassword.focus && AnswerMatters()) Ask();
}

bool WordBeginsInPasswordField() {
  PasswordFocus& focus = FocusPassword;
  focus.editPassword = TheOs().FocusIsPassword();
  // Not asked yet (the answer did not matter when the focus came here):
  // asked now, and this word waits for no answer.
  if (focus.askedFocus != focus.focus) Ask();
  return focus.editPassword || AutomationSaysPassword(focus, TheOs().TickCount());
}

void NoteEverydayWordBegun() { FocusPassword.everydayWordFocus = FocusPassword.focus; }

}  // namespace tivolen
