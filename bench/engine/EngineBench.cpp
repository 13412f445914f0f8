// Engine speed on a realistic table of about 1,500 entries: loading (with
// its duplicate check and sort) once per start, and the step on every key.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RealisticLanguageFile.h"
#include "engine/Global.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/Transliterate.h"

namespace {

using tivolen::Text;

// A tiny fixture: the file on disk, loaded once for the typing benchmarks.
struct LoadedTable {
  LoadedTable() {
    path = std::filesystem::temp_directory_path() / "tivolen-engine-bench-code.txt";
    std::ofstream(path, std::ios::binary) << tivolen::bench::RealisticLanguageFile();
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

// The language file that ships with the program (over 3,000 keys).
void BM_LoadShippedLanguageFile(benchmark::State& state) {
  const auto previous = tivolen::SetMessageBoxHandler({});
  for (auto _ : state) {
    tivolen::ResetEngineState();
    tivolen::LoadLanguageFile(u"" TIVOLEN_SHIPPED_LANGUAGE_FILE);
  }
  tivolen::SetMessageBoxHandler(previous);
  state.counters["table"] = static_cast<double>(tivolen::SinhalaTable.size());
  Table().Load();  // the typing benchmarks expect the generated table
}
BENCHMARK(BM_LoadShippedLanguageFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
