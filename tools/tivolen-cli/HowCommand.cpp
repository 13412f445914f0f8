// tivolen-cli how: the shortest letters that make the program type a text.
#include <iostream>
#include <string>

#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"
#include "tivolen-cli/KeySearch.h"

namespace tivolen::cli {
namespace {

// One text per line of standard input; one answer per line of standard
// output: the text, a tab, and the letters or "!" and the reason.
int RunBatch(const Options& options, KeySearch& search) {
  std::string line;
  std::size_t lines = 0;
  std::size_t typeable = 0;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const HowResult result = search.HowToType(Utf8ToText(line));
    ++lines;
    typeable += result.found ? 1 : 0;
    std::cout << line << '\t' << (result.found ? result.keys : "!" + result.problem) << '\n';
  }
  if (options.extra.count("--stats") != 0) {
    std::cerr << lines << " lines, " << typeable << " typeable; " << search.StatesVisited()
              << " search states, " << search.Keystrokes() << " keystrokes typed\n";
  }
  return typeable == lines ? 0 : 1;
}

int RunHow(const std::vector<std::string>& args) {
  const Options options = ParseOptions(args, {{"--batch", false}, {"--stats", false}});
  const bool batch = options.extra.count("--batch") != 0;
  RequirePositional(options, batch ? 0 : 1, batch ? "no TEXT with --batch" : "one TEXT");
  if (!LoadLanguage(options) || !LoadSmileyList(options)) return 1;
  KeySearch search;
  if (batch) return RunBatch(options, search);
  const HowResult result = search.HowToType(Utf8ToText(options.positional[0]));
  if (!result.found) {
    std::cerr << result.problem << '\n';
    return 1;
  }
  std::cout << result.keys << '\n';
  return 0;
}

}  // namespace

TIVOLEN_CLI_COMMAND(how, "TEXT [-l FILE] [--smileys FILE] | --batch [--stats] < LINES",
                    "prints the shortest letters (a space between words) that make the program "
                    "type TEXT, or which part of it cannot be typed; --batch answers each line "
                    "of standard input with the line, a tab and the letters (or ! and why)",
                    RunHow);

}  // namespace tivolen::cli
