// Shared pieces of the language tests: the shipped language file loaded as
// the program loads it, and tivolen-cli run as a process.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Global.h"

namespace tivolen::test {

// data/code.txt into the engine's globals (after a reset), with the
// built-in smiley list; a duplicate-key message box fails the test.
void LoadShippedLanguageFile();
// A language file into the engine's globals (after a reset), with the
// smiley list from smileysFile, or the built-in one when that is empty.
void LoadLanguage(const Text& path, const Text& smileysFile = Text());

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs tivolen-cli in folder with the arguments (already shell-quoted) and
// the given standard input.
CliRun RunCli(const std::filesystem::path& folder, const std::string& arguments,
              const std::string& input = "");

}  // namespace tivolen::test
