// tivolen-cli suggest PREFIX: the completion list the helper window shows.
#include <iostream>

#include "engine/Suggestions.h"
#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"

namespace tivolen::cli {
namespace {

int RunSuggest(const std::vector<std::string>& args) {
  const Options options = ParseOptions(args);
  RequirePositional(options, 1, "one PREFIX");
  // The smiley list plays no part in the list, but a --smileys file must
  // exist here as for every other command.
  if (!LoadLanguage(options) || !LoadSmileyList(options)) return 1;
  PrintResult(BuildSuggestions(Utf8ToText(options.positional[0])), options, std::cout);
  return 0;
}

}  // namespace

TIVOLEN_CLI_COMMAND(suggest, "PREFIX [-l FILE] [--smileys FILE] [--codepoints]",
                    "prints the completion list for PREFIX (keys longer than it)", RunSuggest);

}  // namespace tivolen::cli
