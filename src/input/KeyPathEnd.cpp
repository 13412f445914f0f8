#include "input/KeyPathEnd.h"

#include "input/KeyPathLock.h"
#include "input/KeyboardHook.h"
#include "input/output/ClipboardKeeper.h"

namespace tivolen {

void EndKeyPath(const std::function<void(const std::function<bool()>& busy)>& serveWhile) {
  RemoveHook();
  // A paste still out, output behind it, or the user's clipboard content
  // still waiting to go back: the content would leave with the program.
  serveWhile([] {
    const KeyPathLock lock;
    return keeper::Busy() || keeper::OutputWaiting();
  });
  // A release still held would leave its key down in the foreground program.
  RunOnHookThread(keeper::SendHeldKeys);
  keeper::GiveBackBeforeExit();
}

}  // namespace tivolen
