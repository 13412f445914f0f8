#include "input/WordBoundary.h"

#include "engine/Global.h"

#include "input/HookWatchdog.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/OutputRoutes.h"

namespace tivolen {

void EndWord() {
  FlushErase();
  InputBuffer.clear();
  EmittedLength = 0;
  TypedWord.clear();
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
  // A mouse event proves the mouse hook is still installed.
  NoteMouseHookCalled();
  if (buttonDown) EndWord();
}

}  // namespace tivolen
