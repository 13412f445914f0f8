#include "harness/Typist.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/TextHelpers.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"
#include "input/output/OutputRoutes.h"
#include "platform/sim/UsKeyboard.h"

namespace tivolen::sim {

class Typist::Active {
 public:
  explicit Active(Typist& typist) : typist_(typist), previousOs_(SetOs(&typist.desk_)) {
    SwapWithGlobals();
    InstallInjectionOutput();
  }
  ~Active() {
    SwapWithGlobals();
    SetOs(previousOs_);
  }
  Active(const Active&) = delete;
  Active& operator=(const Active&) = delete;

 private:
  void SwapWithGlobals() {
    State& s = typist_.state_;
    std::swap(s.inputBuffer, tivolen::InputBuffer);
    std::swap(s.emittedLength, tivolen::EmittedLength);
    std::swap(s.symbolBuffer, tivolen::SymbolBuffer);
    std::swap(s.symbolTracking, tivolen::SymbolTracking);
    std::swap(s.wordStyles, WordStyles);
    std::swap(s.focusPassword, FocusPassword);
    std::swap(s.typedWord, TypedWord);
    std::swap(s.sinhalaMode, SinhalaMode);
    std::swap(s.shiftDown, ShiftDown);
    std::swap(s.ctrlAltDown, CtrlAltDown);
    std::swap(s.heldModifiers, HeldModifiers);
    std::swap(s.swallowedLetters, SwallowedLetters);
    std::swap(s.wordWindow, WordWindow);
    std::swap(s.captureShifterKey, CaptureShifterKey);
    std::swap(s.hookHandle, HookHandle);
    std::swap(s.mouseHookHandle, MouseHookHandle);
    std::swap(s.sinhalaWindows, SinhalaWindows);
    std::swap(s.lastForegroundWindow, LastForegroundWindow);
    std::swap(s.savedClipboardText, SavedClipboardText);
    std::swap(s.helperWindow, HelperWindow);
    std::swap(s.settings, SettingsRecord);
  }

  Typist& typist_;
  Os* previousOs_;
};

Typist::Typist(TypistOptions options) {
  window_ = desk_.OpenWindowOf(options.window);
  // The defaults of a fresh installation, with the route asked for; no
  // helper window, since nobody looks at it.
  {
    const TSettingsRecord outside = SettingsRecord;
    SettingsRecord = {};
    SetDefaultSettings();
    state_.settings = SettingsRecord;
    SettingsRecord = outside;
  }
  state_.settings.OutputEngine = options.outputEngine;
  state_.settings.ShowHelper = options.helper ? 1 : 0;
  if (options.everyday) {
    state_.wordStyles.spelling = Spelling::Everyday;
    state_.wordStyles.everyday.SetDecoder(std::move(options.everyday));
  }
  if (options.memory) state_.wordStyles.everyday.SetMemory(std::move(options.memory));
  state_.wordStyles.everyday.SetCompletions(options.completions);

  Active active(*this);
  InstallHook();
  desk_.Tap(VkScroll);  // the user switches Sinhala mode on
  desk_.injected.clear();
}

void Typist::Stroke(std::uint32_t vk, bool shift) {
  if (shift) desk_.Press(VkShift);
  desk_.Tap(vk);
  if (shift) desk_.Release(VkShift);
  // Nobody reads them, and copies stay small.
  eventsSent_ += desk_.injected.size();
  desk_.injected.clear();
}

void Typist::Type(char32_t ch) {
  const auto stroke = FindKeyStroke(ch);
  if (!stroke) {
    throw std::invalid_argument("cannot type " + UnitName(ch) +
                                ": no key of a US keyboard types it");
  }
  Active active(*this);
  Stroke(stroke->vk, stroke->shift);
}

void Typist::Type(std::u32string_view text) {
  for (const char32_t ch : text) Type(ch);
}

std::vector<Text> Typist::HelperCandidates() const {
  const auto helper = desk_.helperWindows.find(state_.helperWindow);
  if (helper == desk_.helperWindows.end() || !helper->second.visible) return {};
  return helper->second.candidates.words;
}

void Typist::ClickAtEnd() {
  Active active(*this);
  desk_.Click(window_, desk_.WindowText(window_).size());
}

void Typist::Settle() { state_.wordStyles.everyday.Settle(); }

}  // namespace tivolen::sim
