#include "input/PasswordFocus.h"

#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/TypingStyles.h"

namespace tivolen {

namespace {

bool AutomationSaysPassword(const PasswordFocus& focus, std::uint32_t now) {
  if (focus.automationPassword) return true;
  return focus.askedAt && now - *focus.askedAt < AutomationWaitMs;
}

void Answered(std::uint32_t question, bool password) {
  PasswordFocus& focus = FocusPassword;
  if (question != focus.question) return;  // the focus has moved on since
  focus.askedAt.reset();
  focus.automationPassword = password;
  // The word being typed may have started before the answer.
  if (!WordStyles.everydayWord) return;
  const bool was = WordStyles.password;
  UpdatePasswordState();
  if (WordStyles.password != was) ShowWordCandidates();
}

}  // namespace

void AskWhetherFocusIsPassword() {
  PasswordFocus& focus = FocusPassword;
  const std::uint32_t question = ++focus.question;
  focus.askedAt = TheOs().TickCount();
  focus.automationPassword = false;
  TheOs().AskFocusIsPassword([question](bool password) {
    const KeyPathLock lock;
    Answered(question, password);
  });
}

void UpdatePasswordState() {
  TypingStyles& styles = WordStyles;
  const PasswordFocus& focus = FocusPassword;
  styles.password = styles.everydayWord &&
                    (focus.editPassword || AutomationSaysPassword(focus, TheOs().TickCount()));
  // What is typed into a password field is not the writer's to learn from.
  styles.everyday.SetLearningHere(!styles.password);
}

}  // namespace tivolen
