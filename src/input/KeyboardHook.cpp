#include "input/KeyboardHook.h"

#include <string>

#include "app/Settings.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/TextHelpers.h"
#include "engine/Transliterate.h"
#include "input/ClipboardKeeper.h"
#include "input/InputState.h"
#include "input/LanguageMode.h"

namespace tivolen {

namespace {

bool IsLetterKey(std::uint32_t vk) { return vk >= VkA && vk <= VkZ; }

bool IsResetKey(std::uint32_t vk) { return vk == VkBack || vk == VkReturn || vk == VkSpace; }

// A key counts as down for flags 0 (press) and 1 (press of an extended key).
std::uint8_t DownFlag(std::uint32_t flags) { return flags == 0 || flags == LlkhfExtended ? 1 : 0; }

Text Decimal(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

// Everything up to the final trimming of SymbolBuffer. result holds the
// verdict as far as it has been reached, so that it survives an error.
void HandleEvent(const KeyEvent& event, HookResult& result) {
  Os& os = TheOs();
  const WindowHandle foreground = os.ForegroundWindow();

  // The program's own injected keys reach the window untouched.
  if (event.dwExtraInfo == InjectedMarker) {
    result = HookResult::Pass;
    return;
  }

  const std::uint32_t scanCode = event.scanCode & 0xFFFF;
  const std::uint32_t eventKey = os.MapVirtualKeyCode(scanCode, MapVkVscToVk);

  // The shifter-key box only shows numbers; the keyboard stays the user's.
  if (CaptureShifterKey == 1) {
    os.SetShifterKeyText(Decimal(eventKey));
    result = HookResult::Pass;
    return;
  }

  if ((eventKey == VkScroll || eventKey == SettingsRecord.ShifterKey) && event.flags == 0) {
    ToggleSinhalaMode();
  } else {
    SmartSwitchCheck(event.flags, foreground);
  }

  if (SinhalaMode == 0) {
    result = HookResult::Pass;
    return;
  }

  if (eventKey == VkShift || scanCode == ScanLShift || scanCode == ScanRShift) {
    ShiftDown = DownFlag(event.flags);
  }
  if (eventKey == VkControl || eventKey == VkMenu) CtrlAltDown = DownFlag(event.flags);

  // Shortcuts reach the window untouched.
  if (CtrlAltDown == 1) {
    result = HookResult::Pass;
    return;
  }

  if (IsResetKey(eventKey)) {
    InputBuffer.clear();
    EmittedLength = 0;
    SymbolBuffer.clear();
    result = HookResult::Pass;
    return;
  }

  Text keyText = TranslateKey(eventKey);

  if (IsLetterKey(eventKey)) {
    if (event.flags != 0) {
      // The release of a swallowed press must not reach the window alone;
      // letters from other programs and with Alt held go on.
      result = event.flags == LlkhfUp ? HookResult::Swallow : HookResult::Pass;
      return;
    }
    if (ShiftDown == 1) os.UpperCase(keyText);
    InputBuffer += keyText;
    result = HookResult::Swallow;
    SymbolBuffer += ShiftMapSymbol(keyText, ShiftDown);
    TransliterateStep();
    CheckSymbols();  // a letter stays swallowed whether an emoticon fired or not
    if (!Trim(InputBuffer).empty() && HelperWindow != NoHelperWindow &&
        os.HelperWindowExists(HelperWindow) && os.HelperWindowVisible(HelperWindow)) {
      os.SetHelperWindowText(HelperWindow, BuildSuggestions(InputBuffer));
    }
    return;
  }

  if (event.flags == 0 && scanCode != ScanLShift && scanCode != ScanRShift) {
    SymbolBuffer += ShiftMapSymbol(keyText, ShiftDown);
  }
  result = CheckSymbols() ? HookResult::Swallow : HookResult::Pass;
}

}  // namespace

HookResult KeyboardHookProc(const KeyEvent& event) {
  HookResult result = HookResult::Pass;
  try {
    HandleEvent(event, result);
    // A key that passes must not overtake output still waiting behind a paste.
    if (result == HookResult::Pass && keeper::HoldBehindPaste(event)) result = HookResult::Swallow;
    if (SymbolBuffer.size() > MaxSymbolLength) {
      SymbolBuffer = RightStr(SymbolBuffer, MaxSymbolLength);
    }
  } catch (...) {
    // A failure on the keyboard path must never stop the user's typing.
  }
  return result;
}

void InstallHook() { HookHandle = TheOs().SetKeyboardHook(&KeyboardHookProc); }

void RemoveHook() { TheOs().RemoveKeyboardHook(HookHandle); }

Text TranslateKey(std::uint32_t vk) {
  Os& os = TheOs();
  KeyboardState state{};
  os.ReadKeyboardState(state);
  std::array<std::uint16_t, 2> units{};
  const int count = os.KeyToAscii(vk, os.MapVirtualKeyCode(vk, MapVkVkToVsc), state, units, 0);
  if (count == 1) return Text(1, static_cast<char16_t>(units[0]));
  if (count == 2) return Text{static_cast<char16_t>(units[0]), static_cast<char16_t>(units[1])};
  return Text();
}

Text ShiftMapSymbol(const Text& text, std::uint8_t shift) {
  // The shifted symbols of the US layout, by unshifted symbol.
  static constexpr char16_t kPairs[][2] = {
      {u';', u':'}, {u'[', u'{'},  {u',', u'<'}, {u'.', u'>'}, {u'/', u'?'}, {u'\'', u'"'},
      {u']', u'}'}, {u'\\', u'|'}, {u'=', u'+'}, {u'-', u'_'}, {u'`', u'~'}, {u'0', u')'},
      {u'9', u'('}, {u'8', u'*'},  {u'7', u'&'}, {u'6', u'^'}, {u'5', u'%'}, {u'4', u'$'},
      {u'3', u'#'}, {u'2', u'@'},  {u'1', u'!'},
  };
  if (shift != 1 || text.size() != 1) return text;
  for (const auto& pair : kPairs) {
    if (text[0] == pair[0]) return Text(1, pair[1]);
  }
  return text;
}

}  // namespace tivolen
