// Shared pieces of the language tests: the shipped language file loaded as
// the program loads it, and tivolen-cli run as a process.
#pragma once

#include "engine/Global.h"
#include "tools/CliRun.h"

namespace tivolen::test {

// data/code.txt into the engine's globals (after a reset), with the
// built-in smiley list; a duplicate-key message box fails the test.
void LoadShippedLanguageFile();
// A language file into the engine's globals (after a reset), with the
// smiley list from smileysFile, or the built-in one when that is empty.
void LoadLanguage(const Text& path, const Text& smileysFile = Text());

}  // namespace tivolen::test
