// Engine speed on a realistic table of about 1,500 entries: loading (with
// its duplicate check and sort) once per start, and the step on every key.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Global.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/Transliterate.h"

namespace {

using tivolen::Text;

// 40 consonants × 35 vowel signs, a few exclusions, and direct entries for
// the independent vowels, digits and marks: 1,489 entries after loading.
std::string RealisticLanguageFile() {
  const char* consonants[] = {"k", "kh", "g", "gh", "ng", "ch", "chh", "j",  "jh", "ny",
                              "t", "th", "d", "dh", "n",  "p",  "ph",  "b",  "bh", "m",
                              "y", "r",  "l", "w",  "v",  "s",  "sh",  "Sh", "h",  "L",
                              "f", "K",  "G", "T",  "D",  "N",  "P",   "B",  "J",  "C"};
  const char* vowelSigns[] = {"a",   "aa",  "A",  "Aa", "i",   "ii",  "I",   "u",  "uu",
                              "U",   "e",   "ee", "E",  "ai",  "o",   "oo",  "O",  "au",
                              "ru",  "ruu", "ra", "ya", "yaa", "yi",  "yu",  "rA", "ri",
                              "rii", "re",  "ro", "Ru", "Ruu", "aya", "ayu", "aee"};
  std::string file = "# generated for the benchmark\n";
  int unit = 3461;
  for (const char* vowel : {"a",  "aa", "A",  "Aa", "i", "ii", "u", "uu", "e", "ee",
                            "ai", "o",  "oo", "au", "R", "RR", "x", "X",  "q", "Q"})
    file += std::string(vowel) + ", " + std::to_string(unit++) + "\n";
  for (int digit = 0; digit < 10; ++digit)
    file += std::to_string(digit) + ", " + std::to_string(3558 + digit) + "\n";
  const char* marks[] = {".", ",,", ";", "!", "?", "-", "_", "~",  "^",  "=",  "'",  "[",  "]",
                         "{", "}",  "|", "@", "&", "*", "+", "zx", "zy", "zz", "zw", "zv", "zu"};
  for (const char* mark : marks) file += std::string(mark) + ", 3572 8205\n";
  file += "ex, 3530\n<end>, <end>\n";
  unit = 3482;
  for (const char* consonant : consonants)
    file += std::string(consonant) + ", " + std::to_string(unit++) + "\n";
  file += "<end>, <end>\n";
  unit = 3535;
  for (const char* vowel : vowelSigns)
    file += std::string(vowel) + ", " + std::to_string(unit++ % 3571) + " 8205\n";
  // n with a y-sign would repeat the keys of ny with a vowel sign.
  file += "<end>, <end>\nn, ya\nn, yaa\nn, yi\nn, yu\nL, Ru\nL, Ruu\nf, rA\n<end>, <end>\n";
  return file;
}

// A tiny fixture: the file on disk, loaded once for the typing benchmarks.
struct LoadedTable {
  LoadedTable() {
    path = std::filesystem::temp_directory_path() / "tivolen-engine-bench-code.txt";
    std::ofstream(path, std::ios::binary) << RealisticLanguageFile();
    Load();
  }
  ~LoadedTable() { std::filesystem::remove(path); }
  void Load() {
    tivolen::ResetEngineState();
    const std::string name = path.string();
    tivolen::LoadLanguageFile(Text(name.begin(), name.end()));
    tivolen::LoadSmileysFrom(u"/nonexistent/smileys.txt");  // the built-in list
  }
  std::filesystem::path path;
};

LoadedTable& Table() {
  static LoadedTable table;
  return table;
}

// Counts the window operations instead of keeping the text.
class NullOutput : public tivolen::Output {
 public:
  void EraseChars(std::int32_t n) override { erased += n; }
  void EmitText(const Text& text) override { typed += static_cast<std::int64_t>(text.size()); }
  void PasteText(const Text& text) override { typed += static_cast<std::int64_t>(text.size()); }
  std::int64_t erased = 0;
  std::int64_t typed = 0;
};

// Romanized Sinhala prose: every letter goes through the step, spaces reset.
constexpr char Prose[] =
    "mama gedhara yanavaa amma kaeema hadhanavaa lamayi paasal yanavaa api heta "
    "kolambata yamu ohu potha kiyavanavaa mee ratee minissu hondayi Sri Lankaava "
    "lassana rataki thee bonna kaemathidha aayuboovan suba udhaesanak ";

void TypeProse(benchmark::State& state, bool withGuardAndSuggestions) {
  Table();
  NullOutput output;
  tivolen::SetOutput(&output);
  std::int64_t letters = 0;
  std::size_t suggestionUnits = 0;
  for (auto _ : state) {
    for (const char c : std::string_view(Prose)) {
      if (c == ' ') {
        tivolen::InputBuffer.clear();
        tivolen::SymbolBuffer.clear();
        tivolen::EmittedLength = 0;
        continue;
      }
      tivolen::InputBuffer += static_cast<char16_t>(c);
      tivolen::TransliterateStep();
      if (withGuardAndSuggestions) {
        tivolen::SymbolBuffer += static_cast<char16_t>(c);
        tivolen::CheckSymbols();
        suggestionUnits += tivolen::BuildSuggestions(tivolen::InputBuffer).size();
        if (tivolen::SymbolBuffer.size() > tivolen::MaxSymbolLength)
          tivolen::SymbolBuffer.erase(0, tivolen::SymbolBuffer.size() - tivolen::MaxSymbolLength);
      }
      ++letters;
    }
  }
  benchmark::DoNotOptimize(suggestionUnits);
  tivolen::SetOutput(nullptr);
  state.SetItemsProcessed(letters);
  state.counters["table"] = static_cast<double>(tivolen::SinhalaTable.size());
}

void BM_TransliterateStepPerLetter(benchmark::State& state) { TypeProse(state, false); }
BENCHMARK(BM_TransliterateStepPerLetter);

// What the hook does for one letter: step, smiley check and completion list.
void BM_LetterWithSmileyCheckAndSuggestions(benchmark::State& state) { TypeProse(state, true); }
BENCHMARK(BM_LetterWithSmileyCheckAndSuggestions);

// The slowest single step: a letter of the first lower-case group scans the
// whole lower-case part of the table.
void BM_TransliterateStepLongestScan(benchmark::State& state) {
  Table();
  NullOutput output;
  tivolen::SetOutput(&output);
  for (auto _ : state) {
    tivolen::InputBuffer.assign(1, u'a');
    tivolen::EmittedLength = 0;
    tivolen::TransliterateStep();
  }
  tivolen::SetOutput(nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransliterateStepLongestScan);

void BM_LoadLanguageFile(benchmark::State& state) {
  LoadedTable& table = Table();
  int messages = 0;
  const auto previous =
      tivolen::SetMessageBoxHandler([&](const Text&, const Text&) { ++messages; });
  for (auto _ : state) table.Load();
  tivolen::SetMessageBoxHandler(previous);
  state.counters["table"] = static_cast<double>(tivolen::SinhalaTable.size());
  state.counters["boxes"] = messages;
}
BENCHMARK(BM_LoadLanguageFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
