// The whole keyboard hook per key event, over the simulated desktop, with a
// realistic mapping table: what one key press and release cost the user's
// desktop, including the hook's handling of the events it injects itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RealisticLanguageFile.h"
#include "engine/Global.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Utf8.h"
#include "engine/styles/ModelDecoder.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"
#include "input/TypingStyles.h"
#include "input/output/OutputRoutes.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/UsKeyboard.h"
#include "settings/Settings.h"

namespace tivolen::bench {
namespace {

struct Stroke {
  std::uint32_t vk;
  bool shift;
};

std::vector<Stroke> Strokes(std::string_view text) {
  std::vector<Stroke> strokes;
  for (const char ch : text) {
    const auto stroke = sim::FindKeyStroke(static_cast<unsigned char>(ch));
    if (!stroke) throw std::logic_error("a character without a key");
    strokes.push_back({stroke->vk, stroke->shift});
  }
  return strokes;
}

void LoadRealisticTable() {
  const std::string path = "tivolen_bench_code.txt";
  std::ofstream(path, std::ios::binary) << RealisticLanguageFile();
  LoadLanguageFile(Text(path.begin(), path.end()));
  std::remove(path.c_str());
  if (SinhalaTable.size() < 1400) throw std::logic_error("the table is not realistic");
}

enum class Mode {
  English,
  SinhalaKeys,
  SinhalaKeysWithHelper,
  SinhalaClipboard,
  DesktopOnly,
  Everyday,
  EverydayWithHelper,
};

// The shipped everyday model, loaded once for every run that types with it.
std::shared_ptr<const WordDecoder> ShippedDecoder() {
  static const std::shared_ptr<const WordDecoder> decoder =
      LoadEverydayDecoder(Utf8ToText(TIVOLEN_SHIPPED_DATA_DIR));
  return decoder;
}

// The program running on a simulated desktop with one window in front.
class RunningProgram {
 public:
  explicit RunningProgram(Mode mode) {
    ResetEngineState();
    ResetInputState();
    SettingsRecord = {};
    SetDefaultSettings();
    SettingsRecord.OutputEngine = mode == Mode::SinhalaClipboard ? 2 : 1;
    SettingsRecord.ShowHelper =
        mode == Mode::SinhalaKeysWithHelper || mode == Mode::EverydayWithHelper ? 1 : 0;
    if (mode == Mode::Everyday || mode == Mode::EverydayWithHelper) {
      SetSpelling(Spelling::Everyday);
      SetEverydayDecoder(ShippedDecoder());
    }
    SetOs(&desk);
    SetMessageBoxHandler([](const Text&, const Text&) {
      throw std::logic_error("the language file has duplicate keys");
    });
    InstallInjectionOutput();
    LoadRealisticTable();
    LoadSmileysFrom(u"no-such-smiley-file.txt");  // the built-in list
    if (mode == Mode::DesktopOnly) {
      desk.SetKeyboardHook([](const KeyEvent&) { return HookResult::Pass; });
    } else {
      InstallHook();
    }
    window = desk.OpenWindow();
    if (mode != Mode::English && mode != Mode::DesktopOnly) desk.Tap(VkScroll);
  }
  ~RunningProgram() {
    RemoveHook();
    SetOutput(nullptr);
    SetMessageBoxHandler({});
    SetOs(nullptr);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Presses and releases every stroke; gives the number of physical events.
  std::size_t Type(const std::vector<Stroke>& strokes) {
    std::size_t events = 0;
    for (const Stroke& stroke : strokes) {
      if (stroke.shift) desk.Press(VkShift);
      desk.Press(stroke.vk);
      desk.Release(stroke.vk);
      if (stroke.shift) desk.Release(VkShift);
      events += stroke.shift ? 4 : 2;
    }
    return events;
  }

  sim::SimDesktop desk;
  WindowHandle window = 0;
};

void TypeSentences(benchmark::State& state, Mode mode) {
  const std::vector<Stroke> strokes = Strokes(RealisticSentences);
  RunningProgram program(mode);
  std::size_t letters = 0;
  for (const Stroke& stroke : strokes) letters += stroke.vk >= VkA && stroke.vk <= VkZ ? 1 : 0;
  // A figure is only worth having if the program really typed: Sinhala in
  // Sinhala mode, the letters themselves in English.
  program.Type(strokes);
  const Text& typed = program.desk.WindowText(program.window);
  const bool sinhala = mode != Mode::English && mode != Mode::DesktopOnly;
  if (typed.empty() || sinhala != (typed.find(u'\u0d9a') != Text::npos)) {
    state.SkipWithError("the program did not type what the user typed");
  }
  program.desk.SetWindowText(program.window, Text());
  program.desk.injected.clear();

  std::size_t events = 0;
  std::size_t hookCalls = 0;
  for (auto _ : state) {
    const std::size_t physical = program.Type(strokes);
    events += physical;
    hookCalls += physical + program.desk.injected.size();
    benchmark::DoNotOptimize(program.desk.WindowText(program.window).data());
    // Keep memory flat: the window's text and the injection log would grow.
    program.desk.SetWindowText(program.window, Text());
    program.desk.injected.clear();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(events));
  state.counters["per_event"] = benchmark::Counter(
      static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_hook_call"] = benchmark::Counter(
      static_cast<double>(hookCalls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_letter"] =
      benchmark::Counter(static_cast<double>(letters * state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hook_calls_per_event"] =
      static_cast<double>(hookCalls) / static_cast<double>(events == 0 ? 1 : events);
}

// The simulated desktop alone (a hook that passes everything): its share of
// the figures below.
void BM_DesktopOnly(benchmark::State& state) { TypeSentences(state, Mode::DesktopOnly); }
// English mode: every event passes after the mode-key and smart-switch checks.
void BM_EnglishMode(benchmark::State& state) { TypeSentences(state, Mode::English); }
// Sinhala mode, Unicode key events: letters swallowed and transliterated.
void BM_SinhalaKeys(benchmark::State& state) { TypeSentences(state, Mode::SinhalaKeys); }
// As above with the helper window listing completions after each letter.
void BM_SinhalaKeysWithHelper(benchmark::State& state) {
  TypeSentences(state, Mode::SinhalaKeysWithHelper);
}
// Sinhala mode, clipboard and Ctrl+V: the user's clipboard kept aside and put
// back after every paste.
void BM_SinhalaClipboard(benchmark::State& state) { TypeSentences(state, Mode::SinhalaClipboard); }

// The cheapest verdict: an event the program injected itself.
// Everyday spelling with the shipped model: each letter asks the decoder for
// nine words and composes the list; with the helper, the list is handed on.
void BM_Everyday(benchmark::State& state) { TypeSentences(state, Mode::Everyday); }
void BM_EverydayWithHelper(benchmark::State& state) {
  TypeSentences(state, Mode::EverydayWithHelper);
}

void BM_InjectedEventPasses(benchmark::State& state) {
  RunningProgram program(Mode::SinhalaKeys);
  KeyEvent event;
  event.vkCode = VkPacket;
  event.scanCode = 0x0D9A;
  event.flags = LlkhfInjected;
  event.dwExtraInfo = InjectedMarker;
  for (auto _ : state) benchmark::DoNotOptimize(KeyboardHookProc(event));
  state.SetItemsProcessed(state.iterations());
}

// The longest hook call while the user's clipboard holds content whose owner
// renders each of its formats in 5 s on demand (as Office programs do), on
// the clipboard route: before every sentence the user copies such content
// again, so the first paste of each sentence has to keep it. The slowest
// call is measured in processor time and by the simulated clock, which
// charges the owner's render time to whichever call reads the content.
std::chrono::nanoseconds slowestHookCall{0};

// The thread's processor time: on a machine shared with other work, wall
// time would count the moments the thread was not running at all.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

HookResult TimedKeyboardHook(const KeyEvent& event) {
  const auto start = ThreadTime();
  const HookResult result = KeyboardHookProc(event);
  slowestHookCall = std::max(slowestHookCall, ThreadTime() - start);
  return result;
}

void BM_SlowClipboardOwner(benchmark::State& state) {
  const std::vector<Stroke> strokes = Strokes(RealisticSentences);
  const ClipboardContent copied = {{CfUnicodeText, {'m', 0, 'e', 0, 0, 0}},
                                   {CfDib, std::vector<std::uint8_t>(4096, 7)},
                                   {0xC200, {'<', 'b', '>', 0}}};
  RunningProgram program(Mode::SinhalaClipboard);
  program.desk.SetKeyboardHook(&TimedKeyboardHook);
  slowestHookCall = std::chrono::nanoseconds{0};
  std::size_t sentences = 0;
  for (auto _ : state) {
    program.desk.Copy(copied, sim::SlowClipboardOwner{5000, false});
    program.Type(strokes);
    program.desk.Wait(1000);
    ++sentences;
    state.PauseTiming();
    if (program.desk.ReadClipboard() != copied) state.SkipWithError("the user's content is lost");
    program.desk.SetWindowText(program.window, Text());
    program.desk.injected.clear();
    state.ResumeTiming();
  }
  state.counters["slowest_hook_call_us"] = static_cast<double>(slowestHookCall.count()) / 1000.0;
  state.counters["slowest_hook_call_simulated_ms"] =
      static_cast<double>(program.desk.longestHookCallMs);
  state.counters["sentences"] = static_cast<double>(sentences);
}

BENCHMARK(BM_DesktopOnly);
BENCHMARK(BM_EnglishMode);
BENCHMARK(BM_SinhalaKeys);
BENCHMARK(BM_SinhalaKeysWithHelper);
BENCHMARK(BM_SinhalaClipboard);
BENCHMARK(BM_Everyday);
BENCHMARK(BM_EverydayWithHelper);
BENCHMARK(BM_InjectedEventPasses);
BENCHMARK(BM_SlowClipboardOwner)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivolen::bench

BENCHMARK_MAIN();
