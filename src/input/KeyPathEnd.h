// The keyboard path at the program's end, in the order that loses no key:
// the hooks go first, so that no key waits for a window thread that no
// longer serves pastes; then what was still to be typed may finish; then
// the keys the user pressed that still wait behind output go out, and the
// user's clipboard content goes back if it is not back yet.
#pragma once

#include <functional>

namespace tivolen {

// serveWhile runs the window thread's message loop while its argument says
// there is work, up to a limit of its own. Called on the window thread,
// after its message loop has ended and before any file is written; the
// hook thread may stop once its posted work has run.
void EndKeyPath(const std::function<void(const std::function<bool()>& busy)>& serveWhile);

}  // namespace tivolen
