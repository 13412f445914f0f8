#include "tivolen-cli/CliCommon.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/SmileyGuard.h"
#include "engine/TextFile.h"
#include "engine/TextHelpers.h"

namespace tivolen::cli {

Options ParseOptions(const std::vector<std::string>& args,
                     const std::vector<ExtraOption>& extraOptions) {
  Options options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.positional.push_back(arg);
      continue;
    }
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
      return args[++i];
    };
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-l") {
      options.languageFile = value();
    } else if (arg == "--smileys") {
      options.smileyFile = value();
    } else if (arg == "--codepoints") {
      options.codepoints = true;
    } else {
      bool known = false;
      for (const ExtraOption& extra : extraOptions) {
        if (extra.name != arg) continue;
        options.extra[arg] = extra.takesValue ? value() : std::string();
        known = true;
        break;
      }
      if (!known) throw UsageError("unknown option " + arg);
    }
  }
  return options;
}

void RequirePositional(const Options& options, std::size_t count, std::string_view what) {
  if (options.positional.size() != count)
    throw UsageError("expected " + std::string(what) + ", got " +
                     std::to_string(options.positional.size()) + " argument(s)");
}

std::string CodePoints(const Text& text) { return UnitNames(text); }

void PrintResult(const Text& text, const Options& options, std::ostream& out) {
  out << (options.codepoints ? CodePoints(text) : TextToUtf8(text)) << '\n';
}

std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ReportMessagesOnStandardError() {
  SetMessageBoxHandler([](const Text& text, const Text& caption) {
    std::cerr << TextToUtf8(caption) << ": " << TextToUtf8(text) << '\n';
  });
}

bool LoadLanguage(const Options& options) {
  ReportMessagesOnStandardError();
  try {
    LoadLanguageFile(Utf8ToText(options.languageFile));
    return true;
  } catch (const FileError& error) {
    std::cerr << error.what() << '\n';
    return false;
  }
}

bool LoadSmileyList(const Options& options) {
  try {
    if (options.smileyFile) {
      const Text name = Utf8ToText(*options.smileyFile);
      // A file named on the command line must be there; only the default
      // one falls back to the built-in list.
      if (!FileExists(name)) ReadTextLines(name);  // raises its error text
      LoadSmileysFrom(name);
    } else {
      LoadSmileys();
    }
    return true;
  } catch (const FileError& error) {
    std::cerr << error.what() << '\n';
    return false;
  }
}

}  // namespace tivolen::cli
