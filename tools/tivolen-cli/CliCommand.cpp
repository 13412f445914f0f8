#include "tivolen-cli/CliCommand.h"

#include <algorithm>

namespace tivolen::cli {

namespace {
// A function-local list, so registration works whatever order the statics
// of the command files are initialised in.
std::vector<CliCommand>& Registry() {
  static std::vector<CliCommand> commands;
  return commands;
}
}  // namespace

bool RegisterCommand(const CliCommand& command) {
  Registry().push_back(command);
  return true;
}

std::vector<CliCommand> Commands() {
  std::vector<CliCommand> commands = Registry();
  std::sort(commands.begin(), commands.end(),
            [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
  return commands;
}

}  // namespace tivolen::cli
