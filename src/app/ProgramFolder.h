// The folder tivolen.exe lives in: where it reads its language file, smileys
// and pictures, whatever working folder it was started in.
#pragma once

#include "engine/Global.h"

namespace tivolen {

// The folder part of a file's full path, as a folder the system accepts as a
// working folder: "C:\a\b.exe" gives "C:\a", "C:\b.exe" gives "C:\" (a bare
// "C:" would mean the drive's current folder). Empty when the path has no
// folder part.
Text FolderOfFile(const Text& path);

}  // namespace tivolen
