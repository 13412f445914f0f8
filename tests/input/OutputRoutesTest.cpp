// The two output routes and Backspace erasing, checked by the events they
// hand to the system and by what the focused window ends up showing.
#include <gtest/gtest.h>

#include "KeyPathTest.h"
#include "input/InputState.h"
#include "input/OutputRoutes.h"

namespace tivolen::testing {
namespace {

using sim::Injection;

class OutputRoutes : public KeyPathTest {
 protected:
  // The virtual keys of the keybd_event calls, with their flags.
  std::vector<std::pair<std::uint16_t, std::uint32_t>> KeybdEvents() const {
    std::vector<std::pair<std::uint16_t, std::uint32_t>> events;
    for (const Injection& sent : desk.injected) {
      if (sent.call == Injection::Call::KeybdEvent) {
        EXPECT_EQ(sent.input.dwExtraInfo, InjectedMarker);
        EXPECT_EQ(sent.input.wScan, 0);
        events.emplace_back(sent.input.wVk, sent.input.dwFlags);
      }
    }
    return events;
  }
  // The units sent as Unicode key events, in order.
  Text UnicodeKeys() const {
    Text units;
    for (const Injection& sent : desk.injected) {
      if (sent.call == Injection::Call::SendInput && sent.input.dwFlags == KeyEventFUnicode) {
        EXPECT_EQ(sent.input.wVk, 0);
        units.push_back(static_cast<char16_t>(sent.input.wScan));
      }
    }
    return units;
  }
};

using Keybd = std::vector<std::pair<std::uint16_t, std::uint32_t>>;
const Keybd kCtrlV = {{VkLControl, 1}, {VkV, 0}, {VkV, 3}, {VkLControl, 3}};

TEST_F(OutputRoutes, EraseCharsSendsBackspaceDownAndUpPairs) {
  desk.SetWindowText(windowA, u"abcd");
  injection::EraseChars(0);
  injection::EraseChars(-2);
  EXPECT_TRUE(desk.injected.empty());

  desk.tick = 4242;
  injection::EraseChars(3);
  ASSERT_EQ(desk.injected.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const KeyInput& input = desk.injected[i].input;
    EXPECT_EQ(desk.injected[i].call, Injection::Call::SendInput);
    EXPECT_EQ(input.wVk, VkBack);
    EXPECT_EQ(input.wScan, 0x0E);
    EXPECT_EQ(input.dwFlags, i % 2 == 0 ? 0u : KeyEventFKeyUp);
    EXPECT_EQ(input.time, 4242u);
    EXPECT_EQ(input.dwExtraInfo, InjectedMarker);
  }
  EXPECT_EQ(desk.WindowText(windowA), u"a");
}

struct RouteCase {
  const char* name;
  Text text;
  bool byClipboard;
};

// One unit of U+0100 or below sends the whole text through the clipboard.
const RouteCase kRouteCases[] = {
    {"sinhala_with_joiner", u"\u0d9a\u0dca\u200d\u0dbb", false},
    {"u0101_is_high", u"\u0101", false},
    {"longer_than_eleven_units",
     u"\u0d9a\u0d9b\u0d9c\u0d9d\u0d9e\u0d9f\u0da0\u0da1\u0da2"
     u"\u0da3\u0da4\u0da5\u0da6",
     false},
    {"u0100_is_low", u"\u0100", true},
    {"digit_beside_sinhala", u"\u0d9a1\u0dca", true},
    {"space_beside_sinhala", u"\u0d9a \u0dca", true},
    {"ascii", u"ok", true},
};

class TextByKeys : public OutputRoutes, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TextByKeys, TypesHighUnitsAsKeysAndTheRestByClipboard) {
  const RouteCase& c = GetParam();
  injection::SendTextByKeys(c.text);
  EXPECT_EQ(desk.WindowText(windowA), c.text);
  if (c.byClipboard) {
    EXPECT_EQ(UnicodeKeys(), u"");
    EXPECT_EQ(desk.clipboard, c.text);
    EXPECT_EQ(KeybdEvents(), kCtrlV);
  } else {
    EXPECT_EQ(UnicodeKeys(), c.text);
    EXPECT_EQ(desk.injected.size(), c.text.size()) << "key-downs only";
    EXPECT_EQ(desk.clipboardOpens, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextByKeys, ::testing::ValuesIn(kRouteCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OutputRoutes, PasteReleasesHeldShiftAndRemembersIt) {
  ShiftDown = 1;
  desk.SetWindowText(windowA, u"x");
  injection::PasteText(u"\u0d9a");
  const Keybd expected = {{VkRShift, 2}, {VkLShift, 2}, {VkLControl, 1},
                          {VkV, 0},      {VkV, 3},      {VkLControl, 3}};
  EXPECT_EQ(KeybdEvents(), expected);
  EXPECT_EQ(ShiftDown, 1);
  EXPECT_EQ(desk.sleptMs, 20u);
  EXPECT_EQ(desk.WindowText(windowA), u"x\u0d9a");
  EXPECT_EQ(desk.clipboard, u"\u0d9a");

  desk.injected.clear();
  ShiftDown = 0;
  injection::PasteText(u"");
  EXPECT_EQ(KeybdEvents(), kCtrlV);
  EXPECT_TRUE(desk.clipboardHasText);
  EXPECT_EQ(desk.clipboard, u"");
}

// A clipboard that another program holds: one beep, no Ctrl+V, nothing
// thrown; Shift released before the failure stays released.
TEST_F(OutputRoutes, HeldClipboardBeepsOnceAndSendsNoPaste) {
  for (const auto hold : {sim::ClipboardHold::Once, sim::ClipboardHold::Always}) {
    for (const std::uint8_t shift : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "shift " << int{shift});
      desk.injected.clear();
      desk.beeps.clear();
      desk.clipboardOpens = 0;
      desk.clipboardHold = hold;
      ShiftDown = shift;
      EXPECT_NO_THROW(injection::SendTextByKeys(u"\u0d9a1"));
      EXPECT_EQ(desk.beeps, std::vector<std::uint32_t>{MbIconHand});
      EXPECT_EQ(desk.clipboardOpens, 1);
      EXPECT_EQ(KeybdEvents().size(), shift == 1 ? 2u : 0u);
      EXPECT_EQ(ShiftDown, 0);
      EXPECT_EQ(desk.sleptMs, 0u);
    }
  }
  EXPECT_EQ(desk.WindowText(windowA), u"");
}

TEST_F(OutputRoutes, EmitTextFollowsTheOutputEngineSetting) {
  const struct {
    std::uint8_t engine;
    bool keys, paste;
  } cases[] = {{1, true, false}, {2, false, true}, {0, false, false}, {3, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.engine});
    desk.injected.clear();
    SettingsRecord.OutputEngine = c.engine;
    injection::EmitText(u"\u0d9a");
    EXPECT_EQ(UnicodeKeys(), c.keys ? u"\u0d9a" : u"");
    EXPECT_EQ(KeybdEvents(), c.paste ? kCtrlV : Keybd{});
  }
}

// Through the hook: an output holding a digit forces the clipboard even on
// the key route, and a held Shift comes back for the next letter.
TEST_F(OutputRoutes, LowUnitInAnOutputGoesByClipboardWhileTyping) {
  UseTable("K, 3482 50\nk, 3482\n");
  ToggleMode();
  desk.Press(VkShift);
  desk.Tap('K');
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a2");
  EXPECT_EQ(desk.clipboard, u"\u0d9a2");
  EXPECT_EQ(ShiftDown, 1);
  desk.Release(VkShift);
  Type("k");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a2\u0d9a");
  EXPECT_TRUE(desk.beeps.empty());
}

TEST_F(OutputRoutes, HeldClipboardWhileTypingLosesOnlyThatText) {
  UseTable("k, 3482 50\nt, 3495\n");
  ToggleMode();
  desk.clipboardHold = sim::ClipboardHold::Once;
  Type("kt");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0da7");
  EXPECT_EQ(desk.beeps.size(), 1u);
}

}  // namespace
}  // namespace tivolen::testing
