// The word being typed follows the caret: whatever moves the caret or types
// elsewhere ends the word, so the next letter never erases text that is not
// the word's. Shortcuts reach their window, and the case of a letter comes
// from the keys as they are now.
#include <gtest/gtest.h>

#include <ostream>

#include "KeyPathTest.h"
#include "input/FocusCaretWatch.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"

namespace tivolen::test {
namespace {

using sim::SimDesktop;

class WordBoundary : public SinhalaTypingTest {
 protected:
  void Chord(std::uint32_t modifier, std::uint32_t key) {
    desk.Press(modifier);
    desk.Tap(key);
    desk.Release(modifier);
  }
};

// In window A holding "x ", the user types k (්-form ක්), does something,
// then types a. When the word ended, a starts afresh (අ) at the caret; when
// it did not, ka replaces ක් with ක.
struct BetweenCase {
  const char* name;
  void (*act)(SimDesktop& desk);
  const char16_t* windowShows;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const BetweenCase& c, std::ostream* os) { *os << c.name; }

const BetweenCase Between[] = {
    // Keys that type something end the word.
    {"a_digit", [](SimDesktop& d) { d.Tap('1'); }, u"x \u0d9a\u0dca1\u0d85"},
    {"a_hyphen", [](SimDesktop& d) { d.Tap(0xBD); }, u"x \u0d9a\u0dca-\u0d85"},
    {"tab", [](SimDesktop& d) { d.Tap(VkTab); }, u"x \u0d9a\u0dca\t\u0d85"},
    {"numpad_1", [](SimDesktop& d) { d.Tap(VkNumpad1); }, u"x \u0d9a\u0dca1\u0d85"},
    // Keys that move the caret or edit end it, wherever the caret goes.
    {"left_arrow", [](SimDesktop& d) { d.Tap(VkLeft); }, u"x \u0d9a\u0d85\u0dca"},
    {"home", [](SimDesktop& d) { d.Tap(VkHome); }, u"\u0d85x \u0d9a\u0dca"},
    {"end", [](SimDesktop& d) { d.Tap(VkEnd); }, u"x \u0d9a\u0dca\u0d85"},
    {"delete", [](SimDesktop& d) { d.Tap(VkDelete); }, u"x \u0d9a\u0dca\u0d85"},
    {"escape", [](SimDesktop& d) { d.Tap(VkEscape); }, u"x \u0d9a\u0dca\u0d85"},
    {"f5", [](SimDesktop& d) { d.Tap(VkF1 + 4); }, u"x \u0d9a\u0dca\u0d85"},
    // A chord ends it, whatever the window made of it: here Ctrl+Backspace
    // erased the word, and the space before it stays.
    {"ctrl_backspace",
     [](SimDesktop& d) {
       d.Press(VkControl);
       d.Tap(VkBack);
       d.Release(VkControl);
     },
     u"x \u0d85"},
    {"ctrl_z",
     [](SimDesktop& d) {
       d.Press(VkControl);
       d.Tap('Z');
       d.Release(VkControl);
     },
     u"x \u0d9a\u0dca\u0d85"},
    {"win_d",
     [](SimDesktop& d) {
       d.Press(VkLWin);
       d.Tap('D');
       d.Release(VkLWin);
     },
     u"x \u0d9a\u0dca\u0d85"},
    // A click ends it, with any button, wherever it lands.
    {"click_at_the_start", [](SimDesktop& d) { d.Click(d.foreground, 0); },
     u"\u0d85x \u0d9a\u0dca"},
    {"click_at_the_caret", [](SimDesktop& d) { d.Click(d.foreground, 4); },
     u"x \u0d9a\u0dca\u0d85"},
    {"right_click", [](SimDesktop& d) { d.ClickOtherButton(); }, u"x \u0d9a\u0dca\u0d85"},
    // Text that arrives without keys ends it: erasing would eat into it.
    {"voice_typing_inserts_a_word",
     [](SimDesktop& d) {
       d.Wait(2000);
       d.InsertWithoutKeys(d.foreground, u"v");
     },
     u"x \u0d9a\u0dcav\u0d85"},
    {"the_window_moves_the_focus_to_its_next_field",
     [](SimDesktop& d) { d.MoveFocusWithin(d.foreground); }, u"x \u0d9a\u0dca\u0d85"},
    // A pause alone, and the window showing the program's own text late,
    // keep it.
    {"a_pause", [](SimDesktop& d) { d.Wait(5000); }, u"x \u0d9a"},
    // Letters typed in English mode are text at the caret too.
    {"english_letter_between",
     [](SimDesktop& d) {
       d.Tap(VkScroll);
       d.Tap('X');
       d.Tap(VkScroll);
     },
     u"x \u0d9a\u0dcax\u0d85"},
    // Keys that leave the caret where it was keep the word.
    {"shift_tapped", [](SimDesktop& d) { d.Tap(VkShift); }, u"x \u0d9a"},
    {"caps_lock_on_and_off",
     [](SimDesktop& d) {
       d.Tap(VkCapital);
       d.Tap(VkCapital);
     },
     u"x \u0d9a"},
    {"mode_off_and_on_again",
     [](SimDesktop& d) {
       d.Tap(VkScroll);
       d.Tap(VkScroll);
     },
     u"x \u0d9a"},
    {"a_key_released", [](SimDesktop& d) { d.Release(VkLeft); }, u"x \u0d9a"},
};

// The window shows the program's output late: its caret moves then, which
// is no sign of text from elsewhere, as long as it is no later than a second.
TEST_F(WordBoundary, AWindowShowingTheOutputLateKeepsTheWord) {
  desk.windowLags = true;
  Type("k");
  desk.Wait(OwnCaretMoveMs);
  desk.CatchUp();
  Type("a");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a");
}

class EndsTheWord : public WordBoundary, public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(EndsTheWord, OrKeepsIt) {
  const BetweenCase& c = GetParam();
  desk.SetWindowText(windowA, u"x ");
  Type("k");
  c.act(desk);
  Type("a");
  EXPECT_EQ(desk.WindowText(windowA), Text(c.windowShows))
      << Units(desk.WindowText(windowA)) << " instead of " << Units(c.windowShows);
}

INSTANTIATE_TEST_SUITE_P(KOneThingThenA, EndsTheWord, ::testing::ValuesIn(Between),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WordBoundary, KInOneWindowThenAInAnotherLeavesBothTexts) {
  const WindowHandle windowB = desk.OpenWindow();
  desk.SetWindowText(windowB, u"hello");
  desk.Focus(windowA);
  Type("k");
  desk.Focus(windowB);  // a window came to the front without a key or a click
  Type("a");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a\u0dca");
  EXPECT_EQ(desk.WindowText(windowB), u"hello\u0d85");
}

// Shortcuts reach the window whoever holds the modifier: the keyboard, a key
// remapper, or both Ctrl keys. Nothing enters the word, and once the
// modifier is let go letters are transliterated again.
struct ChordCase {
  const char* name;
  void (*hold)(SimDesktop& desk);
  void (*letGo)(SimDesktop& desk);
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ChordCase& c, std::ostream* os) { *os << c.name; }

const ChordCase Chords[] = {
    {"ctrl", [](SimDesktop& d) { d.Press(VkControl); },
     [](SimDesktop& d) { d.Release(VkControl); }},
    {"win", [](SimDesktop& d) { d.Press(VkLWin); }, [](SimDesktop& d) { d.Release(VkLWin); }},
    {"right_win", [](SimDesktop& d) { d.Press(VkRWin); }, [](SimDesktop& d) { d.Release(VkRWin); }},
    {"ctrl_from_a_key_remapper", [](SimDesktop& d) { d.SendFromOtherProgram(VkLControl, false); },
     [](SimDesktop& d) { d.SendFromOtherProgram(VkLControl, true); }},
    {"ctrl_held_while_alt_is_tapped",
     [](SimDesktop& d) {
       d.Press(VkControl);
       d.Tap(VkMenu);
     },
     [](SimDesktop& d) { d.Release(VkControl); }},
    {"left_ctrl_held_after_right_ctrl_let_go",
     [](SimDesktop& d) {
       d.Press(VkControl);
       d.Press(VkRControl);
       d.Release(VkRControl);
     },
     [](SimDesktop& d) { d.Release(VkControl); }},
};

class Shortcuts : public WordBoundary, public ::testing::WithParamInterface<ChordCase> {};

TEST_P(Shortcuts, ReachTheWindowAndLeaveTheWordAlone) {
  const ChordCase& c = GetParam();
  c.hold(desk);
  EXPECT_EQ(desk.Press('E'), HookResult::Pass);
  EXPECT_EQ(desk.Release('E'), HookResult::Pass);
  EXPECT_EQ(InputBuffer, u"");
  EXPECT_EQ(desk.WindowText(windowA), u"");
  c.letGo(desk);
  EXPECT_EQ(CtrlAltDown, 0);
  Type("k");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a\u0dca");
}

INSTANTIATE_TEST_SUITE_P(Held, Shortcuts, ::testing::ValuesIn(Chords),
                         [](const auto& p) { return std::string(p.param.name); });

// A letter's release goes where its press went, so no program sees a key
// that stays down or a release without its press.
TEST_F(WordBoundary, ALettersReleaseFollowsItsPress) {
  // Ctrl let go before Z: the press reached the window, so must the release.
  desk.Press(VkControl);
  EXPECT_EQ(desk.Press('Z'), HookResult::Pass);
  desk.Release(VkControl);
  EXPECT_EQ(desk.Release('Z'), HookResult::Pass);

  // K swallowed, then Ctrl pressed before K is let go.
  EXPECT_EQ(desk.Press('K'), HookResult::Swallow);
  desk.Press(VkControl);
  EXPECT_EQ(desk.Release('K'), HookResult::Swallow);
  desk.Release(VkControl);

  // Pressed in English mode, let go in Sinhala mode.
  ToggleMode();
  EXPECT_EQ(desk.Press('T'), HookResult::Pass);
  ToggleMode();
  EXPECT_EQ(desk.Release('T'), HookResult::Pass);

  // Held down: every repeat is swallowed, and the one release with them.
  EXPECT_EQ(desk.Press('A'), HookResult::Swallow);
  EXPECT_EQ(desk.Press('A'), HookResult::Swallow);
  EXPECT_EQ(desk.Release('A'), HookResult::Swallow);
  EXPECT_EQ(SwallowedLetters, 0u);
}

// The hook thread's own copy of the keyboard state lags behind keys that went
// to other programs; the case of a letter must not.
TEST_F(WordBoundary, CapsLockIsReadAsItIsNow) {
  desk.programThreadState = desk.keyState;  // Caps Lock off, and stuck there
  desk.Tap(VkCapital);
  Type("k");
  EXPECT_EQ(InputBuffer, u"K");

  desk.programThreadState = desk.keyState;  // Caps Lock on, and stuck there
  desk.Tap(VkCapital);
  Type(" k");
  EXPECT_EQ(InputBuffer, u"k");
}

TEST_F(WordBoundary, AShiftHeldInAnotherProgramsEventsMakesCapitals) {
  desk.SendFromOtherProgram(VkLShift, false);
  Type("k");
  EXPECT_EQ(InputBuffer, u"K");
  desk.SendFromOtherProgram(VkLShift, true);
  Type(" k");
  EXPECT_EQ(InputBuffer, u"k");
}

TEST_F(WordBoundary, APendingDeadKeyIsLeftForTheWindow) {
  desk.deadKeyPending = true;
  Type("ka");
  EXPECT_TRUE(desk.deadKeyPending);
}

// The mouse hook comes and goes with the keyboard hook, and installing again
// (as after the system dropped a hook) never leaves two of either.
TEST_F(WordBoundary, AllHooksComeAndGoTogether) {
  EXPECT_TRUE(desk.mouseHookInstalled());
  EXPECT_TRUE(desk.focusCaretHookInstalled());
  InstallHook();
  InstallHook();
  EXPECT_EQ(desk.keyboardHooksRegistered, 1);
  EXPECT_TRUE(desk.mouseHookInstalled());
  Type("k");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a\u0dca");

  RemoveHook();
  EXPECT_FALSE(desk.hookInstalled());
  EXPECT_FALSE(desk.mouseHookInstalled());
  EXPECT_FALSE(desk.focusCaretHookInstalled());
  EXPECT_EQ(desk.keyboardHooksRegistered, 0);
}

}  // namespace
}  // namespace tivolen::test
