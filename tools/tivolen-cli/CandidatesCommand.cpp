// tivolen-cli candidates: the candidate lists of words typed in everyday
// spelling, as the helper window lists them.
#include <iostream>
#include <sstream>
#include <string>

#include "harness/Typist.h"
#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"
#include "tivolen-cli/UserData.h"

namespace tivolen::cli {
namespace {

bool IsLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int RunCandidates(const std::vector<std::string>& args) {
  std::vector<ExtraOption> extra = SpellingOptions();
  extra.push_back(UserDataOption);
  const Options options = ParseOptions(args, extra);
  RequirePositional(options, 0, "no arguments (the words come on standard input)");
  if (!WantsEveryday(options, true)) {
    throw UsageError("the exact keys offer no candidates; use --spelling everyday");
  }
  if (!LoadLanguage(options) || !LoadSmileyList(options)) return 1;
  const std::shared_ptr<const WordDecoder> decoder = LoadEveryday(options);
  if (!decoder) return 1;
  // What is learned there is used, and nothing written.
  const std::unique_ptr<UserData> userData = OpenUserData(options);

  int status = 0;
  std::istringstream input(ReadAll(std::cin));
  std::string word;
  for (int line = 1; std::getline(input, word); ++line) {
    if (!word.empty() && word.back() == '\r') word.pop_back();
    std::string letters;
    bool onlyLetters = true;
    for (const char c : word) {
      if (c == ' ' || c == '\t') continue;
      onlyLetters = onlyLetters && IsLatinLetter(c);
      letters += c;
    }
    // Every line gets its line, so that the output stays beside the input.
    if (!onlyLetters) {
      std::cerr << "line " << line << ": a word is Latin letters only\n";
      std::cout << '\n';
      status = 1;
      continue;
    }
    // A fresh window for each word: a sentence starts with it.
    sim::Typist typist(
        sim::TypistOptions{1, decoder, true, userData ? userData->Memory() : nullptr});
    typist.Type(std::u32string(letters.begin(), letters.end()));
    std::string out;
    for (const Text& candidate : typist.HelperCandidates()) {
      if (!out.empty()) out += '\t';
      out += options.codepoints ? CodePoints(candidate) : TextToUtf8(candidate);
    }
    std::cout << out << '\n';
  }
  return status;
}

}  // namespace

TIVOLEN_CLI_COMMAND(candidates,
                    "[--spelling everyday] [--model FOLDER] [--user-data FOLDER] [-l FILE] "
                    "[--smileys FILE] [--codepoints] < WORDS",
                    "reads one word a line in everyday spelling and prints, for each, the "
                    "candidates the helper window lists, best first, separated by Tabs, after "
                    "what was learned in --user-data FOLDER (which stays unwritten)",
                    RunCandidates);

}  // namespace tivolen::cli
