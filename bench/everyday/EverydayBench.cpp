// The everyday model as the typing style uses it: loading the shipped files
// (time and memory), and the candidates at every letter of romanized chat,
// as typed, with vowels left out, and with the writer picking. Besides the mean, the per-letter
// counters give the median, the 99th percentile and the slowest letter in
// wall time, and the 99th percentile and slowest in this thread's processor
// time (which leaves out the time other programs had the processor), and
// the costliest letter: the most any one letter of the text took, each
// letter taken at its least over the passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/everyday/EverydayModel.h"

namespace {

using tivolen::Text;
namespace everyday = tivolen::everyday;

// Everyday romanized Sinhala, written for this benchmark: short chat lines,
// some longer words, names, English words.
constexpr const char* Chat[] = {
    "mama gedara yanawa oyath enawada",
    "mta eka prshnyk ahanna puluwn nm hodai",
    "api heta udema kolamba yanna hithan innawa",
    "oya kiyapu eka mama hariyata therum gaththe na",
    "eyata kiyanna mama passe call ekak gannam kiyala",
    "ada wassa nisa bus eka parakku wela thibuna",
    "mage yaluwa kasun adath office ekata awe na",
    "prashnayak thiyenawanam mata kiyanna karunakarala",
    "thaththa kiwwa api ikmanata gedara enna one kiyala",
    "sinhala bhashawen liyana eka godak lesi wenawa",
    "mokadda wune kiyala mata therenne nehe",
    "hithanne nathuwa wada karanna epa",
    "wishwavidyalaye pariksha prathipala heta nikuth wenawa",
    "ammata kiyanna mama rata kalin ennam",
    "eka hari lassanai neda",
};

Text Ascii(const std::string& s) { return Text(s.begin(), s.end()); }

std::vector<std::string> Words(bool dropVowels) {
  std::vector<std::string> out;
  for (const char* line : Chat) {
    std::string word;
    const std::string text = std::string(line) + " ";
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c != ' ') {
        // An "a" between two consonant letters left out, as people do.
        auto vowel = [](char v) {
          return v == 'a' || v == 'e' || v == 'i' || v == 'o' || v == 'u';
        };
        const bool drop = dropVowels && c == 'a' && !word.empty() && !vowel(word.back()) &&
                          text[i + 1] != ' ' && !vowel(text[i + 1]);
        if (!drop) word += c;
        continue;
      }
      if (!word.empty()) out.push_back(word);
      word.clear();
    }
    out.push_back("");  // a sentence ends
  }
  return out;
}

double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

const everyday::Model& ShippedModel() {
  static const auto model = everyday::LoadModel(Ascii(TIVOLEN_DATA_FOLDER));
  return *model;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"), -1 when unknown.
long StatusKilobytes(const char* field) {
  long kb = -1;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const std::string prefix = std::string(field) + ":";
    while (std::fgets(line, sizeof line, f))
      if (std::string(line).rfind(prefix, 0) == 0) kb = std::atol(line + prefix.size());
    std::fclose(f);
  }
  return kb;
}

// The first load in a fresh process also gives the memory: what the model
// holds once loaded (resident set after minus before) and the peak on the
// way (the high-water mark minus before). Run it alone (--benchmark_filter)
// for the memory figures: a benchmark before it raises the high-water mark.
void BM_LoadModel(benchmark::State& state) {
  const long before = StatusKilobytes("VmRSS");
  std::shared_ptr<const everyday::Model> kept;
  for (auto _ : state) {
    auto model = everyday::LoadModel(Ascii(TIVOLEN_DATA_FOLDER));
    if (!kept) {
      kept = model;
      state.counters["heldMB"] = static_cast<double>(StatusKilobytes("VmRSS") - before) / 1024.0;
      state.counters["peakMB"] = static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0;
    }
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every prefix of every word, with the sentence so far as context: what the
// style asks at each letter, seven candidates a time. With `picking`, the
// writer picks the second candidate of every word, so that the habits and
// the picks of the session are at work at every letter (the most they cost).
void Letters(benchmark::State& state, bool dropVowels, bool picking = false,
             bool completing = false) {
  const everyday::Model& model = ShippedModel();
  const std::vector<std::string> words = Words(dropVowels);
  std::vector<double> micros;     // wall time: what the user waits
  std::vector<double> cpuMicros;  // this thread's processor time: without the other programs' share
  std::size_t letters = 0;
  // Per letter of the text, its least processor time over the passes: the
  // decoder's own cost of that letter, without what other programs cost it.
  std::vector<double> leastCpu;
  for (auto _ : state) {
    std::size_t k = 0;
    tivolen::WritingContext context;
    for (const std::string& word : words) {
      if (word.empty()) {
        context.EndSentence();
        continue;
      }
      std::vector<Text> shown;
      std::vector<Text> completions;
      for (std::size_t n = 1; n <= word.size(); ++n) {
        const double cpu0 = ThreadCpuMicros();
        const auto t0 = std::chrono::steady_clock::now();
        if (completing) {
          // As the everyday style asks: nine candidates and three whole words.
          shown = everyday::Candidates(model, Ascii(word.substr(0, n)), context, 9, 3, completions);
        } else {
          shown = everyday::Candidates(model, Ascii(word.substr(0, n)), context, 7);
        }
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        cpuMicros.push_back(ThreadCpuMicros() - cpu0);
        if (k == leastCpu.size()) leastCpu.push_back(cpuMicros.back());
        leastCpu[k] = std::min(leastCpu[k], cpuMicros.back());
        ++k;
        ++letters;
      }
      context.Keep(picking && shown.size() > 1 ? shown[1] : shown.front(), Ascii(word), shown);
    }
  }
  std::sort(micros.begin(), micros.end());
  std::sort(cpuMicros.begin(), cpuMicros.end());
  auto at = [](const std::vector<double>& v, double q) {
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
  };
  state.counters["letters"] = static_cast<double>(letters);
  state.counters["p50_us"] = at(micros, 0.5);
  state.counters["p99_us"] = at(micros, 0.99);
  state.counters["max_us"] = micros.back();
  state.counters["cpu_p99_us"] = at(cpuMicros, 0.99);
  state.counters["cpu_max_us"] = cpuMicros.back();
  state.counters["costliest_letter_us"] = *std::max_element(leastCpu.begin(), leastCpu.end());
  state.SetItemsProcessed(static_cast<std::int64_t>(letters));
}

void BM_CandidatesPerLetter(benchmark::State& state) { Letters(state, false); }
BENCHMARK(BM_CandidatesPerLetter)->Unit(benchmark::kMillisecond);

void BM_CandidatesPerLetterVowelsLeftOut(benchmark::State& state) { Letters(state, true); }
BENCHMARK(BM_CandidatesPerLetterVowelsLeftOut)->Unit(benchmark::kMillisecond);

void BM_CandidatesPerLetterPicking(benchmark::State& state) { Letters(state, false, true); }
BENCHMARK(BM_CandidatesPerLetterPicking)->Unit(benchmark::kMillisecond);

void BM_CandidatesPerLetterCompleting(benchmark::State& state) {
  Letters(state, false, false, true);
}
BENCHMARK(BM_CandidatesPerLetterCompleting)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
