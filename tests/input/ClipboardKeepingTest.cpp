// The user's clipboard around the program's pastes: it comes back in every
// format, never lands in clipboard history, survives a busy clipboard and
// slow windows, and a paste that could not be made types nothing.
#include <gtest/gtest.h>

#include "KeyPathTest.h"
#include "input/ClipboardKeeper.h"
#include "input/InputState.h"
#include "input/OutputRoutes.h"

namespace tivolen::test {
namespace {

constexpr std::uint32_t HtmlFormat = 0xC200;  // a registered format, as "HTML Format"

// A picture, rich text and a file list, as another program copies them.
const ClipboardContent UsersContent = {
    {CfDib, {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0}},
    {HtmlFormat, {'<', 'b', '>', 'h', 'i', '<', '/', 'b', '>', 0}},
    {CfHdrop, {20, 0, 0, 0, 'C', 0, ':', 0, 0, 0, 0, 0}},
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

TEST_F(ClipboardKeeping, UserContentComesBackAfterTheTimeLimitWhenNoWindowAsks) {
  SettingsRecord.OutputEngine = 2;
  desk.CopyText(u"mine");
  ToggleMode();
  desk.windowLags = true;
  Type("k");
  EXPECT_TRUE(desk.clipboardTextPromised);
  desk.Wait(keeper::TakeTimeLimitMs - 1);
  EXPECT_TRUE(desk.clipboardTextPromised);
  desk.Wait(1);
  EXPECT_EQ(desk.clipboard, u"mine");
  EXPECT_FALSE(keeper::Busy());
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
// letter, which would erase the lost text, erases nothing of the user's.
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
    EXPECT_EQ(TextOfA(), "U+0078 U+0D9A U+0DCF");
    EXPECT_EQ(desk.beeps, std::vector<std::uint32_t>{MbIconHand});
  }
}

}  // namespace
}  // namespace tivolen::test
