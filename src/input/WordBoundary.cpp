#include "input/WordBoundary.h"

#include "engine/Global.h"

#include "input/HookWatchdog.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"

namespace tivolen {

void EndWord() {
  InputBuffer.clear();
  EmittedLength = 0;
  ++WordNumber;
}

bool EndsWord(const KeyEvent& event, std::uint32_t eventKey, bool modifier, bool toggleEvent) {
  if ((event.flags & LlkhfUp) != 0 || modifier || toggleEvent || eventKey == VkCapital) {
    return false;
  }
  const bool letter = eventKey >= VkA && eventKey <= VkZ;
  const bool transliterated = letter && event.flags == 0 && CtrlAltDown == 0 && SinhalaMode == 1;
  return !transliterated;
}

// Called for every click on the desktop: nothing but the reset.
void MouseHookProc(bool buttonDown) {
  const KeyPathLock lock;
  // A mouse event proves the hooks are still installed.
  NoteHookCalled();
  if (buttonDown) EndWord();
}

}  // namespace tivolen
