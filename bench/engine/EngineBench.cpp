// Engine speed: the work done on every letter (the step, the smiley check and
// the completion list) and the loading done once per start, on three tables:
// a generated file shaped like a real one (about 1,500 entries), the shipped
// data/code.txt (about 3,300) and a generated one of 20,000 keys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RealisticLanguageFile.h"
#include "engine/Global.h"
#include "engine/KeyIndex.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/Transliterate.h"

namespace {

using tivolen::Text;

constexpr std::size_t BigTableKeys = 20000;

enum class TableKind { Generated, Shipped, Big };

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

Text ToText(const std::string& name) { return Text(name.begin(), name.end()); }

// The three language files on disk, written once.
class Tables {
 public:
  Tables() {
    const auto folder = std::filesystem::temp_directory_path();
    generated_ = folder / "tivolen-engine-bench-code.txt";
    big_ = folder / "tivolen-engine-bench-big-code.txt";
    std::ofstream(generated_, std::ios::binary) << tivolen::bench::RealisticLanguageFile();
    std::ofstream(big_, std::ios::binary) << BigFile();
  }
  ~Tables() {
    std::filesystem::remove(generated_);
    std::filesystem::remove(big_);
  }

  // Loads the table and the built-in smileys into the engine.
  void Load(TableKind kind) const {
    const auto previous = tivolen::SetMessageBoxHandler({});
    tivolen::ResetEngineState();
    tivolen::LoadLanguageFile(ToText(Path(kind).string()));
    tivolen::LoadSmileysFrom(u"/nonexistent/smileys.txt");
    tivolen::SetMessageBoxHandler(previous);
  }

  std::filesystem::path Path(TableKind kind) const {
    switch (kind) {
      case TableKind::Generated:
        return generated_;
      case TableKind::Shipped:
        return TIVOLEN_SHIPPED_LANGUAGE_FILE;
      default:
        return big_;
    }
  }

 private:
  // The shipped file with random lower-case keys of 2 to 7 letters in front,
  // up to BigTableKeys keys after loading. Fixed seed: the same file each run.
  static std::string BigFile() {
    const std::string shipped = ReadFile(TIVOLEN_SHIPPED_LANGUAGE_FILE);
    const auto previous = tivolen::SetMessageBoxHandler({});
    tivolen::ResetEngineState();
    tivolen::LoadLanguageFile(u"" TIVOLEN_SHIPPED_LANGUAGE_FILE);
    tivolen::SetMessageBoxHandler(previous);
    std::set<Text> keys;
    for (const auto& rec : tivolen::SinhalaTable) keys.insert(rec.Input);
    const std::size_t wanted = BigTableKeys - tivolen::SinhalaTable.size();

    std::mt19937 random(20000);
    std::string extra;
    for (std::size_t added = 0; added < wanted;) {
      Text key(2 + random() % 6, u'a');
      for (auto& unit : key) unit = static_cast<char16_t>(u'a' + random() % 26);
      if (key == u"ex" || !keys.insert(key).second) continue;  // "ex" is the suffix line
      extra += std::string(key.begin(), key.end()) + ", " + std::to_string(3482 + random() % 40) +
               " " + std::to_string(3530 + random() % 20) + "\n";
      ++added;
    }
    return extra + shipped;
  }

  std::filesystem::path generated_;
  std::filesystem::path big_;
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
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

void TypeProse(benchmark::State& state, TableKind kind, bool withGuardAndSuggestions) {
  TheTables().Load(kind);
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
      tivolen::ApplyEdit(tivolen::TransliterateStep());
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
  // The completion lists' length: a table with more keys lists more per letter.
  if (withGuardAndSuggestions && letters > 0)
    state.counters["listUnits"] =
        static_cast<double>(suggestionUnits) / static_cast<double>(letters);
}

void BM_TransliterateStepPerLetter(benchmark::State& state, TableKind kind) {
  TypeProse(state, kind, false);
}
BENCHMARK_CAPTURE(BM_TransliterateStepPerLetter, generated, TableKind::Generated);
BENCHMARK_CAPTURE(BM_TransliterateStepPerLetter, shipped, TableKind::Shipped);
BENCHMARK_CAPTURE(BM_TransliterateStepPerLetter, big, TableKind::Big);

// What the hook does for one letter: step, smiley check and completion list.
void BM_LetterWithSmileyCheckAndSuggestions(benchmark::State& state, TableKind kind) {
  TypeProse(state, kind, true);
}
BENCHMARK_CAPTURE(BM_LetterWithSmileyCheckAndSuggestions, generated, TableKind::Generated);
BENCHMARK_CAPTURE(BM_LetterWithSmileyCheckAndSuggestions, shipped, TableKind::Shipped);
BENCHMARK_CAPTURE(BM_LetterWithSmileyCheckAndSuggestions, big, TableKind::Big);

// The buffer "a": its search range is every lower-case group to the table's
// end, the longest range a scan can have.
void BM_TransliterateStepLongestRange(benchmark::State& state, TableKind kind) {
  TheTables().Load(kind);
  NullOutput output;
  tivolen::SetOutput(&output);
  for (auto _ : state) {
    tivolen::InputBuffer.assign(1, u'a');
    tivolen::EmittedLength = 0;
    tivolen::ApplyEdit(tivolen::TransliterateStep());
  }
  tivolen::SetOutput(nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_TransliterateStepLongestRange, shipped, TableKind::Shipped);
BENCHMARK_CAPTURE(BM_TransliterateStepLongestRange, big, TableKind::Big);

// Building the key index alone, and what it holds in memory.
void BM_BuildKeyIndex(benchmark::State& state, TableKind kind) {
  TheTables().Load(kind);
  for (auto _ : state) tivolen::RebuildTableIndex();
  state.counters["table"] = static_cast<double>(tivolen::SinhalaTable.size());
  state.counters["bytes"] = static_cast<double>(tivolen::TableIndex().MemoryBytes());
}
BENCHMARK_CAPTURE(BM_BuildKeyIndex, shipped, TableKind::Shipped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildKeyIndex, big, TableKind::Big)->Unit(benchmark::kMillisecond);

// Everything a start does with the file: read, generate the combinations,
// check duplicates, sort, index, and compute the built-in smileys' counts.
void BM_LoadLanguageFile(benchmark::State& state, TableKind kind) {
  const Tables& tables = TheTables();
  for (auto _ : state) tables.Load(kind);
  state.counters["table"] = static_cast<double>(tivolen::SinhalaTable.size());
}
BENCHMARK_CAPTURE(BM_LoadLanguageFile, generated, TableKind::Generated)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLanguageFile, shipped, TableKind::Shipped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLanguageFile, big, TableKind::Big)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
