// learning-bench: what the writer's memory costs at its cap. Builds a full
// memory (WriterMemory::MaxEntries picks and writer's words, made-up letters
// and words of typical length), then reports the size of learned.txt, the
// time to read it back, and the time per letter of the everyday style with
// the full memory and with an empty one, over the same words: the mean in
// wall time and the 99th percentile in processor time. Then what the
// memory's lock is held for at the cap, which a key may wait behind: a pick
// learned (the keyboard's share), and the writer's copy of the whole
// (Snapshot) and its trim of a memory just past the cap, longest of a few.
//
//   learning-bench [--model DIR] [--words N]   (defaults: data, 1000 writer's words)
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Utf8.h"
#include "engine/learning/LearnedFile.h"
#include "engine/styles/EverydayStyle.h"
#include "engine/styles/ModelDecoder.h"

namespace {

using namespace tivolen;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Letters of a word, as people type them.
const char* const Words[] = {"mama",   "gedara",     "yanawa", "eka",     "kiyala",   "karanne",
                             "oyage",  "hithanne",   "api",    "puluwan", "nam",      "mata",
                             "ahanna", "prashnayak", "dan",    "hari",    "kohomada", "innawa"};

// This thread's processor time: what other programs on a busy machine take
// of the processor is left out.
double ThreadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct LetterTimes {
  double mean = 0;  // microseconds, wall
  double p99 = 0;   // microseconds, processor
};

// The time of each letter of the words, typed one after another, n times.
LetterTimes MicrosecondsPerLetter(EverydayStyle& style, int rounds) {
  std::vector<double> times;
  const auto start = Clock::now();
  for (int r = 0; r < rounds; ++r) {
    for (const char* word : Words) {
      for (const char* c = word; *c != 0; ++c) {
        const double before = ThreadMicroseconds();
        style.AddLetter(Text(1, *c));
        times.push_back(ThreadMicroseconds() - before);
      }
      style.EndWord(WordEnd::Kept);
    }
  }
  LetterTimes out;
  out.mean = MillisecondsSince(start) * 1000 / static_cast<double>(times.size());
  std::sort(times.begin(), times.end());
  out.p99 = times[times.size() * 99 / 100];
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string model = "data";
  std::size_t words = 1000;  // the writer's own words among the entries
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--model") model = argv[i + 1];
    if (std::string(argv[i]) == "--words") words = std::stoul(argv[i + 1]);
  }
  const auto decoder = LoadEverydayDecoder(Utf8ToText(model));

  std::mt19937 random(1);
  WriterMemory::State state;
  for (std::size_t i = 0; state.picks.size() + state.words.size() < WriterMemory::MaxEntries; ++i) {
    std::string letters;
    Text word;
    const std::size_t length = 4 + random() % 6;
    for (std::size_t k = 0; k < length; ++k) {
      letters += static_cast<char>('a' + random() % 26);
      word += static_cast<char16_t>(0x0D9A + random() % 44);  // consonants
    }
    const auto last = static_cast<std::uint32_t>(i + 1);
    if (state.words.size() < words)
      state.words[word] = {2, last};
    else
      state.picks[Utf8ToText(letters)] = {word, 1 + static_cast<std::uint32_t>(random() % 3), last};
    state.clock = last;
  }
  const std::string text = LearnedText(state);

  double load = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    WriterMemory memory;
    memory.Restore(ReadLearnedText(text).state);
    load = std::min(load, MillisecondsSince(start));
  }

  EverydayStyle empty(decoder);
  EverydayStyle full(decoder);
  auto memory = std::make_shared<WriterMemory>();
  memory->Restore(ReadLearnedText(text).state);
  memory->SetLearning(false);  // the same memory for every round
  full.SetMemory(memory);
  MicrosecondsPerLetter(empty, 2);  // warm up
  const LetterTimes untaught = MicrosecondsPerLetter(empty, 20);
  const LetterTimes taught = MicrosecondsPerLetter(full, 20);

  std::printf("entries=%zu writers_words=%zu file_bytes=%zu load_ms=%.2f\n",
              memory->Snapshot().picks.size() + memory->Snapshot().words.size(), words, text.size(),
              load);
  std::printf("us_per_letter empty=%.1f full=%.1f p99_cpu_empty=%.1f p99_cpu_full=%.1f\n",
              untaught.mean, taught.mean, untaught.p99, taught.p99);

  // At the cap: a pick learned costs the keyboard a lookup or two; the
  // writer's turn (trim, copy, file text) takes the lock a run of entries
  // at a time. A "keyboard" thread recalls and learns throughout the turn;
  // its longest wait is what a key could wait behind the writer.
  double learn = 0;
  double trimCpu = 0;
  double copyCpu = 0;
  double turn = 0;
  double keyWait = 0;
  double keyWaitAlone = 0;
  double perHold = 0;
  constexpr int Rounds = 5;
  for (int round = 0; round < Rounds; ++round) {
    WriterMemory at;
    at.Restore(ReadLearnedText(text).state);
    const std::size_t before = at.Entries();
    const auto learnStart = Clock::now();
    for (std::size_t i = 0; i < 100; ++i) {
      std::string letters = "new";
      for (std::size_t n = i + 100 * static_cast<std::size_t>(round); n > 0; n /= 26)
        letters += static_cast<char>('a' + n % 26);
      at.Learn(u"ක", Utf8ToText(letters), {u"ග", u"ක"}, true);
    }
    learn = std::max(learn, MillisecondsSince(learnStart) * 1000 / 100);
    const std::size_t past = at.Entries();

    std::atomic<bool> writing{true};
    double longest = 0;
    const auto keys = [&] {
      while (writing) {
        const auto start = Clock::now();
        at.Picked(u"mama", u"\u0db8\u0db8");
        longest = std::max(longest, MillisecondsSince(start));
        // A key a millisecond: far faster than anyone types.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    // The same keys with no writer: what this machine's scheduling alone
    // adds to a key's wait.
    std::thread alone(keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    writing = false;
    alone.join();
    keyWaitAlone = std::max(keyWaitAlone, longest);
    writing = true;
    longest = 0;
    std::thread keyboard(keys);
    const auto turnStart = Clock::now();
    double cpu = ThreadMicroseconds();
    at.Trim();
    trimCpu = std::max(trimCpu, (ThreadMicroseconds() - cpu) / 1000);
    cpu = ThreadMicroseconds();
    const WriterMemory::State copy = at.Snapshot();
    copyCpu = std::max(copyCpu, (ThreadMicroseconds() - cpu) / 1000);
    const std::string written = LearnedText(copy);
    turn = std::max(turn, MillisecondsSince(turnStart));
    writing = false;
    keyboard.join();
    keyWait = std::max(keyWait, longest);
    // The copy's processor time per run of entries copied under one hold.
    perHold = std::max(perHold, copyCpu * 1000 * WriterMemory::EntriesPerHold /
                                    static_cast<double>(copy.Entries()));
    if (round == 0)
      std::printf(
          "at the cap: %zu entries, %zu after 100 new picks, %zu after the trim (%zu bytes)\n",
          before, past, copy.Entries(), written.size());
  }
  std::printf(
      "learn_at_cap_us=%.1f writer_turn_ms=%.1f trim_cpu_ms=%.2f copy_cpu_ms=%.2f "
      "per_hold_cpu_us=%.0f longest_key_wait_ms=%.2f (no writer: %.2f)\n",
      learn, turn, trimCpu, copyCpu, perHold, keyWait, keyWaitAlone);
  return 0;
}
