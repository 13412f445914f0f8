#include "input/KeyboardHook.h"

#include <optional>
#include <string>

#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/TextHelpers.h"
#include "input/DesktopEvents.h"
#include "input/EventKeys.h"
#include "input/FocusCaretWatch.h"
#include "input/HeldKeys.h"
#include "input/HookWatchdog.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/LanguageMode.h"
#include "input/PasswordFocus.h"
#include "input/TypingStyles.h"
#include "input/WordBoundary.h"
#include "input/output/ClipboardKeeper.h"
#include "input/output/OutputRoutes.h"
#include "settings/Settings.h"

namespace tivolen {

namespace {

bool IsResetKey(std::uint32_t vk) { return vk == VkBack || vk == VkReturn || vk == VkSpace; }

Text Decimal(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

// The character a clean press of a key types (as the smiley guard sees it);
// nothing for other events.
Text KeyText(const KeyEvent& event, std::uint32_t eventKey, bool modifier) {
  if (event.flags != 0 || modifier) return Text();
  return ShiftMapSymbol(TranslateKey(eventKey), ShiftDown);
}

// The number 1..9 of a digit key on the top row or the keypad; 0 for any other.
std::size_t DigitNumber(std::uint32_t vk) {
  if (vk >= '1' && vk <= '9') return vk - '0';
  if (vk >= VkNumpad1 && vk < VkNumpad1 + 9) return vk - VkNumpad1 + 1;
  return 0;
}

// Keys that act on an everyday word being typed in the window that has it:
// Backspace takes its last letter back; with the list showing, a digit
// puts that candidate in its place and ends the word, and Ctrl+Delete
// forgets what was learned for the first candidate. True when the key did,
// and is swallowed.
bool ActOnEverydayWord(const KeyEvent& event, std::uint32_t eventKey, WindowHandle foreground) {
  // The keyboard's own presses only; Delete is an extended key.
  if (SinhalaMode != 1 || (event.flags & ~LlkhfExtended) != 0 || foreground != WordWindow)
    return false;
  EverydayStyle& style = WordStyles.everyday;
  // Backspace at once after a pick takes the picked word back: nothing learned.
  if (eventKey == VkBack && !WordStyles.everydayWord) style.TakeBackPick();
  if (!WordStyles.everydayWord) return false;
  std::optional<WordEdit> edit;
  if (CtrlAltDown != 0) {
    // Ctrl+Delete with the list showing: what was learned for the first
    // candidate goes.
    if (eventKey == VkDelete && CtrlOnly() && WordStyles.candidatesShown)
      edit = style.ForgetFirst();
  } else if (event.flags != 0) {
    return false;
  } else if (eventKey == VkBack) {
    edit = style.TakeBackLetter();
  } else if (const std::size_t digit = DigitNumber(eventKey); digit != 0 && ShiftDown == 0) {
    if (WordStyles.candidatesShown) edit = style.Pick(digit - 1);
  }
  if (!edit) return false;
  ApplyEdit(*edit);
  if (style.InWord()) {
    ShowWordCandidates();
  } else {
    // Picked, or every letter taken back: what the window shows stays.
    EndWord(WordEnd::Kept);
  }
  SymbolBuffer.clear();
  return true;
}

// The everyday style's words are not the table's: a smiley typed with them
// erases what its keys typed.
SmileyErase SmileyEraseNow() {
  const bool everyday = WordStyles.spelling == Spelling::Everyday && WordStyles.everyday.Ready();
  return everyday ? SmileyErase::AllItsKeysTyped : SmileyErase::Estimated;
}

// What the helper window shows for the word after a letter: nothing that
// would show a password's letters.
void UpdateHelper() {
  if (WordStyles.everydayWord) {
    ShowWordCandidates();
    return;
  }
  if (WordStyles.password) return;
  if (!Trim(InputBuffer).empty() && HelperShowing()) {
    TheOs().SetHelperWindowText(HelperWindow, BuildSuggestions(InputBuffer));
  }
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

  const std::uint32_t eventKey = EventKey(event);
  SyncModifiers(event, eventKey);
  const bool modifier = TrackModifier(event, eventKey);

  // A letter's release goes where its press went: a swallowed press must not
  // leave a lone release, and a press that passed must not leave a stuck key.
  if ((event.flags & LlkhfUp) != 0 && IsLetterKey(eventKey)) {
    result = TakeSwallowedPress(eventKey) ? HookResult::Swallow : HookResult::Pass;
    if (CaptureShifterKey == 1) os.SetShifterKeyText(Decimal(eventKey));
    return;
  }

  // The shifter-key box only shows numbers; the keyboard stays the user's.
  if (CaptureShifterKey == 1) {
    os.SetShifterKeyText(Decimal(eventKey));
    result = HookResult::Pass;
    return;
  }

  const bool toggleEvent = IsToggleKeyEvent(event);
  if (toggleEvent) {
    ToggleSinhalaMode();
  } else {
    SmartSwitchCheck(event.flags, foreground);
  }

  // The character of a clean press that is no letter, read once.
  std::optional<Text> pressText;
  const auto PressText = [&]() -> const Text& {
    if (!pressText) pressText = KeyText(event, eventKey, modifier);
    return *pressText;
  };

  // In either mode: a key that reaches the window types or moves the caret
  // there, so the text typed for the word is no longer behind the caret.
  if (EndsWord(event, eventKey, modifier, toggleEvent)) {
    if (ActOnEverydayWord(event, eventKey, foreground)) {
      result = HookResult::Swallow;
      return;
    }
    EndWord(HowKeyEndsWord(event, eventKey, PressText()));
  }

  // Shortcuts reach the window untouched.
  if (SinhalaMode == 0 || CtrlAltDown == 1) {
    result = HookResult::Pass;
    return;
  }

  // Their press has ended the word above. Their release must not: a fast
  // typist's next letter often comes before it.
  if (IsResetKey(eventKey)) {
    SymbolBuffer.clear();
    result = HookResult::Pass;
    return;
  }

  if (IsLetterKey(eventKey)) {
    // Letters sent by other programs or with Alt held go on.
    if (event.flags != 0) {
      result = HookResult::Pass;
      return;
    }
    // The word belongs to the window it was typed in.
    if (foreground != WordWindow) {
      EndWord();
      WordWindow = foreground;
    }
    const Text keyText = LetterText(eventKey, ShiftDown == 1, (CapsLock & 0x01) != 0);
    TypingStyle& style = StyleForLetter();
    result = HookResult::Swallow;
    NoteSwallowedPress(eventKey);
    AppendSymbol(ShiftMapSymbol(keyText, ShiftDown), SymbolSource::Letter);
    ApplyEdit(style.AddLetter(keyText));
    // A letter stays swallowed whether an emoticon fired or not; one that
    // fired replaced what an everyday word had in the window.
    if (CheckSymbols(SmileyEraseNow()) && WordStyles.everydayWord) EndWord();
    UpdateHelper();
    return;
  }

  if (event.flags == 0 && !modifier) {
    AppendSymbol(PressText(), SymbolSource::PassingKey);
  }
  result = CheckSymbols(SmileyEraseNow()) ? HookResult::Swallow : HookResult::Pass;
}

}  // namespace

HookResult KeyboardHookProc(const KeyEvent& event) {
  const KeyPathLock lock;
  NoteKeyboardHookCalled();
  HookResult result = HookResult::Pass;
  try {
    // Keys move the caret of the focused window; so does the program's own
    // output as it comes back through here.
    NoteOwnInput(TheOs().TickCount());
    HandleEvent(event, result);
    FlushErase();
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

namespace {

// On the hook thread, which the system then calls the procedures on.
// The keyboard hook goes first and comes last: while it is in, every key of
// the desktop waits for this thread, which must then be free to answer.
void RemoveHooksHere() {
  Os& os = TheOs();
  os.RemoveKeyboardHook(HookHandle);
  os.RemoveMouseHook(MouseHookHandle);
  os.RemoveFocusCaretHook(FocusCaretHookHandle);
  os.WatchDesktop(nullptr);
}

void InstallHooksHere() {
  // Installed twice, the procedures would see every event twice.
  RemoveHooksHere();
  Os& os = TheOs();
  // The slower registrations (a hidden window, session notifications,
  // WinEvent hooks) before any key waits for this thread.
  os.WatchDesktop(&OnDesktopEvent);
  FocusCaretHookHandle = os.SetFocusCaretHook(&FocusCaretHookProc);
  // The focus may already be in a password field: no focus change will say so.
  FocusUnknown();
  // Whatever was pressed or released while no hook listened went unheard.
  ForgetHeldKeys();
  SeedCapsLock();
  MouseHookHandle = os.SetMouseHook(&MouseHookProc);
  HookHandle = os.SetKeyboardHook(&KeyboardHookProc);
}

void ReinstallHooksHere(bool mouse) {
  Os& os = TheOs();
  os.RemoveKeyboardHook(HookHandle);
  ForgetHeldKeys();
  SeedCapsLock();
  HookHandle = os.SetKeyboardHook(&KeyboardHookProc);
  if (mouse) {
    os.RemoveMouseHook(MouseHookHandle);
    MouseHookHandle = os.SetMouseHook(&MouseHookProc);
  }
}

}  // namespace

void InstallHook() {
  const KeyPathLock lock;
  SetHooksWanted(true);
  RunOnHookThread(InstallHooksHere);
}

void ReinstallHooks(bool mouse) {
  RunOnHookThread([mouse] { ReinstallHooksHere(mouse); });
}

void RemoveHook() {
  const KeyPathLock lock;
  SetHooksWanted(false);
  RunOnHookThread(RemoveHooksHere);
}

Text TranslateKey(std::uint32_t vk) {
  Os& os = TheOs();
  // Only Shift and Caps Lock decide a character here (Ctrl and Alt chords
  // pass before). The hook thread's own keyboard state lags behind keys typed
  // into other programs, so both are the ones the hook has seen in the events
  // themselves (a Shift release held back behind a paste has not reached the
  // system's key state yet, but it has been seen).
  KeyboardState state{};
  if (ShiftDown == 1) state[VkShift] = 0x80;
  state[VkCapital] = CapsLock & 0x01;
  std::array<std::uint16_t, 2> units{};
  // Leaves a dead key that the user pressed in the window pending for it.
  const int count =
      os.KeyToUnicode(vk, os.MapVirtualKeyCode(vk, MapVkVkToVsc), state, units, ToUnicodeKeepState);
  if (count == 1) return Text(1, static_cast<char16_t>(units[0]));
  if (count == 2) return Text{static_cast<char16_t>(units[0]), static_cast<char16_t>(units[1])};
  return Text();
}

Text ShiftMapSymbol(const Text& text, std::uint8_t shift) {
  // The shifted symbols of the US layout, by unshifted symbol.
  static constexpr char16_t Pairs[][2] = {
      {u';', u':'}, {u'[', u'{'},  {u',', u'<'}, {u'.', u'>'}, {u'/', u'?'}, {u'\'', u'"'},
      {u']', u'}'}, {u'\\', u'|'}, {u'=', u'+'}, {u'-', u'_'}, {u'`', u'~'}, {u'0', u')'},
      {u'9', u'('}, {u'8', u'*'},  {u'7', u'&'}, {u'6', u'^'}, {u'5', u'%'}, {u'4', u'$'},
      {u'3', u'#'}, {u'2', u'@'},  {u'1', u'!'},
  };
  if (shift != 1 || text.size() != 1) return text;
  for (const auto& pair : Pairs) {
    if (text[0] == pair[0]) return Text(1, pair[1]);
  }
  return text;
}

}  // namespace tivolen
