// The user's clipboard around the program's pastes: it comes back in every
// format, never lands in clipboard history, survives a busy clipboard and
// slow windows; a paste counts only when the window it was meant for took
// it, and one that was not taken types nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "KeyPathTest.h"
#include "engine/ExampleTable.h"
#include "input/InputState.h"
#include "input/KeyPathEnd.h"
#include "input/output/ClipboardKeeper.h"
#include "input/output/OutputRoutes.h"

namespace tivolen::test {
namespace {

constexpr std::uint32_t HtmlFormat = 0xC200;  // a registered format, as "HTML Format"

// A picture, rich text, a file list and GDI objects (a drawing as an
// enhanced metafile, a palette, a program's private bitmap), as other
// programs copy them.
const ClipboardContent UsersContent = {
    {CfDib, {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0}},
    {HtmlFormat, {'<', 'b', '>', 'h', 'i', '<', '/', 'b', '>', 0}},
    {CfHdrop, {20, 0, 0, 0, 'C', 0, ':', 0, 0, 0, 0, 0}},
    {CfEnhMetafile, {1, 0, 0, 0, 108, 0, 0, 0}, ClipboardHandle::EnhMetafile},
    {CfPalette, {255, 0, 0, 0, 0, 255, 0, 0}, ClipboardHandle::Palette},
    {CfGdiObjFirst + 1, {40, 0, 0, 0, 1, 0, 0, 0}, ClipboardHandle::Bitmap},
};

class ClipboardKeeping : public KeyPathTest {
 protected:
  void SetUp() override {
    KeyPathTest::SetUp();
    UseTable(
        "k, 3482\nka, 3482 3535\nt, 3495 50\nkh, 3483\nkha, 3483\nkr, 3482 3530 8205 3515\n"
        "kra, 3482 3530 8205 3515\n");
    UseBuiltInSmileys();
  }
  // The clipboard as the user would paste it, without the program's markers.
  ClipboardContent UsersView() { return desk.ReadClipboard(); }
};

TEST_F(ClipboardKeeping, PictureOnTheClipboardIsStillThereAfterAnEmoticon) {
  desk.Copy(UsersContent);
  ToggleMode();
  Type(":p");
  EXPECT_EQ(desk.WindowText(windowA), u":p");
  EXPECT_EQ(UsersView(), UsersContent);
  EXPECT_EQ(desk.clipboardHistory.size(), 1u) << "only the user's own copy";
  EXPECT_EQ(desk.clipboardRenders, 1);
}

// Typing on the clipboard route pastes every syllable, and afterwards the
// clipboard and its history are as the user left them.
TEST_F(ClipboardKeeping, TypingOnTheClipboardRouteLeavesClipboardAndHistoryAlone) {
  SettingsRecord.OutputEngine = 2;
  for (const bool userHasContent : {true, false}) {
    SCOPED_TRACE(userHasContent ? "content on the clipboard" : "empty clipboard");
    desk.SetWindowText(windowA, u"");
    if (userHasContent) {
      desk.Copy(UsersContent);
    } else {
      desk.Copy({});
    }
    const auto history = desk.clipboardHistory.size();
    SinhalaMode = 0;
    ToggleMode();
    Type("kha kra");
    EXPECT_EQ(TextOfA(), "U+0D9B U+0020 U+0D9A U+0DCA U+200D U+0DBB");
    EXPECT_EQ(UsersView(), userHasContent ? UsersContent : ClipboardContent{});
    EXPECT_EQ(desk.clipboardHistory.size(), history);
    EXPECT_FALSE(keeper::Busy());
  }
}

// A window that falls behind: the next paste waits until the earlier text
// has been taken, and a key that passes waits behind both.
TEST_F(ClipboardKeeping, NextPasteWaitsUntilASlowWindowTookTheEarlierText) {
  SettingsRecord.OutputEngine = 2;
  desk.CopyText(u"mine");
  ToggleMode();
  desk.windowLags = true;
  Type("k");
  Type("t");
  EXPECT_EQ(desk.Press(VkSpace), HookResult::Swallow) << "waits behind the paste";
  desk.Release(VkSpace);
  EXPECT_EQ(desk.WindowText(windowA), u"");
  desk.CatchUp();
  EXPECT_EQ(TextOfA(), "U+0D9A U+0DA7 U+0032 U+0020");
  EXPECT_EQ(desk.clipboard, u"mine");
  EXPECT_EQ(desk.clipboardRenders, 2);
  EXPECT_TRUE(desk.beeps.empty());
}

// Window A holds "x"; the user has copied "mine" and types k (ක්), then a in
// the same word (ක), on the clipboard route. What happens before and between
// decides who takes the paste.
struct TakeCase {
  const char* name;
  void (*before)(sim::SimDesktop& desk, WindowHandle target);
  void (*between)(sim::SimDesktop& desk, WindowHandle target);
  const char16_t* windowShows;
  std::size_t beeps;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }

void Nothing(sim::SimDesktop&, WindowHandle) {}

// A clipboard manager that reads every change, honouring no marker format.
void ManagerReadingAfter(sim::SimDesktop& desk, std::uint32_t delayMs) {
  desk.clipboardManager = sim::ClipboardReader{999, delayMs, false, {}};
  desk.windowLags = true;
}

const TakeCase TakeCases[] = {
    {"the_target_takes_it_at_once", Nothing, Nothing, u"x\u0d9a", 0},
    // A target busy for two seconds (an autosave) reads its Ctrl+V when it
    // comes back: its time to take the text runs from then. Given up at 1.5
    // s, k counted as not typed and a started a word of its own (ක්අ), or the
    // late read was taken for the next paste.
    {"the_target_is_busy_for_two_seconds",
     [](sim::SimDesktop& d, WindowHandle) { d.windowLags = true; },
     [](sim::SimDesktop& d, WindowHandle) {
       d.Wait(2000);
       d.CatchUp();
     },
     u"x\u0d9a", 0},
    {"the_target_is_busy_through_both_letters",
     [](sim::SimDesktop& d, WindowHandle) { d.windowLags = true; },
     [](sim::SimDesktop& d, WindowHandle) { d.Wait(2000); }, u"x\u0d9a", 0},
    // A program that has stopped answering for longer than the user waits
    // types nothing; what it reads when it recovers is its own syllable,
    // never the user's content, which waits for it.
    {"the_target_hangs_for_twelve_seconds",
     [](sim::SimDesktop& d, WindowHandle w) {
       d.hungWindows.insert(w);
       d.windowLags = true;
     },
     [](sim::SimDesktop& d, WindowHandle) {
       d.Wait(keeper::AnswerWaitLimitMs + 2000);
       d.hungWindows.clear();
       d.CatchUp();
     },
     u"x\u0d9a\u0dca\u0d85", 1},
    // The next letter, which would erase ක්, erases nothing of the user's.
    {"the_target_never_takes_it",
     [](sim::SimDesktop& d, WindowHandle w) { d.SetWindowTakesPastes(w, false); },
     [](sim::SimDesktop& d, WindowHandle) { d.Wait(2000); }, u"x", 2},
    // A reader that is not the target neither gets the text nor counts as
    // the paste being taken, before Ctrl+V or after it.
    {"a_clipboard_manager_reads_at_once",
     [](sim::SimDesktop& d, WindowHandle) { ManagerReadingAfter(d, 0); },
     [](sim::SimDesktop& d, WindowHandle) {
       d.Wait(100);
       d.CatchUp();
     },
     u"x\u0d9a", 0},
    {"a_clipboard_manager_reads_after_ctrl_v",
     [](sim::SimDesktop& d, WindowHandle) { ManagerReadingAfter(d, 50); },
     [](sim::SimDesktop& d, WindowHandle) {
       d.Wait(100);
       d.CatchUp();
     },
     u"x\u0d9a", 0},
    // A program that has stopped answering takes the paste when it recovers.
    {"a_hung_target_is_waited_for",
     [](sim::SimDesktop& d, WindowHandle w) {
       d.hungWindows.insert(w);
       d.windowLags = true;
     },
     [](sim::SimDesktop& d, WindowHandle) {
       d.Wait(3000);
       d.hungWindows.clear();
       d.CatchUp();
     },
     u"x\u0d9a", 0},
};

class WhoTakesThePaste : public KeyPathTest, public ::testing::WithParamInterface<TakeCase> {
 protected:
  void SetUp() override {
    KeyPathTest::SetUp();
    UseTable(ElevenKeyTable);
    SettingsRecord.OutputEngine = 2;
    ToggleMode();
  }
};

TEST_P(WhoTakesThePaste, DecidesWhatTheWindowShows) {
  const TakeCase& c = GetParam();
  desk.SetWindowText(windowA, u"x");
  desk.CopyText(u"mine");
  c.before(desk, windowA);
  Type("k");
  c.between(desk, windowA);
  Type("a");
  desk.CatchUp();
  desk.Wait(keeper::SilentHoldLimitMs);
  EXPECT_EQ(desk.WindowText(windowA), Text(c.windowShows))
      << Units(desk.WindowText(windowA)) << " instead of " << Units(c.windowShows);
  EXPECT_EQ(desk.beeps.size(), c.beeps);
  EXPECT_EQ(desk.clipboard, u"mine") << "the user's content is back";
  EXPECT_FALSE(keeper::Busy());
  if (desk.clipboardManager) {
    for (const Text& seen : desk.clipboardManager->texts) {
      EXPECT_EQ(seen.find_first_of(u"\u0d9a\u0d85"), Text::npos) << "the manager got the paste";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KThenA, WhoTakesThePaste, ::testing::ValuesIn(TakeCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Output belongs to the window it was typed for. Window B holds "yz"; the
// user types k into A on the clipboard route, and clicks into B while the
// paste waits: for the clipboard, or for A to take it.
TEST_F(ClipboardKeeping, AClickIntoAnotherWindowWhileAPasteWaitsLeavesThatWindowAlone) {
  SettingsRecord.OutputEngine = 2;
  ToggleMode();
  const WindowHandle windowB = desk.OpenWindow();
  const struct {
    const char* name;
    bool clipboardBusy;  // the paste waits for the clipboard, before Ctrl+V
    const char16_t* aShows;
  } cases[] = {
      {"before Ctrl+V", true, u"x"},
      // A reads its Ctrl+V when it comes back and gets its own syllable; the
      // rest of the word is not typed anywhere.
      {"after Ctrl+V, A busy", false, u"x\u0d9a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desk.SetWindowText(windowA, u"x");
    desk.SetWindowText(windowB, u"yz");
    desk.Click(windowA, 1);
    desk.CopyText(u"mine");
    desk.beeps.clear();
    if (c.clipboardBusy) {
      desk.clipboardHeldUntil = desk.tick + 40;
    } else {
      desk.windowLags = true;
    }
    Type("ka");
    desk.Click(windowB, 2);
    desk.Wait(100);
    EXPECT_EQ(desk.WindowText(windowB), u"yz") << Units(desk.WindowText(windowB));
    Type("k");  // typing in B goes on at once
    desk.CatchUp();
    desk.Wait(keeper::TakeTimeLimitMs + 500);
    EXPECT_EQ(desk.WindowText(windowB), u"yz\u0d9a") << Units(desk.WindowText(windowB));
    EXPECT_EQ(desk.WindowText(windowA), Text(c.aShows)) << Units(desk.WindowText(windowA));
    EXPECT_EQ(desk.clipboard, u"mine");
    EXPECT_TRUE(desk.beeps.empty());
    desk.Tap(VkSpace);
  }
}

// The program ends while a paste waits for a busy window, with Shift
// released behind it: the release still reaches the system, and nothing of
// the program's output goes to the window after the hooks are gone.
TEST_F(ClipboardKeeping, KeysHeldBehindAPasteGoOutAtTheProgramsEnd) {
  UseTable("k, 3482\nK, 3499\n");
  SettingsRecord.OutputEngine = 2;
  ToggleMode();
  desk.CopyText(u"mine");
  desk.Press(VkLShift);
  desk.windowLags = true;
  desk.Tap('K');
  EXPECT_EQ(desk.Release(VkLShift), HookResult::Swallow) << "held behind the paste";
  EXPECT_TRUE(desk.KeyDownNow(VkLShift));
  EndKeyPath([this](const std::function<bool()>& busy) {
    for (int i = 0; i < 30 && busy(); ++i) desk.Wait(100);
  });
  EXPECT_FALSE(desk.hookInstalled());
  EXPECT_FALSE(desk.KeyDownNow(VkLShift)) << "Shift stays down in the window";
  EXPECT_EQ(desk.clipboard, u"mine");
}

TEST_F(ClipboardKeeping, ClipboardHeldFor30MsCostsNoLetter) {
  SettingsRecord.OutputEngine = 2;
  desk.CopyText(u"mine");
  ToggleMode();
  desk.clipboardHeldUntil = desk.tick + 30;
  Type("kt");
  EXPECT_EQ(desk.WindowText(windowA), u"");
  desk.Wait(30);
  EXPECT_EQ(TextOfA(), "U+0D9A U+0DA7 U+0032");
  EXPECT_EQ(desk.clipboard, u"mine");
  EXPECT_TRUE(desk.beeps.empty());
}

// A clipboard held longer than the attempts last: one beep, and the next
// letter, which would erase the lost text, erases nothing of the user's. A
// syllable of the same word typed meanwhile replaces the lost one whole;
// typed afterwards, it starts a new word (here a, which types nothing alone).
TEST_F(ClipboardKeeping, PasteGivenUpTypesNothingAndTheNextLetterErasesNothing) {
  SettingsRecord.OutputEngine = 2;
  ToggleMode();
  for (const bool typedBeforeGivingUp : {false, true}) {
    SCOPED_TRACE(typedBeforeGivingUp ? "next letter typed meanwhile" : "next letter after");
    desk.SetWindowText(windowA, u"x");
    desk.beeps.clear();
    desk.Tap(VkSpace);  // a new word
    desk.SetWindowText(windowA, u"x");
    desk.clipboardHeldUntil = desk.tick + keeper::OpenAttempts * keeper::OpenRetryMs + 5;
    Type(typedBeforeGivingUp ? "ka" : "k");
    desk.Wait(keeper::OpenAttempts * keeper::OpenRetryMs);
    if (!typedBeforeGivingUp) {
      EXPECT_EQ(EmittedLength, 0);
      Type("a");
    }
    desk.Wait(50);
    EXPECT_EQ(TextOfA(), typedBeforeGivingUp ? "U+0078 U+0D9A U+0DCF" : "U+0078");
    EXPECT_EQ(desk.beeps, std::vector<std::uint32_t>{MbIconHand});
  }
}

// A program (a clipboard monitor, a remote-desktop client) holds the
// clipboard open after the paste was taken. The user's content goes back as
// soon as it is free: within the first seconds silently, later after one beep;
// it is never dropped, and a copy the user makes meanwhile is not overwritten
// and is what the next paste keeps.
TEST_F(ClipboardKeeping, UsersContentGoesBackOnceTheClipboardIsFree) {
  SettingsRecord.OutputEngine = 2;
  ToggleMode();
  const struct {
    std::uint32_t heldMs;
    std::size_t beeps;
  } cases[] = {{1000, 0}, {keeper::ReturnRetryForMs + 2000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heldMs);
    desk.beeps.clear();
    desk.Tap(VkSpace);
    desk.CopyText(u"mine");
    desk.clipboardHeldAfterRender = c.heldMs;
    Type("k");
    desk.Wait(c.heldMs - 100);
    EXPECT_EQ(desk.clipboard, u"\u0d9a") << "still held";
    desk.Wait(keeper::ReturnRetrySlowMs + 100);
    EXPECT_EQ(desk.clipboard, u"mine");
    EXPECT_EQ(desk.beeps.size(), c.beeps);
  }

  desk.Tap(VkSpace);
  desk.clipboardHeldAfterRender = keeper::ReturnRetryForMs + 2000;
  Type("k");
  desk.Wait(keeper::ReturnRetryForMs + 1000);
  desk.CopyText(u"copied meanwhile");
  desk.Wait(2000);
  EXPECT_EQ(desk.clipboard, u"copied meanwhile");
  desk.clipboardHeldAfterRender = 0;
  Type(" k");
  desk.Wait(100);
  EXPECT_EQ(desk.clipboard, u"copied meanwhile") << "kept by the next paste";
}

}  // namespace
}  // namespace tivolen::test
