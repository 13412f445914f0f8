// tivolen-cli type: romanized text from standard input, typed key by key on a
// US keyboard into a simulated window with the real keyboard hook in Sinhala
// mode; prints what the window shows.
#include <iostream>
#include <string>

#include "harness/Typist.h"
#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"
#include "tivolen-cli/UserData.h"

namespace tivolen::cli {
namespace {

// LF, CR LF and a lone CR are each one line end, written as LF.
std::string WithLfLineEnds(const std::string& input) {
  std::string out;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] != '\r') {
      out += input[i];
    } else if (i + 1 >= input.size() || input[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
}

// Code points of the text.
std::u32string Characters(const Text& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                    (static_cast<char32_t>(text[i + 1]) - 0xDC00));
      ++i;
      continue;
    }
    out.push_back(unit);
  }
  return out;
}

int RunType(const std::vector<std::string>& args) {
  std::vector<ExtraOption> extra = SpellingOptions();
  extra.push_back({"--clipboard", false});
  extra.push_back(UserDataOption);
  const Options options = ParseOptions(args, extra);
  RequirePositional(options, 0, "no arguments (the text comes on standard input)");
  const bool everyday = WantsEveryday(options);
  if (!LoadLanguage(options) || !LoadSmileyList(options)) return 1;
  std::shared_ptr<const WordDecoder> decoder;
  if (everyday && !(decoder = LoadEveryday(options))) return 1;
  // What is learned there is used, and nothing written.
  const std::unique_ptr<UserData> userData = OpenUserData(options);

  std::string input = WithLfLineEnds(ReadAll(std::cin));
  // The line end that ends the input (as echo writes it) is not typed; line
  // ends inside it are Enter.
  if (!input.empty() && input.back() == '\n') input.pop_back();
  const std::u32string characters = Characters(Utf8ToText(input));

  sim::Typist typist(
      sim::TypistOptions{static_cast<std::uint8_t>(options.extra.count("--clipboard") != 0 ? 2 : 1),
                         decoder, false, userData ? userData->Memory() : nullptr});
  typist.Type(characters);
  PrintResult(typist.WindowText(), options, std::cout);
  return 0;
}

}  // namespace

TIVOLEN_CLI_COMMAND(type,
                    "[-l FILE] [--smileys FILE] [--spelling exact|everyday] [--model FOLDER] "
                    "[--user-data FOLDER] [--clipboard] [--codepoints] < TEXT",
                    "types romanized TEXT on a US keyboard with the keyboard hook in Sinhala mode "
                    "(exact keys of the language file, or everyday spelling where each word "
                    "takes its first candidate, after what was learned in --user-data FOLDER, "
                    "which stays unwritten; key route, or --clipboard) and prints the "
                    "window's text",
                    RunType);

}  // namespace tivolen::cli
