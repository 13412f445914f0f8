#include "input/DesktopEvents.h"

#include "input/ElevatedWindow.h"
#include "input/HeldKeys.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/WordBoundary.h"
#include "input/output/ClipboardKeeper.h"

namespace tivolen {

namespace {

// Back from where keys went unheard: the word's window may have changed too.
void Returned() {
  ForgetHeldKeys();
  SeedCapsLock();
  EndWord();
}

}  // namespace

void OnDesktopEvent(DesktopEvent event) {
  // From the hook thread's message loop, between hook calls.
  const KeyPathLock lock;
  try {
    Os& os = TheOs();
    switch (event) {
      case DesktopEvent::SessionLocked:
        SessionLocked = 1;
        ForgetHeldKeys();
        break;
      case DesktopEvent::SessionUnlocked:
        SessionLocked = 0;
        Returned();
        break;
      case DesktopEvent::DesktopSwitched:
        OtherDesktop = os.InputDesktopIsOurs() ? 0 : 1;
        if (OtherDesktop == 1) {
          ForgetHeldKeys();
        } else {
          Returned();
        }
        break;
      case DesktopEvent::ForegroundChanged:
        CheckForegroundWindow(os.ForegroundWindow());
        keeper::FollowForeground();
        break;
    }
  } catch (...) {
    // Called from the message loop: nothing may leave.
  }
}

bool InputOutOfReach() { return SessionLocked == 1 || OtherDesktop == 1 || UnreachableWindow != 0; }

}  // namespace tivolen
