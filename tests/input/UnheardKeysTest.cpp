// Keys pressed or released where the hook cannot hear them: on the secure
// desktop of Win+L, Ctrl+Alt+Del and UAC prompts, and in windows of elevated
// programs. Whatever happened there, typing goes on as the keys now are.
#include <gtest/gtest.h>

#include <ostream>

#include "KeyPathTest.h"
#include "input/ElevatedWindow.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"

namespace tivolen::test {
namespace {

using sim::SimDesktop;

// "k" and "ka", and the capitals that Caps Lock gives them.
constexpr char CapsTable[] = "K, 3483 3530\nKA, 3483\nk, 3482 3530\nka, 3482\n";

struct AwayCase {
  const char* name;
  void (*away)(SimDesktop& desk, WindowHandle windowA);
  const char16_t* kaTypes;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

WindowHandle AdminWindow(SimDesktop& desk) {
  sim::WindowKind admin;
  admin.processName = u"regedit.exe";
  admin.elevated = true;
  return desk.OpenWindowOf(admin);
}

const AwayCase AwayCases[] = {
    {"win_l_unlock",
     [](SimDesktop& d, WindowHandle) {
       d.Press(VkLWin);
       d.Press('L');
       d.EnterSecureDesktop(true);  // the key-ups happen on the lock screen
       d.Release('L');
       d.Release(VkLWin);
       d.Tap('P');
       d.Tap(VkReturn);
       d.LeaveSecureDesktop();
     },
     u"\u0d9a"},
    {"ctrl_alt_del_escape",
     [](SimDesktop& d, WindowHandle) {
       d.Press(VkControl);
       d.Press(VkMenu);
       d.Press(VkDelete);
       d.EnterSecureDesktop(false);
       d.Release(VkDelete);
       d.Release(VkMenu);
       d.Release(VkControl);
       d.Tap(VkEscape);
       d.LeaveSecureDesktop();
     },
     u"\u0d9a"},
    {"shift_held_into_a_uac_prompt_released_there",
     [](SimDesktop& d, WindowHandle) {
       d.Press(VkShift);
       d.EnterSecureDesktop(false);
       d.Release(VkShift);
       d.Tap(VkReturn);
       d.LeaveSecureDesktop();
     },
     u"\u0d9a"},
    {"caps_lock_switched_on_at_the_lock_screen",
     [](SimDesktop& d, WindowHandle) {
       d.EnterSecureDesktop(true);
       d.Tap(VkCapital);
       d.LeaveSecureDesktop();
     },
     u"\u0d9b"},
    {"turned_off_caps_lock_on_turned_on",
     [](SimDesktop& d, WindowHandle) {
       RemoveHook();  // the main window's Turn Off
       d.Tap(VkCapital);
       InstallHook();
     },
     u"\u0d9b"},
    {"caps_lock_switched_on_and_off_here",
     [](SimDesktop& d, WindowHandle) {
       d.Tap(VkCapital);
       d.Tap(VkCapital);
     },
     u"\u0d9a"},
    {"alt_tab_to_an_admin_window_alt_released_there_click_back",
     [](SimDesktop& d, WindowHandle windowA) {
       d.Press(VkMenu);
       d.Tap(VkTab);
       AdminWindow(d);
       d.Release(VkMenu);
       d.Click(windowA, 0);
     },
     u"\u0d9a"},
    {"caps_lock_switched_on_in_an_admin_window",
     [](SimDesktop& d, WindowHandle windowA) {
       AdminWindow(d);
       d.Tap(VkCapital);
       d.Click(windowA, 0);
     },
     u"\u0d9b"},
};

class KeysUnheard : public KeyPathTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(KeysUnheard, KaTypesWhatTheKeysNowSay) {
  UseTable(CapsTable);
  ToggleMode();
  const AwayCase& c = GetParam();
  c.away(desk, windowA);
  desk.SetWindowText(windowA, u"");
  Type("ka");
  EXPECT_EQ(TextOfA(), Units(c.kaTypes));
}

INSTANTIATE_TEST_SUITE_P(AfterBeingAway, KeysUnheard, ::testing::ValuesIn(AwayCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A Ctrl that is really held still makes shortcuts of letters: the system
// says it is down.
TEST_F(SinhalaTypingTest, ModifierReallyHeldAfterUnlockStillCounts) {
  desk.EnterSecureDesktop(true);
  desk.Press(VkControl);  // held while unlocking
  desk.LeaveSecureDesktop();
  EXPECT_EQ(desk.Press('K'), HookResult::Pass);
  desk.Release('K');
  desk.Release(VkControl);
  EXPECT_EQ(InputBuffer, u"");
}

// An administrator's window: the tray says why nothing is typed there, its
// keys reach it as typed, and typing resumes elsewhere.
TEST_F(SinhalaTypingTest, AdminWindowShowsItsOwnTrayPicture) {
  const WindowHandle admin = AdminWindow(desk);
  EXPECT_EQ(desk.trayIcon, u"admin");
  EXPECT_EQ(desk.trayTip, u"Tivolen cannot type into administrator windows");
  Type("ka");
  EXPECT_EQ(desk.WindowText(admin), u"ka");
  EXPECT_EQ(desk.injected.size(), 0u);

  desk.Click(windowA, 0);
  EXPECT_EQ(desk.trayIcon, u"si");
  EXPECT_EQ(desk.trayTip, u"");
  Type("ka");
  EXPECT_EQ(TextOfA(), "U+0D9A");
}

// Output waiting behind a paste when an administrator's window takes the
// focus is not sent into it, and a Shift released meanwhile does not stay
// down for the whole system.
TEST_F(KeyPathTest, AdminWindowGetsNothingQueuedAndNoKeyStaysDown) {
  UseTable(CapsTable);
  ToggleMode();
  SettingsRecord.OutputEngine = 2;
  desk.clipboardHeldUntil = desk.tick + 100;  // the paste waits for the clipboard
  desk.Press(VkShift);
  desk.Tap('K');
  desk.Release(VkShift);  // held back behind the paste
  Type("a");
  ASSERT_TRUE(desk.KeyDownNow(VkLShift));

  const WindowHandle admin = AdminWindow(desk);
  desk.Wait(2000);
  EXPECT_EQ(desk.WindowText(admin), u"");
  EXPECT_EQ(desk.droppedInjections, 0);

  desk.Click(windowA, 0);
  EXPECT_FALSE(desk.KeyDownNow(VkLShift));
  EXPECT_EQ(TextOfA(), "");
  Type("ka");
  EXPECT_EQ(TextOfA(), "U+0D9A");
}

}  // namespace
}  // namespace tivolen::test
