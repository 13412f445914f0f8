// The watchdog that installs the hook again when the system has dropped it.
#include <gtest/gtest.h>

#include "KeyPathTest.h"
#include "input/HookWatchdog.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"

namespace tivolen::test {
namespace {

class HookWatchdog : public KeyPathTest {
 protected:
  void SetUp() override {
    ResetHookWatchdog();
    KeyPathTest::SetUp();
    UseTable(ExampleTable);
    ToggleMode();
    Look();  // the first look only notes the last-input time
  }

  // One tick of the program's one-second timer.
  bool Look() {
    desk.tick += 1000;
    return WatchHook(desk.lastInputTick, LookAtDesktop());
  }
};

TEST_F(HookWatchdog, DroppedHookIsInstalledAgainAndTypingResumes) {
  desk.DropHook();
  desk.Tap(VkA);
  EXPECT_EQ(TextOfA(), "U+0061");  // the dropped hook let the letter through raw

  EXPECT_FALSE(Look());  // input not heard by the hook, maybe still on its way
  desk.Tap(VkA);
  EXPECT_TRUE(Look());  // more input, still nothing: the hook is gone
  EXPECT_TRUE(desk.hookInstalled());
  EXPECT_EQ(desk.Press(VkA), HookResult::Swallow);
}

TEST_F(HookWatchdog, HookCallPendingAtOneLookIsNotADroppedHook) {
  desk.lastInputTick = desk.tick;  // the system has the key; our thread has not been called yet
  EXPECT_FALSE(Look());
  desk.Tap(VkA);  // the pending call arrives
  EXPECT_FALSE(Look());
  EXPECT_FALSE(Look());
}

TEST_F(HookWatchdog, NoReinstallWithoutInputOrWhileTheHookHearsIt) {
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Look()) << "idle, look " << i;
  for (int i = 0; i < 3; ++i) {
    desk.Tap(VkA);
    EXPECT_FALSE(Look()) << "typing, look " << i;
  }
}

// Moving the mouse is input too; the mouse hook hearing it shows the hooks
// are alive, and it does not end the word.
TEST_F(HookWatchdog, MouseMovesAreNotMistakenForADroppedHook) {
  desk.Tap('K');
  for (int i = 0; i < 3; ++i) {
    desk.tick += 10;
    desk.MoveMouse();
    EXPECT_FALSE(Look()) << "look " << i;
  }
  desk.Tap(VkA);
  EXPECT_EQ(TextOfA(), "U+0D9A");  // ka: still one word
}

// Moving the mouse now and then proves the mouse hook alive, not the
// keyboard hook: a look that finds a key as the latest input counts, and
// only the keyboard hook is installed again.
TEST_F(HookWatchdog, DeadKeyboardHookIsFoundWhileTheMouseMoves) {
  desk.DropHook();
  const HookHandleType mouseHook = MouseHookHandle;
  bool reinstalled = false;
  for (int i = 0; i < 2 && !reinstalled; ++i) {
    desk.MoveMouse();
    desk.tick += 10;
    desk.Tap(VkA);
    reinstalled = Look();
  }
  EXPECT_TRUE(reinstalled);
  EXPECT_TRUE(desk.hookInstalled());
  EXPECT_EQ(MouseHookHandle, mouseHook);
  EXPECT_EQ(desk.Press(VkA), HookResult::Swallow);
}

// Keys typed on the lock screen or into an administrator's window never
// reach the hooks: that is no reason to install them again.
TEST_F(HookWatchdog, NoLooksWhereTheHooksCannotHear) {
  const auto typeAndLook = [this](const char* where) {
    for (int i = 0; i < 3; ++i) {
      desk.Tap(VkA);
      EXPECT_FALSE(Look()) << where << ", look " << i;
    }
  };
  desk.EnterSecureDesktop(true);
  typeAndLook("locked");
  desk.LeaveSecureDesktop();
  sim::WindowKind admin;
  admin.elevated = true;
  desk.OpenWindowOf(admin);
  typeAndLook("administrator window");
  desk.Click(windowA, 0);
  typeAndLook("back in window A");
  EXPECT_EQ(desk.keyboardHooksRegistered, 1);
}

TEST_F(HookWatchdog, TurnedOffHookStaysOff) {
  RemoveHook();  // the main window's "Turn Off"
  for (int i = 0; i < 3; ++i) {
    desk.Tap(VkA);
    EXPECT_FALSE(Look()) << "look " << i;
  }
  EXPECT_FALSE(desk.hookInstalled());

  InstallHook();  // "Turn On": watched again from the next look
  Look();
  desk.DropHook();
  desk.Tap(VkA);
  EXPECT_FALSE(Look());
  desk.Tap(VkA);
  EXPECT_TRUE(Look());
  EXPECT_TRUE(desk.hookInstalled());
}

// One event that low-level hooks never see (Wine sends some of its own) is
// no reason to reinstall: that could drop a key on its way.
TEST_F(HookWatchdog, OneStrayUnheardEventIsNotADroppedHook) {
  desk.lastInputTick = desk.tick;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Look()) << "look " << i;
}

// A new hook is watched afresh: one look notes the time, the next sees
// unheard input, the third acts.
TEST_F(HookWatchdog, FailingInstallIsRetriedEveryThirdLook) {
  desk.DropHook();
  desk.hookInstallFails = true;
  int reinstalls = 0;
  for (int i = 0; i < 6; ++i) {
    desk.Tap(VkA);
    reinstalls += Look() ? 1 : 0;
  }
  EXPECT_EQ(reinstalls, 2);
  EXPECT_FALSE(desk.hookInstalled());
}

}  // namespace
}  // namespace tivolen::test
