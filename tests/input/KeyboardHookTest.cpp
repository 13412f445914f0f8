// The keyboard hook as the user meets it: keys pressed on the simulated
// desktop, the text that appears in the focused window.
#include <gtest/gtest.h>

#include <ostream>

#include "KeyPathTest.h"
#include "engine/Suggestions.h"
#include "engine/TextHelpers.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"

namespace tivolen::test {
namespace {

using sim::Injection;

class KeyboardHook : public SinhalaTypingTest {};

// ---- Words typed through the hook, by both routes ----

struct WordCase {
  const char* name;
  const char* keys;
  const char* windowShows;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

const WordCase WordCases[] = {
    {"kha", "kha", "U+0D9B"},
    {"tha_waits_then_completes", "tha", "U+0DAD"},
    {"kra_restarts_at_r", "kra", "U+0D9A U+0DCA U+0DBB"},
    {"thx_loses_held_letters", "thx", "U+0DA7 U+0DCA"},
    {"space_ends_a_word", "kha tha", "U+0D9B U+0020 U+0DAD"},
    {"backspace_erases_and_resets", "ka\bra", "U+0DBB"},
};

class Words : public KeyboardHook,
              public ::testing::WithParamInterface<std::tuple<WordCase, int>> {};

TEST_P(Words, LeaveTheSinhalaTextInTheWindow) {
  const auto& [word, route] = GetParam();
  SettingsRecord.OutputEngine = static_cast<std::uint8_t>(route);
  Type(word.keys);
  EXPECT_EQ(TextOfA(), word.windowShows);
  EXPECT_EQ(ShiftDown, 0);
}

INSTANTIATE_TEST_SUITE_P(ByBothRoutes, Words,
                         ::testing::Combine(::testing::ValuesIn(WordCases),
                                            ::testing::Values(1, 2)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  (std::get<1>(p.param) == 1 ? "_by_keys" : "_by_clipboard");
                         });

// t h a, event by event: the step's erase and type actions reach the window
// as injected keys, each behind the letter that caused it.
TEST_F(KeyboardHook, ThaEventByEvent) {
  struct Step {
    std::uint32_t key;
    const char* windowShows;
    const char* buffer;
    std::int32_t emitted;
    std::size_t backspaces;  // injected this event (down and up each count)
    std::size_t unicodeKeys;
  };
  const Step steps[] = {
      {'T', "U+0DA7 U+0DCA", "t", 2, 0, 2},
      {'H', "U+0DA7 U+0DCA", "th", 2, 0, 0},
      {'A', "U+0DAD", "tha", 1, 4, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.buffer);
    desk.injected.clear();
    EXPECT_EQ(desk.Press(step.key), HookResult::Swallow);
    EXPECT_EQ(TextOfA(), step.windowShows);
    EXPECT_EQ(InputBuffer, Utf16(step.buffer));
    EXPECT_EQ(EmittedLength, step.emitted);
    std::size_t backspaces = 0, unicodeKeys = 0;
    for (const Injection& sent : desk.injected) {
      EXPECT_EQ(sent.call, Injection::Call::SendInput);
      EXPECT_EQ(sent.input.dwExtraInfo, InjectedMarker);
      if (sent.input.wVk == VkBack) ++backspaces;
      if (sent.input.dwFlags == KeyEventFUnicode) ++unicodeKeys;
    }
    EXPECT_EQ(backspaces, step.backspaces);
    EXPECT_EQ(unicodeKeys, step.unicodeKeys);
    EXPECT_EQ(desk.Release(step.key), HookResult::Swallow);
  }
  // The erase of the last step came before the new text.
  ASSERT_FALSE(desk.injected.empty());
  EXPECT_EQ(desk.injected.front().input.wVk, VkBack);
  EXPECT_EQ(desk.injected.back().input.wScan, 0x0DAD);
}

// The smiley guard's example: ":" passes to the window, "p" is transliterated
// and then the whole smiley replaces it, "a" continues the old buffer.
using SmileyGuard = KeyPathTest;

TEST_F(SmileyGuard, SmileyReplacesWhatWasTypedForIt) {
  UseTable("p, 3508 3530\npa, 3508\n");
  UseBuiltInSmileys();
  ToggleMode();
  EXPECT_EQ(desk.Press(VkShift), HookResult::Pass);
  EXPECT_EQ(desk.Press(0xBA), HookResult::Pass);  // the ; key
  desk.Release(0xBA);
  desk.Release(VkShift);
  EXPECT_EQ(Units(desk.WindowText(windowA)), "U+003A");
  EXPECT_EQ(SymbolBuffer, u":");

  EXPECT_EQ(desk.Press('P'), HookResult::Swallow);
  EXPECT_EQ(desk.WindowText(windowA), u":p");
  EXPECT_TRUE(desk.ReadClipboard().empty()) << "the clipboard is as it was";
  EXPECT_EQ(EmittedLength, 0);
  EXPECT_EQ(InputBuffer, u"p");
  desk.Release('P');

  Type("a");
  EXPECT_EQ(desk.WindowText(windowA), u":p\u0db4");
  EXPECT_EQ(SymbolBuffer, u"a");
}

TEST_F(KeyboardHook, InjectedEventsPassUntouched) {
  Type("th");
  KeyEvent ownLetter{'K', 0x25, LlkhfInjected, 0, InjectedMarker};
  KeyEvent ownBackspace{VkBack, 0x0E, LlkhfInjected, 0, InjectedMarker};
  EXPECT_EQ(desk.SendEvent(ownLetter), HookResult::Pass);
  EXPECT_EQ(desk.SendEvent(ownBackspace), HookResult::Pass);
  EXPECT_EQ(InputBuffer, u"th");
  EXPECT_EQ(EmittedLength, 2);
}

// Modifiers are followed in English mode too, so that one held across a
// switch of the mode still counts.
TEST_F(KeyboardHook, EnglishModeLetsEverythingPassAndFollowsTheModifiers) {
  ToggleMode();
  ASSERT_EQ(SinhalaMode, 0);
  for (const std::uint32_t key : {VkShift, VkControl, static_cast<std::uint32_t>('K'), VkSpace}) {
    EXPECT_EQ(desk.Press(key), HookResult::Pass);
  }
  EXPECT_EQ(ShiftDown, 1);
  EXPECT_EQ(CtrlAltDown, 1);
  EXPECT_EQ(InputBuffer, u"");
  ToggleMode();
  EXPECT_EQ(desk.Press('K'), HookResult::Pass);
  EXPECT_EQ(InputBuffer, u"");
}

// Shortcuts reach the window: nothing is transliterated while Ctrl or Alt is
// held. Alt presses carry the Alt-down flag, so letters pass by their flags.
TEST_F(KeyboardHook, CtrlAndAltShortcutsPassThrough) {
  for (const std::uint32_t modifier : {VkControl, VkMenu, VkRControl}) {
    SCOPED_TRACE(modifier);
    desk.Press(modifier);
    EXPECT_EQ(desk.Press('K'), HookResult::Pass);
    EXPECT_EQ(desk.Release('K'), HookResult::Pass);
    desk.Release(modifier);
    EXPECT_EQ(InputBuffer, u"");
    EXPECT_EQ(TextOfA(), "");
  }
  EXPECT_EQ(CtrlAltDown, 0);
  Type("k");
  EXPECT_EQ(TextOfA(), "U+0D9A U+0DCA");
}

class ResetKeys : public KeyboardHook, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(ResetKeys, EmptyTheBuffersAndPass) {
  Type("th");
  SymbolBuffer = u"th";
  EXPECT_EQ(desk.Press(GetParam()), HookResult::Pass);
  EXPECT_EQ(InputBuffer, u"");
  EXPECT_EQ(SymbolBuffer, u"");
  EXPECT_EQ(EmittedLength, 0);
}

// A fast typist presses the next word's first letter before letting go of
// Space (or Enter, or Backspace): the release must not end that new word.
TEST_P(ResetKeys, ReleasedLateLeaveTheNextWordAlone) {
  Type("k");
  desk.Press(GetParam());
  Type("k");
  EXPECT_EQ(desk.Release(GetParam()), HookResult::Pass);
  Type("a");
  EXPECT_EQ(Units(RightStr(desk.WindowText(windowA), 1)), "U+0D9A");
  EXPECT_EQ(InputBuffer, u"ka");
}

INSTANTIATE_TEST_SUITE_P(Keys, ResetKeys, ::testing::Values(VkSpace, VkReturn, VkBack),
                         [](const auto& p) {
                           return std::string(p.param == VkSpace    ? "space"
                                              : p.param == VkReturn ? "enter"
                                                                    : "backspace");
                         });

TEST_F(KeyboardHook, ShiftTurnsLettersUpperCaseAndDigitsIntoSymbols) {
  desk.Press(VkShift);
  EXPECT_EQ(ShiftDown, 1);
  EXPECT_EQ(desk.Press('K'), HookResult::Swallow);
  EXPECT_EQ(InputBuffer, u"K");
  EXPECT_EQ(SymbolBuffer, u"K");
  EXPECT_EQ(desk.Press('1'), HookResult::Pass);
  EXPECT_EQ(SymbolBuffer, u"K!");
  desk.Release(VkShift);
  EXPECT_EQ(ShiftDown, 0);
  EXPECT_EQ(desk.WindowText(windowA), u"!");
}

// A modifier is down or up by the release bit of its own event alone:
// injected by another program, with Alt held or extended, a press is a press.
// The right Shift is recognised by its scan code, the Win keys by their
// virtual keys.
TEST_F(KeyboardHook, ModifierFlagsFollowTheReleaseBit) {
  const struct {
    std::uint32_t vk, scan, flags;
    bool shift;
    std::uint8_t expected;
  } cases[] = {
      {VkLShift, 42, 0, true, 1},
      {VkRShift, 54, LlkhfExtended, true, 1},
      {VkShift, 54, 0, true, 1},
      {VkLShift, 42, LlkhfAltDown, true, 1},
      {VkLShift, 42, LlkhfInjected, true, 1},
      {VkLShift, 42, LlkhfUp, true, 0},
      {VkLShift, 42, LlkhfUp | LlkhfInjected, true, 0},
      {VkLControl, 29, 0, false, 1},
      {VkRControl, 29, LlkhfExtended, false, 1},
      {VkLControl, 0, LlkhfInjected, false, 1},
      {VkLControl, 29, LlkhfUp, false, 0},
      {VkLMenu, 56, LlkhfAltDown, false, 1},
      {VkLMenu, 56, LlkhfUp, false, 0},
      {VkLWin, 0x5B, LlkhfExtended, false, 1},
      {VkRWin, 0x5C, LlkhfExtended | LlkhfUp, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vk << " flags " << c.flags);
    HeldModifiers = 0;
    desk.keyState = {};  // the other keys as the system has them: up
    desk.SendEvent({c.vk, c.scan, c.flags, 0, 0});
    EXPECT_EQ(c.shift ? ShiftDown : CtrlAltDown, c.expected);
    EXPECT_EQ(SymbolBuffer, u"");
  }
}

// A letter event that is not a clean press never reaches the buffer and goes
// on; a release is swallowed only after a swallowed press.
TEST_F(KeyboardHook, LetterEventsWithFlagsAreNotTransliterated) {
  const struct {
    std::uint32_t flags;
    HookResult verdict;
  } cases[] = {
      {LlkhfUp, HookResult::Pass},
      {LlkhfInjected, HookResult::Pass},
      {LlkhfAltDown, HookResult::Pass},
      {LlkhfUp | LlkhfInjected, HookResult::Pass},
      {LlkhfUp | LlkhfAltDown, HookResult::Pass},
      {LlkhfExtended, HookResult::Pass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(desk.SendEvent({'K', 0x25, c.flags, 0, 0}), c.verdict);
    EXPECT_EQ(InputBuffer, u"");
  }
}

TEST_F(KeyboardHook, KeysWithoutCharacterPassAndAddNothing) {
  Type("t");
  for (const std::uint32_t key : {VkF1, VkLeft, VkDelete}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(desk.Press(key), HookResult::Pass);
    EXPECT_EQ(desk.Release(key), HookResult::Pass);
    EXPECT_EQ(SymbolBuffer, u"t");
  }
}

// After every event, whatever path it took, SymbolBuffer holds at most
// MaxSymbolLength units: the last ones.
TEST_F(KeyboardHook, SymbolBufferIsTrimmedAfterEveryEvent) {
  MaxSymbolLength = 2;
  const struct {
    const char* name;
    KeyEvent event;
    bool english;
    bool capture;
  } cases[] = {
      {"injected", {'K', 0x25, LlkhfInjected, 0, InjectedMarker}, false, false},
      {"english_mode", {'K', 0x25, 0, 0, 0}, true, false},
      {"capture_mode", {'K', 0x25, 0, 0, 0}, false, true},
      {"symbol", {'1', 0x02, 0, 0, 0}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SinhalaMode = c.english ? 0 : 1;
    CaptureShifterKey = c.capture ? 1 : 0;
    SymbolBuffer = u"wxyz";
    desk.SendEvent(c.event);
    EXPECT_EQ(SymbolBuffer.size(), 2u);
    EXPECT_EQ(SymbolBuffer.back(), c.event.vkCode == '1' ? u'1' : u'z');
  }
  MaxSymbolLength = 0;
  Type("k");
  EXPECT_EQ(SymbolBuffer, u"");
}

// While the shifter-key box has the focus it shows the number of each key;
// the keyboard itself goes on working for the box and every other window.
TEST_F(KeyboardHook, CaptureModeShowsKeyNumbersAndPassesEverything) {
  CaptureShifterKey = 1;
  EXPECT_EQ(desk.Press(VkScroll), HookResult::Pass);
  EXPECT_EQ(desk.shifterKeyText, u"145");
  EXPECT_EQ(SinhalaMode, 1);
  EXPECT_EQ(desk.Press('K'), HookResult::Pass);
  EXPECT_EQ(desk.shifterKeyText, u"75");
  EXPECT_EQ(desk.Release(VkRShift), HookResult::Pass);
  EXPECT_EQ(desk.shifterKeyText, u"161");  // the key's own virtual key
  EXPECT_EQ(InputBuffer, u"");
}

TEST_F(KeyboardHook, VisibleHelperWindowListsCompletions) {
  ASSERT_NE(HelperWindow, NoHelperWindow);
  Type("k");
  EXPECT_EQ(desk.helperWindows.at(HelperWindow).label, BuildSuggestions(u"k"));
  EXPECT_NE(BuildSuggestions(u"k"), u"");

  // Hidden or gone, the helper window gets nothing and typing goes on.
  desk.helperWindows.at(HelperWindow).visible = false;
  desk.helperWindows.at(HelperWindow).label = u"hidden";
  Type(" t");
  EXPECT_EQ(desk.helperWindows.at(HelperWindow).label, u"hidden");
  desk.DestroyHelperWindow(HelperWindow);
  Type("ha");
  EXPECT_EQ(TextOfA(), "U+0D9A U+0DCA U+0020 U+0DAD");
}

// An error after a letter was swallowed leaves it swallowed; the rest of
// that event is dropped, and the next keys are handled as usual.
TEST_F(KeyboardHook, ErrorAfterTheVerdictKeepsItAndTypingGoesOn) {
  desk.helperLabelFails = true;
  EXPECT_EQ(desk.Press('T'), HookResult::Swallow);
  EXPECT_EQ(TextOfA(), "U+0DA7 U+0DCA");
  MaxSymbolLength = 0;
  EXPECT_EQ(desk.Press('H'), HookResult::Swallow);  // waits: nothing injected
  EXPECT_EQ(SymbolBuffer, u"th") << "the final trimming is skipped too";
  desk.helperLabelFails = false;
  Type("a");
  EXPECT_EQ(TextOfA(), "U+0DAD");
}

// Turned off from the main window, the program sees no key at all.
TEST_F(KeyboardHook, RemovedHookSeesNothingUntilInstalledAgain) {
  const HookHandleType installed = HookHandle;
  RemoveHook();
  EXPECT_EQ(HookHandle, installed);
  Type("ka");
  desk.Tap(VkScroll);
  EXPECT_EQ(SinhalaMode, 1);
  EXPECT_EQ(desk.WindowText(windowA), u"ka");
  RemoveHook();  // not installed: no effect

  desk.hookInstallFails = true;
  InstallHook();
  EXPECT_EQ(HookHandle, 0u);
  desk.hookInstallFails = false;
  InstallHook();
  Type("a");
  EXPECT_EQ(desk.WindowText(windowA), u"ka\u0d85");
}

TEST(ShiftMapSymbol, MapsTheUsShiftedSymbolsOnlyWithShift) {
  const std::u16string plain = u";[,./']\\=-`0987654321";
  const std::u16string shifted = u":{<>?\"}|+_~)(*&^%$#@!";
  ASSERT_EQ(plain.size(), 21u);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const Text key(1, plain[i]);
    EXPECT_EQ(ShiftMapSymbol(key, 1), Text(1, shifted[i])) << static_cast<char>(plain[i]);
    EXPECT_EQ(ShiftMapSymbol(key, 0), key);
  }
  for (const Text& unchanged : {Text(u"a"), Text(u""), Text(u"11"), Text(u"!"), Text(u" ")}) {
    EXPECT_EQ(ShiftMapSymbol(unchanged, 1), unchanged);
  }
}

}  // namespace
}  // namespace tivolen::test
