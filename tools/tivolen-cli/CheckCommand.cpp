// tivolen-cli check: the defects of a language file, with their lines.
#include <iostream>

#include "engine/Global.h"
#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"
#include "tivolen-cli/LanguageCheck.h"

namespace tivolen::cli {
namespace {

int RunCheck(const std::vector<std::string>& args) {
  const Options options = ParseOptions(args);
  RequirePositional(options, 0, "no arguments");
  const std::vector<Finding> findings = CheckLanguageFile(Utf8ToText(options.languageFile));
  for (const Finding& finding : findings) {
    std::cout << options.languageFile;
    if (finding.line != 0) std::cout << ':' << finding.line;
    std::cout << ": " << finding.message << '\n';
  }
  if (!findings.empty()) {
    std::cout << options.languageFile << ": " << findings.size()
              << (findings.size() == 1 ? " defect\n" : " defects\n");
    return 1;
  }
  const std::size_t keys = SinhalaTable.size();
  std::cout << options.languageFile << ": no defects (" << keys << (keys == 1 ? " key" : " keys")
            << ", each of which can be typed)\n";
  return 0;
}

}  // namespace

TIVOLEN_CLI_COMMAND(check, "[-l FILE]",
                    "reports the defects of a language file (duplicate keys, keys that cannot be "
                    "typed, outputs that need the clipboard, bad numbers, exclusions that name "
                    "nothing, lines never read, and every limit for which the program refuses "
                    "the file); exit status 1 when it finds one",
                    RunCheck);

}  // namespace tivolen::cli
