// Hands the memory pages of a process back to the system while it waits in
// the notification area.
#pragma once

#include <windows.h>

namespace tivolen {

// Empties the working set of process; nothing happens for nullptr or when
// the system offers no way to do it.
void TrimWorkingSet(HANDLE process);

}  // namespace tivolen
