// Runs the hook watchdog once a second on the user-interface thread.
#pragma once

namespace tivolen {

void StartHookWatchdog();

}  // namespace tivolen
