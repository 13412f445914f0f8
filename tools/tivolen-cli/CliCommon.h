// What every tivolen-cli subcommand shares: option parsing, UTF-8 <-> UTF-16,
// loading the language and smiley files with their errors reported, and
// printing results as text or code points.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/styles/WordDecoder.h"

namespace tivolen::cli {

// A command line that makes no sense; main prints it with the usage and exits with 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An option that a single command adds to the common ones.
struct ExtraOption {
  std::string name;  // "--width"
  bool takesValue = false;
};

struct Options {
  std::string languageFile = "code.txt";     // -l FILE
  std::optional<std::string> smileyFile;     // --smileys FILE
  bool codepoints = false;                   // --codepoints
  std::vector<std::string> positional;       // everything else, in order ("--" ends options)
  std::map<std::string, std::string> extra;  // the command's own options given ("" for flags)
};

// Parses -l FILE, --smileys FILE, --codepoints and the extra options; any
// other argument starting with "-" is a UsageError.
Options ParseOptions(const std::vector<std::string>& args,
                     const std::vector<ExtraOption>& extraOptions = {});
// Throws a UsageError unless exactly `count` positional arguments were given.
void RequirePositional(const Options& options, std::size_t count, std::string_view what);

using tivolen::TextToUtf8;
using tivolen::Utf8ToText;
// "U+0D9A U+0DCA": every UTF-16 unit, separated by spaces.
std::string CodePoints(const Text& text);

// Prints text as UTF-8, or as code points with --codepoints, and a line end.
void PrintResult(const Text& text, const Options& options, std::ostream& out);
// Everything left on the stream, as raw bytes.
std::string ReadAll(std::istream& in);

// Message boxes (duplicate keys) go to standard error as "Caption: text".
void ReportMessagesOnStandardError();
// Loads the language file (reporting duplicates on standard error); on
// failure prints there the error naming the file as given and, on a line of
// its own, the absolute folder it was looked for in, and returns false.
bool LoadLanguage(const Options& options);
// Loads --smileys FILE (which must exist), else smileys.txt in the working
// directory, else the built-in list; on failure as LoadLanguage.
bool LoadSmileyList(const Options& options);

// The options of the commands that type in a spelling: --spelling exact or
// everyday, and --model FOLDER, where the everyday model's files are (the
// language file's folder without it).
std::vector<ExtraOption> SpellingOptions();
// Whether --spelling (or, without it, `fallback`) is everyday; any other
// value than exact or everyday is a UsageError.
bool WantsEveryday(const Options& options, bool fallback = false);
// Loads the everyday model's decoder; on failure prints the error naming
// the file and its folder on standard error and returns nullptr.
std::shared_ptr<const WordDecoder> LoadEveryday(const Options& options);

}  // namespace tivolen::cli
