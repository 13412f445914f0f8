#include "tivolen-cli/CliCommon.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <system_error>

#include "engine/FileErrorText.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/SmileyGuard.h"
#include "engine/TextFile.h"
#include "engine/TextHelpers.h"
#include "engine/styles/ModelDecoder.h"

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

namespace {

// The absolute folder a file name given on the command line points into.
std::string FolderOf(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  // An empty name is looked for in the working directory.
  const fs::path absolute = fs::absolute(fs::path(file.empty() ? "." : file), error);
  if (error) return file;
  return absolute.parent_path().lexically_normal().string();
}

// "File not found: x.txt", then the folder it was looked for in.
std::string FileErrorReport(const std::string& error, const std::string& file) {
  return ErrorTextNamingFile(error, Utf8ToText(file)) + "\nLooked in: " + FolderOf(file);
}

// Runs load; a FileError from it is reported for file on standard error.
template <typename Load>
bool ReportingFileErrors(const std::string& file, Load&& load) {
  try {
    load();
    return true;
  } catch (const FileError& error) {
    std::cerr << FileErrorReport(error.what(), file) << '\n';
    return false;
  }
}

}  // namespace

std::vector<ExtraOption> SpellingOptions() { return {{"--spelling", true}, {"--model", true}}; }

bool WantsEveryday(const Options& options, bool fallback) {
  const auto spelling = options.extra.find("--spelling");
  if (spelling == options.extra.end()) return fallback;
  if (spelling->second == "everyday") return true;
  if (spelling->second == "exact") return false;
  throw UsageError("--spelling is exact or everyday, not \"" + spelling->second + "\"");
}

std::shared_ptr<const WordDecoder> LoadEveryday(const Options& options) {
  namespace fs = std::filesystem;
  const auto model = options.extra.find("--model");
  const std::string folder = model != options.extra.end()
                                 ? model->second
                                 : fs::path(options.languageFile).parent_path().string();
  std::shared_ptr<const WordDecoder> decoder;
  try {
    decoder = LoadEverydayDecoder(Utf8ToText(folder));
  } catch (const FileError& error) {
    // The model's errors name the file; the folder is the one given.
    std::error_code failed;
    fs::path absolute = fs::absolute(fs::path(folder.empty() ? "." : folder), failed);
    absolute = absolute.lexically_normal();
    if (absolute.filename().empty()) absolute = absolute.parent_path();  // "dir/"
    std::cerr << error.what() << "\nLooked in: " << (failed ? folder : absolute.string()) << '\n';
  }
  return decoder;
}

bool LoadLanguage(const Options& options) {
  ReportMessagesOnStandardError();
  return ReportingFileErrors(options.languageFile,
                             [&] { LoadLanguageFile(Utf8ToText(options.languageFile)); });
}

bool LoadSmileyList(const Options& options) {
  if (!options.smileyFile) {
    return ReportingFileErrors("smileys.txt", [] { LoadSmileys(); });
  }
  return ReportingFileErrors(*options.smileyFile, [&] {
    const Text name = Utf8ToText(*options.smileyFile);
    // A file named on the command line must be there; only the default
    // one falls back to the built-in list.
    if (!FileExists(name)) ReadTextLines(name);  // raises its error text
    LoadSmileysFrom(name);
  });
}

}  // namespace tivolen::cli
