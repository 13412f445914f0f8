// Start-up cost of big language files: loading (parse, limits, duplicate
// check, sort, index) for 1k to 200k lines and for the largest consonant ×
// vowel-sign product that is accepted; what refusing a far larger product
// costs; and one letter typed against the largest accepted table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Global.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/TextFile.h"
#include "engine/Transliterate.h"

namespace {

using tivolen::Text;

// Lower-case letters only, so that every key could be typed: 0 -> "a", 26 -> "ba".
std::string LetterKey(int n) {
  std::string key;
  do {
    key.insert(key.begin(), static_cast<char>('a' + n % 26));
    n /= 26;
  } while (n > 0);
  return key;
}

std::string DirectEntries(int lines) {
  std::string file;
  // Ending in "a", no key is the suffix key "ex".
  for (int i = 0; i < lines; ++i) file += LetterKey(i) + "a, 3482 3530\n";
  return file;
}

// consonants × signs combinations, plus the consonants themselves.
std::string Product(int consonants, int signs) {
  std::string file = "ex, 3530\n<end>, <end>\n";
  for (int i = 0; i < consonants; ++i) file += "k" + LetterKey(i) + ", 3482\n";
  file += "<end>, <end>\n";
  for (int i = 0; i < signs; ++i) file += "v" + LetterKey(i) + ", 3535\n";
  return file;
}

class FileOnDisk {
 public:
  explicit FileOnDisk(const std::string& bytes)
      : path_(std::filesystem::temp_directory_path() / "tivolen-load-bench.txt") {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~FileOnDisk() { std::filesystem::remove(path_); }
  Text Name() const {
    const std::string name = path_.string();
    return Text(name.begin(), name.end());
  }

 private:
  std::filesystem::path path_;
};

void Load(benchmark::State& state, const std::string& bytes) {
  const FileOnDisk file(bytes);
  const auto previous = tivolen::SetMessageBoxHandler({});
  bool refused = false;
  for (auto _ : state) {
    tivolen::ResetEngineState();
    try {
      tivolen::LoadLanguageFile(file.Name());
      tivolen::LoadSmileysFrom(u"/nonexistent/smileys.txt");  // the estimates read the table
    } catch (const tivolen::FileError&) {
      refused = true;
    }
  }
  tivolen::SetMessageBoxHandler(previous);
  state.counters["entries"] = static_cast<double>(tivolen::SinhalaTable.size());
  state.counters["refused"] = refused ? 1 : 0;
}

void BM_LoadDirectEntries(benchmark::State& state) {
  Load(state, DirectEntries(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadDirectEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

// 400 × 499 + 400 consonants = 200,000 entries: the largest accepted product.
void BM_LoadLargestAcceptedProduct(benchmark::State& state) { Load(state, Product(400, 499)); }
BENCHMARK(BM_LoadLargestAcceptedProduct)->Unit(benchmark::kMillisecond);

// 5,000 × 5,000 (a 99 KB file): refused before a single combination is made.
void BM_RefuseProductOfFiveThousand(benchmark::State& state) { Load(state, Product(5000, 5000)); }
BENCHMARK(BM_RefuseProductOfFiveThousand)->Unit(benchmark::kMillisecond);

// Counts instead of keeping text.
class NullOutput : public tivolen::Output {
 public:
  void EraseChars(std::int32_t) override {}
  void EmitText(const Text&) override {}
  void PasteText(const Text&) override {}
};

// One letter typed (two-letter key "ka" and a restart) against 200,000 entries.
void BM_LetterOnLargestTable(benchmark::State& state) {
  const FileOnDisk file(Product(400, 499));
  tivolen::ResetEngineState();
  const auto previous = tivolen::SetMessageBoxHandler({});
  tivolen::LoadLanguageFile(file.Name());
  tivolen::SetMessageBoxHandler(previous);
  NullOutput output;
  tivolen::SetOutput(&output);
  for (auto _ : state) {
    tivolen::InputBuffer = u"ka";
    tivolen::ApplyEdit(tivolen::TransliterateStep());
  }
  tivolen::SetOutput(nullptr);
}
BENCHMARK(BM_LetterOnLargestTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
