#include "input/output/OutputRoutes.h"

#include <algorithm>

#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/output/ClipboardKeeper.h"
#include "input/output/ClusterApps.h"
#include "input/output/EraseDiff.h"
#include "input/output/KeyRouteApps.h"
#include "platform/Os.h"
#include "settings/Settings.h"

namespace tivolen {

namespace injection {

namespace {

// The line between the two routes: units up to here go by clipboard.
constexpr char16_t HighestLowUnit = 0x100;

// Sounded from the window thread: nothing on the hook thread may wait.
void Beep() {
  try {
    RunOnWindowThread([] { TheOs().MessageBeep(MbIconHand); });
  } catch (...) {
    // Nothing is left to tell the user with.
  }
}

}  // namespace

std::uint32_t SendKeyEvent(std::int32_t code, bool release) {
  Os& os = TheOs();
  KeyInput input;
  if (code >= 256) {
    input.wVk = 0;
    input.wScan = static_cast<std::uint16_t>(code);
    input.dwFlags = KeyEventFUnicode;
  } else {
    input.wVk = static_cast<std::uint16_t>(code);
    input.wScan = static_cast<std::uint16_t>(
        os.MapVirtualKeyCode(static_cast<std::uint32_t>(code), MapVkVkToVsc));
  }
  if (release) input.dwFlags |= KeyEventFKeyUp;
  input.time = os.TickCount();
  input.dwExtraInfo = InjectedMarker;
  return os.SendKeyInput(input);
}

void EraseChars(std::int32_t n, const EraseGuard& guard) {
  try {
    keeper::Erase(n, guard);
  } catch (...) {
    Beep();
  }
}

void SendTextByKeys(const Text& text) {
  // Text with a unit of U+0100 or below goes whole through the clipboard, so
  // that a window never receives it partly as keys and partly pasted.
  const bool hasLowUnit =
      std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit <= HighestLowUnit; });
  if (hasLowUnit) {
    PasteText(text);
    return;
  }
  try {
    keeper::Keys(text);
  } catch (...) {
    Beep();
  }
}

void PasteText(const Text& text) {
  try {
    // Consoles, terminals and remote clients get keys whatever the route.
    if (NeedsKeyRoute(TheOs().ForegroundWindow())) {
      keeper::Keys(text);
    } else {
      keeper::Paste(text);
    }
  } catch (...) {
    Beep();
  }
}

void EmitText(const Text& text) {
  if (SettingsRecord.OutputEngine == 1) {
    SendTextByKeys(text);
  } else if (SettingsRecord.OutputEngine == 2) {
    PasteText(text);
  }
}

}  // namespace injection

namespace {

enum class Route { Emit, Paste };

std::int32_t pendingErase = 0;

// Erase pendingErase units and type text by the route, sending only what
// differs from TypedWord.
void Replace(const Text& text, Route route) {
  const std::int32_t erase = std::max(pendingErase, 0);
  pendingErase = 0;
  if (route == Route::Emit && SettingsRecord.OutputEngine != 1 &&
      SettingsRecord.OutputEngine != 2) {
    // Nothing is typed by such a route; the erasing goes out as it was asked.
    injection::EraseChars(erase);
    TypedWord.clear();
    return;
  }
  const bool byCluster = ErasesClusters(TheOs().ForegroundWindow());
  // A paste on its way may still be given up; then the erasing that counted
  // on its text is taken back (ClipboardKeeper), which works only for an
  // edit sent as the engine asked.
  const PlannedEdit edit = PlanEdit(TypedWord, erase, text, byCluster, !keeper::PasteOutstanding());
  const std::size_t kept = erase > static_cast<std::int32_t>(TypedWord.size())
                               ? 0
                               : TypedWord.size() - static_cast<std::size_t>(erase);
  // What the window shows of the word until this erase, when that is known.
  const Text shown = erase > static_cast<std::int32_t>(TypedWord.size()) ? Text() : TypedWord;
  TypedWord = TypedWord.substr(0, kept) + text;
  if (edit.backspaces > 0) {
    injection::EraseChars(edit.backspaces, GuardForErase(TheOs().ForegroundWindow(), shown));
  }
  if (edit.type.empty()) return;
  if (route == Route::Paste) {
    injection::PasteText(edit.type);
  } else {
    injection::EmitText(edit.type);
  }
}

}  // namespace

void InjectionOutput::EraseChars(std::int32_t n) {
  if (n > 0) pendingErase += n;
}

void InjectionOutput::EmitText(const Text& text) { Replace(text, Route::Emit); }

void InjectionOutput::PasteText(const Text& text) { Replace(text, Route::Paste); }

void FlushErase() {
  if (pendingErase > 0) Replace(Text(), Route::Paste);
}

void InstallInjectionOutput() {
  static InjectionOutput output;
  SetOutput(&output);
}

}  // namespace tivolen
