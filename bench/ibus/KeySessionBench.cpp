// The Linux engine's cost per key: romanized chat pressed key by key into a
// KeySession (the preedit, the candidate list and the commits it answers
// with), in exact keys over the shipped code.txt and in everyday spelling
// over the shipped model with a writer's memory. IBus's own share (D-Bus,
// the panel) is not in it. The text is made up for the benchmark; no key is
// written anywhere.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/LanguageFile.h"
#include "engine/Utf8.h"
#include "engine/learning/WriterMemory.h"
#include "engine/styles/ModelDecoder.h"
#include "ibus/KeySession.h"

namespace {

using tivolen::Spelling;
using tivolen::ibus::Key;
using tivolen::ibus::KeySession;

constexpr const char* Chat[] = {
    "mama gedara yanawa oyath enawada. ",
    "api heta udema kolamba yanna hithan innawa, ",
    "eyata kiyanna mama passe call ekak gannam kiyala! ",
    "ada wassa nisa bus eka parakku wela thibuna? ",
    "sinhala bhashawen liyana eka godak lesi wenawa ",
};

std::vector<Key> Keys() {
  std::vector<Key> keys;
  for (const char* line : Chat) {
    for (const char* c = line; *c; ++c) {
      Key key;
      key.character = static_cast<char16_t>(*c);
      if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) {
        key.kind = Key::Kind::Letter;
      } else if (*c == ' ') {
        key.kind = Key::Kind::Space;
      } else {
        key.kind = Key::Kind::Printable;
      }
      keys.push_back(key);
    }
  }
  return keys;
}

void LoadLanguageOnce() {
  static const bool loaded = [] {
    tivolen::LoadLanguageFile(tivolen::Utf8ToText(TIVOLEN_DATA_FOLDER "/code.txt"));
    return true;
  }();
  (void)loaded;
}

void PressKeys(benchmark::State& state, Spelling spelling) {
  LoadLanguageOnce();
  static const auto decoder =
      tivolen::LoadEverydayDecoder(tivolen::Utf8ToText(TIVOLEN_DATA_FOLDER "/"));
  const std::vector<Key> keys = Keys();
  tivolen::TypingStyles styles;
  styles.spelling = spelling;
  styles.everyday.SetDecoder(decoder);
  styles.everyday.SetMemory(std::make_shared<tivolen::WriterMemory>());
  KeySession session(styles);
  std::size_t committed = 0;
  for (auto _ : state) {
    for (const Key& key : keys) {
      const auto result = session.Press(key);
      committed += result.commit.size();
      benchmark::DoNotOptimize(session.List().size());
    }
  }
  benchmark::DoNotOptimize(committed);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations() * keys.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_KeySessionExact(benchmark::State& state) { PressKeys(state, Spelling::Exact); }
void BM_KeySessionEveryday(benchmark::State& state) { PressKeys(state, Spelling::Everyday); }

BENCHMARK(BM_KeySessionExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeySessionEveryday)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
