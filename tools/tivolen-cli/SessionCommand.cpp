// tivolen-cli session: a simulated writer types lines of everyday spelling
// through the real keyboard hook and the everyday style, knowing the words
// meant, picking from the list where the first candidate is wrong and
// retyping with exact keys where the list lacks the word; what the writer
// taught is kept in --user-data FOLDER as the program keeps it at exit.
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Typist.h"
#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"
#include "tivolen-cli/KeySearch.h"
#include "tivolen-cli/UserData.h"

namespace tivolen::cli {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

std::u32string Keys(const std::string& utf8) {
  std::u32string out;
  for (const char c : utf8) out.push_back(static_cast<unsigned char>(c));
  return out;
}

struct Counts {
  std::size_t words = 0;
  std::size_t first = 0;
  std::size_t picked = 0;
  std::size_t retyped = 0;
  std::size_t keys = 0;
  std::size_t plainKeys = 0;
};

// The exact keys of a word, as `how` gives them; searched once a word.
class ExactKeys {
 public:
  const HowResult& Of(const Text& word) {
    auto it = known_.find(word);
    if (it == known_.end()) it = known_.emplace(word, search_.FindWord(word)).first;
    return it->second;
  }

 private:
  KeySearch search_;
  std::map<Text, HowResult> known_;
};

class Writer {
 public:
  Writer(std::shared_ptr<const WordDecoder> decoder, std::shared_ptr<WriterMemory> memory,
         bool completions, bool outcomes)
      : decoder_(std::move(decoder)),
        memory_(std::move(memory)),
        completions_(completions),
        outcomes_(outcomes) {}

  // One line: the letters of each word, and the word meant.
  void TypeLine(const std::vector<std::string>& letters, const std::vector<Text>& meant,
                Counts& counts) {
    sim::Typist typist(sim::TypistOptions{1, decoder_, true, memory_, completions_});
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const char32_t end = i + 1 == letters.size() ? U'\n' : U' ';
      const std::size_t before = typist.WindowText().size();
      ++counts.words;
      counts.plainKeys += letters[i].size() + 1;
      // With completions, letter by letter: the word may stand in the text,
      // or the list may offer it (a reading or a whole word), before its
      // last letter. Without, the writer types the whole word first.
      std::size_t at = 0;
      bool stands = false;
      const std::u32string keys = Keys(letters[i]);
      for (std::size_t k = 0; k < keys.size(); ++k) {
        Press(typist, std::u32string(1, keys[k]), counts);
        if (!completions_ && k + 1 < keys.size()) continue;
        stands = typist.WindowText().substr(before) == meant[i];
        at = stands ? 0 : Place(typist, meant[i]);
        if (stands || at != 0) break;
      }
      if (stands) {
        ++counts.first;
        Outcome("first");
      } else if (at != 0) {
        Press(typist, std::u32string(1, static_cast<char32_t>(U'0' + at)), counts);
        ++counts.picked;
        Outcome("picked");
      } else {
        ++counts.retyped;
        Outcome("retyped");
        Press(typist, std::u32string(letters[i].size(), U'\b'), counts);
        const HowResult& exact = exact_.Of(meant[i]);
        Press(typist, Keys(exact.found ? exact.keys : letters[i]), counts);
        const std::size_t place = Place(typist, meant[i]);
        if (place > 1)
          Press(typist, std::u32string(1, static_cast<char32_t>(U'0' + place)), counts);
      }
      Press(typist, std::u32string(1, end), counts);
    }
    typist.Settle();
  }

  // A line typed as it stands, nothing picked and nothing counted: its
  // words are not in plain_keys either.
  void TypeAsItStands(const std::string& line) {
    Counts uncounted;
    sim::Typist typist(sim::TypistOptions{1, decoder_, true, memory_, completions_});
    std::u32string keys;
    for (const char c : line)
      if (c != '\t' && static_cast<unsigned char>(c) < 0x80)
        keys.push_back(static_cast<char32_t>(c));
    keys.push_back(U'\n');
    Press(typist, keys, uncounted);
    typist.Settle();
  }

 private:
  static void Press(sim::Typist& typist, const std::u32string& keys, Counts& counts) {
    for (const char32_t key : keys) {
      try {
        typist.Type(key);
        ++counts.keys;
      } catch (const std::invalid_argument&) {
        // No key types it: the writer leaves it out.
      }
    }
  }

  // How each counted word went, a line a word in the order typed, for
  // figures on some of the words (those taught before, say).
  void Outcome(const char* how) const {
    if (outcomes_) std::cout << how << '\n';
  }

  // The word's number in the helper's list (1-9), or 0.
  static std::size_t Place(const sim::Typist& typist, const Text& word) {
    const std::vector<Text> list = typist.HelperCandidates();
    for (std::size_t i = 0; i < list.size() && i < 9; ++i)
      if (list[i] == word) return i + 1;
    return 0;
  }

  std::shared_ptr<const WordDecoder> decoder_;
  std::shared_ptr<WriterMemory> memory_;
  bool completions_;
  bool outcomes_;
  ExactKeys exact_;
};

int RunSession(const std::vector<std::string>& args) {
  std::vector<ExtraOption> extra = SpellingOptions();
  extra.push_back(UserDataOption);
  extra.push_back({"--no-completions", false});
  extra.push_back({"--outcomes", false});
  const Options options = ParseOptions(args, extra);
  RequirePositional(options, 0, "no arguments (the lines come on standard input)");
  if (!WantsEveryday(options, false)) throw UsageError("session types --spelling everyday");
  if (!LoadLanguage(options) || !LoadSmileyList(options)) return 1;
  const std::shared_ptr<const WordDecoder> decoder = LoadEveryday(options);
  if (!decoder) return 1;
  const std::unique_ptr<UserData> userData = OpenUserData(options);
  Writer writer(decoder, userData ? userData->Memory() : std::make_shared<WriterMemory>(),
                options.extra.count("--no-completions") == 0,
                options.extra.count("--outcomes") != 0);

  Counts counts;
  std::istringstream input(ReadAll(std::cin));
  for (std::string line; std::getline(input, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    const std::vector<std::string> letters = Words(line.substr(0, tab));
    if (letters.empty()) continue;
    std::vector<Text> meant;
    if (tab != std::string::npos)
      for (const std::string& word : Words(line.substr(tab + 1))) meant.push_back(Utf8ToText(word));
    if (meant.size() == letters.size()) {
      writer.TypeLine(letters, meant, counts);
    } else {
      writer.TypeAsItStands(line.substr(0, tab));
    }
  }
  const bool saved = !userData || userData->Save();
  std::cout << "words=" << counts.words << " first=" << counts.first << " picked=" << counts.picked
            << " retyped=" << counts.retyped << " keys=" << counts.keys
            << " plain_keys=" << counts.plainKeys << '\n';
  return saved ? 0 : 1;
}

}  // namespace

TIVOLEN_CLI_COMMAND(session,
                    "--spelling everyday [--model FOLDER] [--user-data FOLDER] [-l FILE] "
                    "[--smileys FILE] [--no-completions] [--outcomes] < LINES",
                    "a simulated writer types each line (romanized words, a Tab, the Sinhala "
                    "words meant) in everyday spelling letter by letter: Space as soon as the "
                    "meant word stands, or its digit as soon as the list shows it, else after "
                    "the last letter Backspace, the exact keys and their digit; writes "
                    "what was learned into --user-data FOLDER and prints "
                    "words= first= picked= retyped= keys= plain_keys= (with --outcomes "
                    "after a line a counted word: first, picked or retyped)",
                    RunSession);

}  // namespace tivolen::cli
