// Makes the program's own folder the working folder at start-up.
#pragma once

namespace tivolen {

// The program opens its data files by bare name ("code.txt", "si", ...);
// Windows starts it from a sign-in entry, a shortcut or Task Scheduler in
// any folder, so the names are made to resolve beside tivolen.exe. Leaves the
// working folder as it is when the program's path cannot be found.
void EnterProgramFolder();

}  // namespace tivolen
