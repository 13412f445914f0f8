#include "input/WordBoundary.h"

#include "engine/Global.h"
#include "engine/styles/WordEnding.h"

#include "input/HookWatchdog.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/output/OutputRoutes.h"

namespace tivolen {

void EndWord(WordEnd how) {
  // Erasing that waits for the rest of its edit goes out now.
  FlushErase();
  WordStyles.EndWord(how);
  TypedWord.clear();
  ++WordNumber;
  try {
    ShowWordCandidates();
  } catch (...) {
    // The list goes with the next word; ending the word must not fail.
    WordStyles.candidatesShown = false;
  }
}

bool EndsWord(const KeyEvent& event, std::uint32_t eventKey, bool modifier, bool toggleEvent) {
  if ((event.flags & LlkhfUp) != 0 || modifier || toggleEvent || eventKey == VkCapital) {
    return false;
  }
  const bool letter = eventKey >= VkA && eventKey <= VkZ;
  const bool transliterated = letter && event.flags == 0 && CtrlAltDown == 0 && SinhalaMode == 1;
  return !transliterated;
}

WordEnd HowKeyEndsWord(const KeyEvent& event, std::uint32_t eventKey, const Text& keyText) {
  if (SinhalaMode != 1 || CtrlAltDown != 0 || event.flags != 0) return WordEnd::Forgotten;
  if (eventKey == VkSpace || eventKey == VkReturn) return WordEnd::Kept;
  if (keyText.size() != 1) return WordEnd::Forgotten;
  return HowCharacterEndsWord(keyText[0]);
}

// Called for every click on the desktop: nothing but the reset.
void MouseHookProc(bool buttonDown) {
  const KeyPathLock lock;
  // A mouse event proves the mouse hook is still installed.
  NoteMouseHookCalled();
  if (buttonDown) EndWord();
}

}  // namespace tivolen
