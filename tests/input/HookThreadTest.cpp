// The hook thread never waits. The clipboard, however slowly the program that
// owns the user's content answers, is used from the window thread; and the
// hooks are installed and removed on the hook thread, whoever asks for it.
#include <gtest/gtest.h>

#include <ostream>

#include "KeyPathTest.h"
#include "input/HookWatchdog.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"

namespace tivolen::test {
namespace {

// The user copied text and a picture in a program that renders every format
// on demand, in 5 s, or never (Windows then gives up after 30 s).
const ClipboardContent Copied = {{CfUnicodeText, {'m', 0, 0, 0}}, {CfDib, {40, 0, 0, 0}}};

struct SlowOwnerCase {
  const char* name;
  std::uint8_t route;
  sim::SlowClipboardOwner owner;
  const char* typed;
  const char16_t* windowShows;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const SlowOwnerCase& c, std::ostream* os) { *os << c.name; }

const SlowOwnerCase SlowOwners[] = {
    {"syllables_on_the_clipboard_route", 2, {5000, false}, "ka kha", u"\u0d9a \u0d9b"},
    {"an_emoticon_on_the_key_route", 1, {5000, false}, "ka :p", u"\u0d9a :p"},
    {"switching_on_with_the_clipboard_route", 2, {5000, false}, "", u""},
    {"an_owner_that_never_renders", 2, {0, true}, "ka", u"\u0d9a"},
};

class SlowClipboardOwner : public KeyPathTest,
                           public ::testing::WithParamInterface<SlowOwnerCase> {};

TEST_P(SlowClipboardOwner, NeverHoldsUpAHookCall) {
  const SlowOwnerCase& c = GetParam();
  UseTable(ExampleTable);
  UseBuiltInSmileys();
  SettingsRecord.OutputEngine = c.route;
  desk.Copy(Copied, c.owner);
  ToggleMode();
  Type(c.typed);
  desk.Wait(sim::RenderTimeoutMs + 10000);
  EXPECT_EQ(desk.longestHookCallMs, 0u);
  EXPECT_EQ(desk.clipboardCallsOnHookThread, 0);
  EXPECT_EQ(desk.WindowText(windowA), Text(c.windowShows));
  // What an owner that never answers did not give, no one can keep.
  if (!c.owner.rendersNever) {
    EXPECT_EQ(desk.ReadClipboard(), Copied);
  }
}

INSTANTIATE_TEST_SUITE_P(Typing, SlowClipboardOwner, ::testing::ValuesIn(SlowOwners),
                         [](const auto& p) { return std::string(p.param.name); });

using HookThread = KeyPathTest;

// The system calls a hook on the thread that installed it: start-up, Turn
// Off and Turn On, and the watchdog's reinstall all leave that to the hook
// thread, though they are asked for on the window thread.
TEST_F(HookThread, HooksAreInstalledAndRemovedThere) {
  UseTable(ExampleTable);
  RemoveHook();
  EXPECT_FALSE(desk.hookInstalled());
  InstallHook();
  EXPECT_TRUE(desk.hookInstalled());

  ResetHookWatchdog();
  SetHooksWanted(true);
  WatchHook(desk.lastInputTick, LookAtDesktop());
  desk.DropHook();
  for (int look = 0; look < 2; ++look) {
    desk.Tap('K');
    desk.tick += 1000;
    WatchHook(desk.lastInputTick, LookAtDesktop());
  }
  EXPECT_TRUE(desk.hookInstalled()) << "installed again";
  EXPECT_EQ(desk.hooksRegisteredOffHookThread, 0);
}

}  // namespace
}  // namespace tivolen::test
