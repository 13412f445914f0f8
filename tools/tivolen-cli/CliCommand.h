// The subcommands of tivolen-cli. Each lives in its own .cpp and registers
// itself with one line:
//
//   TIVOLEN_CLI_COMMAND(suggest, "PREFIX [-l FILE] [--codepoints]",
//                       "lists the keys that complete PREFIX", RunSuggest);
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tivolen::cli {

struct CliCommand {
  std::string_view name;
  std::string_view arguments;  // what follows the name in the usage line
  std::string_view summary;
  // Gets the arguments after the command name; returns the exit status.
  int (*run)(const std::vector<std::string>& args);
};

// Adds a command; returns true so that it can initialise a static.
bool RegisterCommand(const CliCommand& command);
// Every registered command, sorted by name.
std::vector<CliCommand> Commands();

}  // namespace tivolen::cli

#define TIVOLEN_CLI_COMMAND(id, arguments, summary, run)      \
  [[maybe_unused]] static const bool tivolenCliCommand_##id = \
      ::tivolen::cli::RegisterCommand(::tivolen::cli::CliCommand{#id, arguments, summary, run})
