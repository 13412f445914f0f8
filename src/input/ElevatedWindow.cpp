#include "input/ElevatedWindow.h"

#include "input/HeldKeys.h"
#include "input/InputState.h"
#include "input/LanguageMode.h"
#include "input/WordBoundary.h"
#include "input/output/ClipboardKeeper.h"

namespace tivolen {

void CheckForegroundWindow(WindowHandle window) {
  Os& os = TheOs();
  const bool above = window != 0 && os.WindowAboveProgram(window);
  const bool wasAbove = UnreachableWindow != 0;
  UnreachableWindow = above ? window : 0;
  if (above == wasAbove) return;
  // Either way keys were, or will be, pressed and released unheard.
  ForgetHeldKeys();
  EndWord();
  if (above) {
    keeper::ForegroundUnreachable();
    os.SetTrayTip(UnreachableTip);
    SetTrayIcon(UnreachablePicture);
  } else {
    keeper::ForegroundReachable();
    SeedCapsLock();
    os.SetTrayTip(Text());
    SetTrayIcon(SinhalaMode == 1 ? Text(u"si") : Text(u"en"));
  }
}

}  // namespace tivolen
