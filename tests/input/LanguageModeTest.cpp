// Switching Sinhala mode: toggle keys, tray icon, clipboard keeping, helper
// window, and the smart switch's memory per window.
#include <gtest/gtest.h>

#include <ostream>

#include "KeyPathTest.h"
#include "input/InputState.h"
#include "input/LanguageMode.h"

namespace tivolen::test {
namespace {

class LanguageMode : public KeyPathTest {
 protected:
  void SetUp() override {
    KeyPathTest::SetUp();
    UseTable(ExampleTable);
  }
};

struct ToggleCase {
  const char* name;
  KeyEvent event;
  std::uint8_t shifterKey;
  bool toggles;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

// A press of Scroll Lock or of the shifter key (by its virtual key) toggles,
// extended or not, unless Alt is held or another program sent it. Num Lock is
// the default shifter key; Pause shares its scan code and Break (Ctrl+Pause)
// Scroll Lock's, and neither toggles. VK_PAUSE comes from Pause and from
// Ctrl+Num Lock (extended): only the Pause key is Pause.
const ToggleCase ToggleCases[] = {
    {"scroll_lock_press", {VkScroll, 0x46, 0, 0, 0}, 144, true},
    {"scroll_lock_whatever_the_shifter_key", {VkScroll, 0x46, 0, 0, 0}, 123, true},
    {"shifter_key_f12", {123, 0x58, 0, 0, 0}, 123, true},
    {"pause_is_not_num_lock", {VkPause, 0x45, 0, 0, 0}, 144, false},
    {"break_is_not_scroll_lock", {VkCancel, 0x46, LlkhfExtended, 0, 0}, 144, false},
    {"pause_as_shifter_key", {VkPause, 0x45, 0, 0, 0}, VkPause, true},
    {"ctrl_num_lock_is_not_pause", {VkPause, 0x45, LlkhfExtended, 0, 0}, VkPause, false},
    {"num_lock_as_default_shifter_key", {VkNumLock, 0x45, LlkhfExtended, 0, 0}, 144, true},
    {"shifter_key_by_virtual_key_alone", {VkNumLock, 0, LlkhfExtended, 0, 0}, 144, true},
    {"num_lock_release", {VkNumLock, 0x45, LlkhfExtended | LlkhfUp, 0, 0}, 144, false},
    {"num_lock_with_alt", {VkNumLock, 0x45, LlkhfExtended | LlkhfAltDown, 0, 0}, 144, false},
    {"num_lock_from_other_program", {VkNumLock, 0x45, LlkhfInjected, 0, 0}, 144, false},
    {"scroll_lock_release", {VkScroll, 0x46, LlkhfUp, 0, 0}, 144, false},
    {"scroll_lock_extended", {VkScroll, 0x46, LlkhfExtended, 0, 0}, 144, true},
    {"scroll_lock_with_alt", {VkScroll, 0x46, LlkhfAltDown, 0, 0}, 144, false},
    {"scroll_lock_from_other_program", {VkScroll, 0x46, LlkhfInjected, 0, 0}, 144, false},
    {"scroll_lock_of_our_own", {VkScroll, 0x46, LlkhfInjected, 0, InjectedMarker}, 144, false},
    {"f12_when_not_shifter_key", {123, 0x58, 0, 0, 0}, 144, false},
    {"right_ctrl_as_shifter_key", {VkRControl, 0x1D, LlkhfExtended, 0, 0}, VkRControl, true},
    {"left_ctrl_when_right_ctrl_is_shifter_key", {VkLControl, 0x1D, 0, 0, 0}, VkRControl, false},
    {"ctrl_saved_by_an_earlier_version", {VkRControl, 0x1D, LlkhfExtended, 0, 0}, VkControl, true},
    {"shift_saved_by_an_earlier_version", {VkLShift, 0x2A, 0, 0, 0}, VkShift, true},
};

class ToggleKeys : public LanguageMode, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleKeys, ToggleOnlyOnACleanPress) {
  const ToggleCase& c = GetParam();
  SettingsRecord.ShifterKey = c.shifterKey;
  EXPECT_EQ(desk.SendEvent(c.event), HookResult::Pass);
  EXPECT_EQ(SinhalaMode, c.toggles ? 1 : 0);
  EXPECT_EQ(desk.trayIcon, c.toggles ? u"si" : u"");
}

INSTANTIATE_TEST_SUITE_P(Events, ToggleKeys, ::testing::ValuesIn(ToggleCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The keys as a keyboard sends them: Pause and Ctrl+Break leave the mode as
// it was, Num Lock (the default shifter key) and Scroll Lock switch it.
TEST_F(LanguageMode, PauseAndBreakToggleNothing) {
  desk.Tap(VkPause);
  desk.Press(VkControl);
  desk.Tap(VkPause);   // Break
  desk.Tap(VkScroll);  // Ctrl+Scroll Lock is Break too
  desk.Release(VkControl);
  EXPECT_EQ(SinhalaMode, 0);
  desk.Tap(VkNumLock);
  EXPECT_EQ(SinhalaMode, 1);
  desk.Tap(VkScroll);
  EXPECT_EQ(SinhalaMode, 0);
}

TEST_F(LanguageMode, HeldToggleKeyTogglesOnEveryRepeat) {
  const std::uint8_t expected[] = {1, 0, 1, 0, 1};
  for (const std::uint8_t mode : expected) {
    desk.Press(VkScroll);
    EXPECT_EQ(SinhalaMode, mode);
  }
  desk.Release(VkScroll);
  EXPECT_EQ(SinhalaMode, 1);
  EXPECT_EQ(desk.trayIconLoads, 5);  // the icon file is read at every change
}

TEST_F(LanguageMode, SwitchingOnAndOffBringsEverythingBack) {
  SettingsRecord.OutputEngine = 2;
  desk.clipboard = u"the user's text";
  desk.clipboardHasText = true;
  const HelperWindowId splash = desk.OpenSplashHelperWindow();
  HelperWindow = splash;

  ToggleMode();
  EXPECT_EQ(SinhalaMode, 1);
  EXPECT_EQ(desk.trayIcon, u"si");
  EXPECT_EQ(SavedClipboardText, u"the user's text");
  EXPECT_EQ(SinhalaWindows, std::vector<WindowHandle>{windowA});
  ASSERT_NE(HelperWindow, splash);
  EXPECT_TRUE(desk.HelperWindowVisible(HelperWindow));
  EXPECT_FALSE(desk.helperWindows.at(HelperWindow).hasPicture);
  EXPECT_FALSE(desk.HelperWindowExists(splash)) << "a replaced helper window is closed";

  Type("kha");  // every paste gives the user's text back
  EXPECT_EQ(desk.clipboard, u"the user's text");

  ToggleMode();
  EXPECT_EQ(SinhalaMode, 0);
  EXPECT_EQ(desk.trayIcon, u"en");
  EXPECT_EQ(desk.clipboard, u"the user's text");
  EXPECT_TRUE(SinhalaWindows.empty());
  EXPECT_EQ(HelperWindow, NoHelperWindow);
  EXPECT_TRUE(desk.helperWindows.empty());
  EXPECT_TRUE(desk.beeps.empty());
}

// The toggle key goes on under the new mode: switched off it reaches the
// window, switched on it is handled like any key without a character.
TEST_F(LanguageMode, ToggleKeyEventContinuesUnderTheNewMode) {
  Type("k");  // English: the letter reaches the window as typed
  EXPECT_EQ(desk.Press(VkScroll), HookResult::Pass);
  desk.Release(VkScroll);
  Type("k");
  EXPECT_EQ(desk.Press(VkScroll), HookResult::Pass);
  EXPECT_EQ(desk.WindowText(windowA), u"k\u0d9a\u0dca");
  EXPECT_EQ(InputBuffer, u"k") << "switching leaves the buffers alone";
}

TEST_F(LanguageMode, WithoutShowHelperTheFirstSwitchOffClosesTheSplash) {
  SettingsRecord.ShowHelper = 0;
  HelperWindow = desk.OpenSplashHelperWindow();
  ToggleMode();
  EXPECT_EQ(desk.helperWindows.size(), 1u);
  ToggleMode();
  EXPECT_EQ(HelperWindow, NoHelperWindow);
  EXPECT_TRUE(desk.helperWindows.empty());
  ToggleMode();
  ToggleMode();
  EXPECT_TRUE(desk.helperWindows.empty());
}

// A missing icon file fails the toggle after the mode has changed: the rest
// of the toggle is skipped, the event passes and typing goes on.
TEST_F(LanguageMode, MissingIconDuringToggleStillSwitches) {
  desk.iconFiles.clear();
  EXPECT_EQ(desk.Press(VkScroll), HookResult::Pass);
  EXPECT_EQ(SinhalaMode, 1);
  EXPECT_TRUE(SinhalaWindows.empty());
  EXPECT_EQ(HelperWindow, NoHelperWindow);
  desk.Release(VkScroll);
  Type("kha");
  EXPECT_EQ(TextOfA(), "U+0D9B");
  EXPECT_THROW(SetTrayIcon(u"si"), OsError);
}

TEST_F(LanguageMode, HeldClipboardBeepsOnceAndKeepsTheSavedText) {
  SettingsRecord.OutputEngine = 2;
  SavedClipboardText = u"older";
  desk.clipboardHold = sim::ClipboardHold::Always;
  ToggleMode();
  EXPECT_EQ(SinhalaMode, 1);
  EXPECT_EQ(SavedClipboardText, u"older");
  EXPECT_EQ(desk.beeps, std::vector<std::uint32_t>{MbIconHand});
  EXPECT_EQ(desk.clipboardOpens, 1) << "one attempt, no retry";
}

TEST_F(LanguageMode, ClipboardIsKeptOnlyWhenTheRouteIsClipboardAtEachToggle) {
  desk.clipboard = u"mine";
  desk.clipboardHasText = true;
  SettingsRecord.OutputEngine = 1;
  ToggleMode();
  EXPECT_EQ(desk.clipboardOpens, 0);
  SettingsRecord.OutputEngine = 2;
  ToggleMode();  // nothing of the program's is on the clipboard: it stays
  EXPECT_EQ(desk.clipboard, u"mine");
  EXPECT_EQ(desk.clipboardOpens, 0);
}

// Whatever the user copied while Sinhala mode was on stays when it goes off,
// whether a paste came before or after the copy.
TEST_F(LanguageMode, TextCopiedAfterSwitchingOnSurvivesSwitchingOff) {
  SettingsRecord.OutputEngine = 2;
  for (const char* typing : {"", "ka", "ka ki"}) {
    SCOPED_TRACE(typing);
    desk.CopyText(u"before");
    ToggleMode();
    Type(typing);
    desk.CopyText(u"copied meanwhile");
    Type(typing);
    ToggleMode();
    EXPECT_EQ(desk.clipboard, u"copied meanwhile");
  }
  EXPECT_TRUE(desk.beeps.empty());
}

// The clipboard is held for a second after a paste, so the user's content
// cannot go back at once. Switching off meanwhile writes nothing over it:
// the whole content (here a picture beside the text) comes back once the
// clipboard is free.
TEST_F(LanguageMode, SwitchingOffWhileTheContentWaitsToGoBackLeavesItWhole) {
  SettingsRecord.OutputEngine = 2;
  const ClipboardContent before = {{CfUnicodeText, {'b', 0, 0, 0}}, {CfDib, {40, 0, 0, 0}}};
  desk.Copy(before);
  ToggleMode();
  desk.clipboardHeldAfterRender = 1000;
  Type("k");
  desk.Wait(500);
  ToggleMode();
  EXPECT_EQ(desk.clipboard, u"\u0d9a\u0dca");
  desk.Wait(600);
  EXPECT_EQ(desk.ReadClipboard(), before);
  EXPECT_TRUE(desk.beeps.empty());
}

TEST_F(LanguageMode, ApplyStartModeSetsModeAndIconOnly) {
  for (const std::uint8_t start : {0, 1, 2}) {
    SettingsRecord.StartSinhala = start;
    ApplyStartMode();
    EXPECT_EQ(SinhalaMode, start == 1 ? 1 : 0);
    EXPECT_EQ(desk.trayIcon, start == 1 ? u"si" : u"en");
  }
  EXPECT_TRUE(SinhalaWindows.empty());
  EXPECT_TRUE(desk.helperWindows.empty());
  EXPECT_EQ(desk.clipboardOpens, 0);
}

// Switched on in A, the user moves to B: the first clean press there turns
// the mode to English and reaches B as typed; back in A, the first clean
// press turns Sinhala mode on again and is transliterated.
TEST_F(LanguageMode, SmartSwitchRemembersTheModePerWindow) {
  SettingsRecord.SmartSwitch = 1;
  ToggleMode();
  Type("k");
  const std::size_t helpers = desk.helperWindows.size();

  const WindowHandle windowB = desk.OpenWindow();
  desk.Press(VkShift);  // a clean press: the switch happens here
  EXPECT_EQ(SinhalaMode, 0);
  EXPECT_EQ(desk.trayIcon, u"en");
  desk.Release(VkShift);
  Type("ka");
  EXPECT_EQ(desk.WindowText(windowB), u"ka");

  desk.Focus(windowA);
  Type("a");
  EXPECT_EQ(SinhalaMode, 1);
  EXPECT_EQ(desk.trayIcon, u"si");
  EXPECT_EQ(TextOfA(), "U+0D9A U+0DCA U+0D85") << "the word ended when the user left A";
  EXPECT_EQ(LastForegroundWindow, windowA);
  EXPECT_EQ(desk.helperWindows.size(), helpers) << "the smart switch opens no helper window";
  EXPECT_EQ(SinhalaWindows, std::vector<WindowHandle>{windowA});
}

TEST_F(LanguageMode, SmartSwitchActsOnlyOnCleanPressesInAnotherWindow) {
  SettingsRecord.SmartSwitch = 1;
  SettingsRecord.StartSinhala = 1;
  ApplyStartMode();
  const int loads = desk.trayIconLoads;
  desk.Release('K');  // not a clean press
  EXPECT_EQ(SinhalaMode, 1);
  desk.Press('K');  // no window was ever switched on: English
  EXPECT_EQ(SinhalaMode, 0);
  desk.Press('K');  // same window again: nothing happens
  EXPECT_EQ(desk.trayIconLoads, loads + 1);

  // A window closed while in the list counts again when its handle comes back.
  ToggleMode();
  desk.CloseWindow(windowA);
  desk.OpenWindow();
  desk.Tap('K');
  EXPECT_EQ(SinhalaMode, 0);
  desk.OpenWindow(windowA);
  desk.Press('K');
  EXPECT_EQ(SinhalaMode, 1);
}

TEST_F(LanguageMode, WithoutSmartSwitchTheWindowListStillFollowsToggles) {
  ToggleMode();
  const WindowHandle windowB = desk.OpenWindow();
  ToggleMode();  // off in B: A stays listed
  ToggleMode();  // on in B
  EXPECT_EQ(SinhalaWindows, (std::vector<WindowHandle>{windowA, windowB}));
  desk.Focus(windowA);
  ToggleMode();
  EXPECT_EQ(SinhalaWindows, std::vector<WindowHandle>{windowB});
  EXPECT_EQ(LastForegroundWindow, 0u);
  EXPECT_TRUE(IsSinhalaWindow(windowB));
  EXPECT_FALSE(IsSinhalaWindow(windowA));
}

}  // namespace
}  // namespace tivolen::test
