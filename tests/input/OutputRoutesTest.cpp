// The two output routes and Backspace erasing, checked by the events they
// hand to the system and by what the focused window ends up showing.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "KeyPathTest.h"
#include "input/InputState.h"
#include "input/output/OutputRoutes.h"

namespace tivolen::test {
namespace {

using sim::Injection;

class OutputRoutes : public KeyPathTest {
 protected:
  // The virtual-key events sent, as virtual key, scan code and flags. Every
  // event goes by SendInput and carries the marker.
  std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> KeyEvents() const {
    std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> events;
    for (const Injection& sent : desk.injected) {
      EXPECT_EQ(sent.call, Injection::Call::SendInput);
      EXPECT_EQ(sent.input.dwExtraInfo, InjectedMarker);
      if ((sent.input.dwFlags & KeyEventFUnicode) == 0) {
        events.emplace_back(sent.input.wVk, sent.input.wScan, sent.input.dwFlags);
      }
    }
    return events;
  }
  // The units sent as Unicode key events, each checked to be a key-down
  // followed at once by its key-up.
  Text UnicodeKeys() const {
    Text units;
    for (std::size_t i = 0; i < desk.injected.size(); ++i) {
      const KeyInput& down = desk.injected[i].input;
      if ((down.dwFlags & KeyEventFUnicode) == 0) continue;
      EXPECT_EQ(down.dwFlags, KeyEventFUnicode);
      EXPECT_EQ(down.wVk, 0);
      if (i + 1 < desk.injected.size()) {
        const KeyInput& up = desk.injected[++i].input;
        EXPECT_EQ(up.dwFlags, KeyEventFUnicode | KeyEventFKeyUp);
        EXPECT_EQ(up.wScan, down.wScan);
      } else {
        ADD_FAILURE() << "a key-down without its key-up";
      }
      units.push_back(static_cast<char16_t>(down.wScan));
    }
    return units;
  }
};

using Keys = std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>>;
// Left Ctrl and V with their scan codes, V not extended.
const Keys CtrlV = {{VkLControl, 0x1D, 0}, {VkV, 0x2F, 0}, {VkV, 0x2F, 2}, {VkLControl, 0x1D, 2}};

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

// Names the case in test listings instead of its bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// One unit of U+0100 or below sends the whole text through the clipboard.
const RouteCase RouteCases[] = {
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
  desk.CopyText(u"the user's");
  injection::SendTextByKeys(c.text);
  desk.Wait(0);
  EXPECT_EQ(desk.WindowText(windowA), c.text);
  EXPECT_EQ(desk.clipboard, u"the user's");
  if (c.byClipboard) {
    EXPECT_EQ(UnicodeKeys(), u"");
    EXPECT_EQ(KeyEvents(), CtrlV);
  } else {
    EXPECT_EQ(UnicodeKeys(), c.text);
    EXPECT_EQ(desk.clipboardOpens, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextByKeys, ::testing::ValuesIn(RouteCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Shift keys held down are released for Ctrl+V and pressed again after it,
// in the same SendInput call; the Shift flag of the hook is not touched.
TEST_F(OutputRoutes, HeldShiftKeysArePressedAgainAfterThePaste) {
  desk.Press(VkLShift);
  desk.Press(VkRShift);
  injection::PasteText(u"\u0d9a");
  desk.RunPosted();
  Keys expected = {{VkLShift, 0x2A, 2}, {VkRShift, 0x36, 2}};
  expected.insert(expected.end(), CtrlV.begin(), CtrlV.end());
  expected.insert(expected.end(), {{VkLShift, 0x2A, 0}, {VkRShift, 0x36, 0}});
  EXPECT_EQ(KeyEvents(), expected);
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a");
  EXPECT_TRUE(desk.KeyDownNow(VkLShift) && desk.KeyDownNow(VkRShift));
}

// Also when the window lags and the paste, the 1 and Shift's release wait
// behind an earlier paste.
TEST_F(OutputRoutes, WithShiftHeldK1OnTheClipboardRouteGivesTheShiftedSymbol) {
  UseTable("K, 3499\nk, 3482\n");
  SettingsRecord.OutputEngine = 2;
  ToggleMode();
  for (const bool lags : {false, true}) {
    SCOPED_TRACE(lags ? "window lags" : "window keeps up");
    desk.SetWindowText(windowA, u"");
    desk.Tap(VkSpace);
    desk.windowLags = lags;
    desk.Tap('K');
    desk.Press(VkShift);
    desk.Tap('K');
    desk.Tap('1');
    desk.Release(VkShift);
    desk.CatchUp();
    EXPECT_EQ(TextOfA(), "U+0020 U+0D9A U+0DAB U+0021");
    EXPECT_FALSE(desk.KeyDownNow(VkLShift));
  }
}

TEST_F(OutputRoutes, EmptyTextStillPastes) {
  injection::PasteText(u"");
  desk.RunPosted();
  EXPECT_EQ(KeyEvents(), CtrlV);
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
    desk.RunPosted();
    EXPECT_EQ(UnicodeKeys(), c.keys ? u"\u0d9a" : u"");
    EXPECT_EQ(KeyEvents(), c.paste ? CtrlV : Keys{});
  }
}

// Through the hook: an output holding a digit forces the clipboard even on
// the key route, and a held Shift still counts for the next letter.
TEST_F(OutputRoutes, LowUnitInAnOutputGoesByClipboardWhileTyping) {
  UseTable("K, 3482 50\nk, 3482\n");
  ToggleMode();
  desk.Press(VkShift);
  desk.Tap('K');
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a2");
  EXPECT_EQ(ShiftDown, 1);
  desk.Release(VkShift);
  Type("k");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a2\u0d9a");
  EXPECT_TRUE(desk.beeps.empty());
}

// Consoles, terminals, remote-desktop and virtual-machine clients get every
// text as Unicode keys: on the clipboard route, with a digit in it, and an
// emoticon. Other windows get the route the user chose.
struct ProgramCase {
  const char* name;
  const char16_t* windowClass;
  const char16_t* program;
  bool keysOnly;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

const ProgramCase Programs[] = {
    {"command_prompt", u"ConsoleWindowClass", u"conhost.exe", true},
    {"windows_terminal", u"CASCADIA_HOSTING_WINDOW_CLASS", u"WindowsTerminal.exe", true},
    {"git_bash", u"mintty", u"mintty.exe", true},
    {"remote_desktop", u"TscShellContainerClass", u"mstsc.exe", true},
    {"virtualbox", u"Qt5QWindowIcon", u"VirtualBoxVM.exe", true},
    {"program_name_in_capitals", u"Window", u"WINDOWSTERMINAL.EXE", true},
    {"notepad", u"Notepad", u"notepad.exe", false},
};

class KeyRouteOnly : public OutputRoutes, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(KeyRouteOnly, WhateverTheSetting) {
  const ProgramCase& c = GetParam();
  UseTable("k, 3482 50\nka, 3482\n");
  UseBuiltInSmileys();
  SettingsRecord.OutputEngine = 2;
  sim::WindowKind program;
  program.className = c.windowClass;
  program.processName = c.program;
  windowA = desk.OpenWindowOf(program);
  desk.CopyText(u"mine");
  ToggleMode();  // keeps the clipboard's text for switching off
  const int opens = desk.clipboardOpens;
  Type("ka :p");
  EXPECT_EQ(desk.WindowText(windowA), u"\u0d9a :p");
  EXPECT_EQ(desk.clipboardOpens == opens, c.keysOnly);
  EXPECT_EQ(desk.clipboard, u"mine");
}

INSTANTIATE_TEST_SUITE_P(Programs, KeyRouteOnly, ::testing::ValuesIn(Programs),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tivolen::test
