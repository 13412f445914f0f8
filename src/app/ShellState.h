// The shared state of the application shell. Everything runs on the
// user-interface thread.
#pragma once

#include <windows.h>

namespace tivolen {

class MainForm;

// The program's own process, opened with all access by FormCreate; only
// TrimWorkingSet uses it. nullptr when OpenProcess failed.
extern HANDLE OwnProcessHandle;
// The main window, from its creation until the program ends.
extern MainForm* Form1;

}  // namespace tivolen
