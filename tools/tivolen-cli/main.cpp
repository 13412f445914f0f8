// tivolen-cli: the engine on the command line. Dispatches to the registered
// subcommands.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: tivolen-cli COMMAND [ARGUMENTS]\n\n"
         "Reads code.txt in the current directory unless -l FILE names another\n"
         "language file; --codepoints prints U+XXXX units instead of UTF-8.\n\n"
         "commands:\n";
  for (const auto& command : tivolen::cli::Commands())
    out << "  " << command.name << ' ' << command.arguments << "\n      " << command.summary
        << '\n';
}

bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "-h" || arg == "--help") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    PrintUsage(args.empty() ? std::cerr : std::cout);
    return args.empty() ? 2 : 0;
  }
  for (const auto& command : tivolen::cli::Commands()) {
    if (command.name != args[0]) continue;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (WantsHelp(rest)) {
      std::cout << "usage: tivolen-cli " << command.name << ' ' << command.arguments << "\n  "
                << command.summary << '\n';
      return 0;
    }
    try {
      const int status = command.run(rest);
      std::cout.flush();
      return status;
    } catch (const tivolen::cli::UsageError& error) {
      std::cerr << "tivolen-cli " << command.name << ": " << error.what() << "\nusage: tivolen-cli "
                << command.name << ' ' << command.arguments << '\n';
      return 2;
    } catch (const std::exception& error) {
      std::cerr << "tivolen-cli " << command.name << ": " << error.what() << '\n';
      return 1;
    }
  }
  std::cerr << "tivolen-cli: unknown command \"" << args[0] << "\"\n\n";
  PrintUsage(std::cerr);
  return 2;
}
