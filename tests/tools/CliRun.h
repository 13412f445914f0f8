// tivolen-cli run as a process, for the tests of the tool and of the language file.
#pragma once

#include <filesystem>
#include <string>

namespace tivolen::test {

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
