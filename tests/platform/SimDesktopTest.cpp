// The simulated desktop must behave like Windows where the keyboard path
// relies on it; otherwise the tests built on it prove nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimDesktop.h"
#include "platform/sim/UsKeyboard.h"

namespace tivolen::sim {
namespace {

// A hook that records what it sees and, for the first event, injects two
// keys as the program's hook does.
struct Recorder {
  SimDesktop* desk = nullptr;
  std::vector<KeyEvent> seen;
  bool swallowLetters = false;
};
Recorder* recorder = nullptr;

HookResult RecordingHook(const KeyEvent& event) {
  recorder->seen.push_back(event);
  if (recorder->seen.size() == 1) {
    KeyInput unicode{0, 0x0D9A, KeyEventFUnicode, 0, InjectedMarker};
    recorder->desk->SendKeyInput(unicode);
    recorder->desk->KeybdEvent(VkBack, 0, 0, InjectedMarker);
    // Nothing injected has come back yet.
    EXPECT_EQ(recorder->seen.size(), 1u);
  }
  const bool letter = event.vkCode >= VkA && event.vkCode <= VkZ;
  return recorder->swallowLetters && letter ? HookResult::Swallow : HookResult::Pass;
}

class SimDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.desk = &desk;
    recorder = &rec;
    window = desk.OpenWindow();
  }
  void TearDown() override { recorder = nullptr; }

  void TypeText(std::u32string_view text) {
    for (const char32_t ch : text) {
      const auto stroke = FindKeyStroke(ch);
      ASSERT_TRUE(stroke) << static_cast<std::uint32_t>(ch);
      if (stroke->shift) desk.Press(VkShift);
      desk.Tap(stroke->vk);
      if (stroke->shift) desk.Release(VkShift);
    }
  }

  SimDesktop desk;
  Recorder rec;
  WindowHandle window = 0;
};

TEST_F(SimDesktopTest, FocusedFieldTypesLikeAUsKeyboard) {
  TypeText(U"Hello, World! ~{a_b}\n:\"?\b");
  EXPECT_EQ(desk.WindowText(window), u"Hello, World! ~{a_b}\n:\"");
  desk.Tap(VkCapital);
  TypeText(U"ab1");
  EXPECT_EQ(desk.WindowText(window), u"Hello, World! ~{a_b}\n:\"AB1");
  EXPECT_FALSE(FindKeyStroke(U'\u0d9a'));

  const WindowHandle other = desk.OpenWindow();
  TypeText(U"x");
  EXPECT_EQ(desk.WindowText(other), u"X");
  desk.Focus(0);
  TypeText(U"y");  // no window has the focus: the key reaches nothing
  EXPECT_EQ(desk.WindowText(other), u"X");
}

TEST_F(SimDesktopTest, InjectedEventsComeBackAfterTheHookReturns) {
  desk.SetKeyboardHook(&RecordingHook);
  desk.SetWindowText(window, u"ab");
  EXPECT_EQ(desk.Press('K'), HookResult::Pass);
  ASSERT_EQ(rec.seen.size(), 3u);
  EXPECT_EQ(rec.seen[0].vkCode, 'K');
  EXPECT_EQ(rec.seen[0].scanCode, 0x25u);
  EXPECT_EQ(rec.seen[0].flags, 0u);
  EXPECT_EQ(rec.seen[0].dwExtraInfo, 0u);
  EXPECT_EQ(rec.seen[1].vkCode, VkPacket);
  EXPECT_EQ(rec.seen[1].scanCode, 0x0D9Au);
  EXPECT_EQ(rec.seen[1].flags, LlkhfInjected);
  EXPECT_EQ(rec.seen[1].dwExtraInfo, InjectedMarker);
  EXPECT_EQ(rec.seen[2].vkCode, VkBack);
  EXPECT_EQ(rec.seen[2].flags, LlkhfInjected);
  // k, then the Unicode key, then Backspace removing it.
  EXPECT_EQ(desk.WindowText(window), u"abk");
  EXPECT_EQ(desk.Release('K'), HookResult::Pass);
  EXPECT_EQ(rec.seen.back().flags, LlkhfUp);
}

TEST_F(SimDesktopTest, SwallowedEventsReachNothingAndLeaveTheKeyStateAlone) {
  rec.seen.push_back({});  // skip the injections of the first event
  rec.swallowLetters = true;
  desk.SetKeyboardHook(&RecordingHook);
  desk.Press(VkShift);
  EXPECT_EQ(desk.Press('K'), HookResult::Swallow);
  EXPECT_EQ(desk.keyState['K'], 0);
  EXPECT_EQ(desk.keyState[VkShift] & 0x80, 0x80);
  EXPECT_EQ(desk.WindowText(window), u"");

  // Injected Shift releases count for the key state like real ones.
  desk.KeybdEvent(static_cast<std::uint8_t>(VkLShift), 0, KeyEventFKeyUp, InjectedMarker);
  EXPECT_EQ(desk.keyState[VkShift], 0);
  EXPECT_TRUE(desk.RemoveKeyboardHook(desk.SetKeyboardHook(&RecordingHook)));
  EXPECT_FALSE(desk.RemoveKeyboardHook(0));
}

TEST_F(SimDesktopTest, ModifierEventsCarryTheFlagsWindowsGives) {
  desk.SetKeyboardHook(&RecordingHook);
  rec.seen.push_back({});
  desk.Press(VkMenu);
  desk.Press('K');
  desk.Release('K');
  desk.Release(VkMenu);
  desk.Press(VkRControl);
  desk.Press(VkNumLock);
  const std::vector<std::uint32_t> flags = {LlkhfAltDown, LlkhfAltDown,  LlkhfUp | LlkhfAltDown,
                                            LlkhfUp,      LlkhfExtended, LlkhfExtended};
  std::vector<std::uint32_t> seenFlags;
  for (std::size_t i = 1; i < rec.seen.size(); ++i) seenFlags.push_back(rec.seen[i].flags);
  EXPECT_EQ(seenFlags, flags);
}

int mouseButtonPresses = 0;
void CountMouseButton(bool buttonDown) {
  if (buttonDown) ++mouseButtonPresses;
}

// Text goes in at the caret, which the editing keys and clicks move as in an
// edit control.
TEST_F(SimDesktopTest, TheCaretMovesLikeInAnEditControl) {
  desk.SetWindowText(window, u"ab\ncd");
  EXPECT_EQ(desk.Caret(window), 5u);
  const struct {
    std::uint32_t key;
    bool ctrl;
    const char16_t* text;
    std::size_t caret;
  } steps[] = {
      {VkLeft, false, u"ab\ncd", 4}, {VkHome, false, u"ab\ncd", 3},  {VkLeft, false, u"ab\ncd", 2},
      {VkHome, false, u"ab\ncd", 0}, {VkDelete, false, u"b\ncd", 0}, {VkEnd, false, u"b\ncd", 1},
      {VkRight, false, u"b\ncd", 2}, {'X', false, u"b\nxcd", 3},     {VkEnd, false, u"b\nxcd", 5},
      {VkBack, false, u"b\nxc", 4},  {VkSpace, false, u"b\nxc ", 5}, {VkBack, true, u"b\n", 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    if (step.ctrl) desk.Press(VkControl);
    desk.Tap(step.key);
    if (step.ctrl) desk.Release(VkControl);
    EXPECT_EQ(desk.WindowText(window), Text(step.text));
    EXPECT_EQ(desk.Caret(window), step.caret);
  }
  desk.SendKeyInput({0, 0x0D9A, KeyEventFUnicode, 0, InjectedMarker});
  EXPECT_EQ(desk.WindowText(window), u"b\n\u0d9a");

  // A click goes through the mouse hook first, then moves focus and caret.
  mouseButtonPresses = 0;
  const WindowHandle other = desk.OpenWindow();
  EXPECT_NE(desk.SetMouseHook(&CountMouseButton), 0u);
  desk.Click(window, 1);
  EXPECT_EQ(desk.foreground, window);
  EXPECT_EQ(desk.Caret(window), 1u);
  desk.Click(other, 99);
  EXPECT_EQ(desk.Caret(other), 0u);
  desk.ClickOtherButton();
  EXPECT_EQ(mouseButtonPresses, 3);
}

// The Win keys are extended keys whose scan codes MapVirtualKeyW does not
// map back; a letter with Win held types nothing. Another program's keys are
// injected but carry no marker.
TEST_F(SimDesktopTest, WinKeysAndOtherProgramsKeys) {
  desk.SetKeyboardHook(&RecordingHook);
  rec.seen.push_back({});
  desk.Press(VkLWin);
  desk.Tap('D');
  desk.Release(VkLWin);
  desk.SendFromOtherProgram(VkLControl, false);
  ASSERT_EQ(rec.seen.size(), 6u);
  EXPECT_EQ(rec.seen[1].flags, LlkhfExtended);
  EXPECT_EQ(UsMapVirtualKey(rec.seen[1].scanCode, MapVkVscToVk), 0u);
  EXPECT_EQ(desk.WindowText(window), u"");
  EXPECT_EQ(rec.seen[5].flags, LlkhfInjected);
  EXPECT_EQ(rec.seen[5].dwExtraInfo, 0u);
  EXPECT_TRUE(desk.KeyDownNow(VkControl));
}

TEST_F(SimDesktopTest, ClipboardCanBeHeldByAnotherProgram) {
  desk.WriteClipboardText(u"one");
  desk.clipboardHold = ClipboardHold::Once;
  EXPECT_THROW(desk.ReadClipboardText(), OsError);
  EXPECT_EQ(desk.ReadClipboardText(), u"one");
  desk.clipboardHold = ClipboardHold::Always;
  EXPECT_THROW(desk.WriteClipboardText(u"two"), OsError);
  EXPECT_THROW(desk.WriteClipboardText(u"two"), OsError);
  EXPECT_EQ(desk.clipboardOpens, 5);

  desk.clipboardHold = ClipboardHold::None;
  desk.Press(VkControl);
  desk.Tap('V');
  desk.Release(VkControl);
  EXPECT_EQ(desk.WindowText(window), u"one");
}

// Like Windows: every change has a new sequence number; history keeps what
// another program copies but nothing marked to stay out of it; a promised
// text is rendered when a window pastes, and the program hears of it; a
// holder keeps the clipboard from everyone until its time is up.
int takenCount = 0;
bool CountTaken(std::uint32_t) {
  ++takenCount;
  return true;
}

TEST_F(SimDesktopTest, ClipboardKeepsFormatsSequenceHistoryAndPromises) {
  const ClipboardContent picture = {{CfDib, {40, 0, 0, 0}}};
  const std::uint32_t first = desk.ClipboardSequence();
  desk.Copy(picture);
  EXPECT_EQ(desk.ReadClipboard(), picture);
  EXPECT_EQ(desk.clipboardHistory, std::vector<ClipboardContent>{picture});

  takenCount = 0;
  desk.OfferClipboardText(u"\u0d9a", &CountTaken);
  EXPECT_TRUE(desk.ReadClipboard().empty()) << "nothing rendered yet";
  desk.WriteClipboard(picture);
  desk.WriteClipboardText(u"x");
  EXPECT_EQ(desk.ClipboardSequence(), first + 4);
  EXPECT_EQ(desk.clipboardHistory.size(), 1u);

  desk.OfferClipboardText(u"\u0d9a", &CountTaken);
  desk.Press(VkControl);
  desk.Tap('V');
  desk.Tap('V');
  EXPECT_EQ(desk.WindowText(window), u"\u0d9a\u0d9a");
  EXPECT_EQ(takenCount, 1);
  EXPECT_EQ(desk.clipboardRenders, 1);

  desk.clipboardHeldUntil = desk.tick + 30;
  desk.Tap('V');
  EXPECT_THROW(desk.ReadClipboard(), OsError);
  desk.Wait(30);
  desk.Tap('V');
  desk.Release(VkControl);
  EXPECT_EQ(desk.WindowText(window), u"\u0d9a\u0d9a\u0d9a");
}

// Like the program's two threads: work posted from a hook call runs after
// the call has returned (the hook thread's first), and what the hook thread
// injects comes back through the hook only after that work has returned.
TEST_F(SimDesktopTest, PostedWorkRunsAfterTheCallThatPostedIt) {
  static std::vector<std::string>* order = nullptr;
  std::vector<std::string> seen;
  order = &seen;
  static SimDesktop* poster = nullptr;
  poster = &desk;
  desk.SetKeyboardHook([](const KeyEvent& event) {
    if (event.dwExtraInfo == InjectedMarker) {
      order->push_back("injected key back");
      return HookResult::Pass;
    }
    order->push_back("hook call");
    poster->PostToWindowThread([] { order->push_back("window work"); });
    poster->PostToHookThread([] {
      order->push_back("hook work");
      poster->KeybdEvent(VkBack, 0, 0, InjectedMarker);
      order->push_back("hook work done");
    });
    order->push_back("hook call done");
    return HookResult::Pass;
  });
  desk.Press('K');
  EXPECT_EQ(seen, (std::vector<std::string>{"hook call", "hook call done", "hook work",
                                            "hook work done", "injected key back", "window work"}));
}

// A slow owner's render time is charged to whoever reads; a reader that the
// program refuses gets nothing and the text stays promised for the next; a
// clipboard manager reads after every change unless the markers keep it out.
TEST_F(SimDesktopTest, ClipboardReadersWaitForOwnersAndAskForPromises) {
  desk.Copy({{CfUnicodeText, {'a', 0, 0, 0}}, {CfDib, {1}}}, SlowClipboardOwner{5000, false});
  const std::uint32_t start = desk.tick;
  EXPECT_EQ(desk.ReadClipboard().size(), 2u);
  EXPECT_EQ(desk.tick - start, 10000u) << "two formats of 5 s";
  EXPECT_EQ(desk.ReadClipboard().size(), 2u);
  EXPECT_EQ(desk.tick - start, 10000u) << "rendered once";

  std::vector<std::uint32_t> askedBy;
  desk.OfferClipboardText(u"\u0d9a", [&](std::uint32_t reader) {
    askedBy.push_back(reader);
    return reader == desk.WindowProcess(window);
  });
  desk.clipboardManager = ClipboardReader{77, 10, false, {}};
  desk.CopyText(u"copied");
  desk.Wait(10);
  desk.OfferClipboardText(u"\u0d9a", [&](std::uint32_t reader) {
    askedBy.push_back(reader);
    return reader == desk.WindowProcess(window);
  });
  desk.Wait(10);
  EXPECT_EQ(desk.clipboardManager->texts, (std::vector<Text>{u"copied", u""}));
  desk.Press(VkControl);
  desk.Tap('V');
  desk.Release(VkControl);
  EXPECT_EQ(desk.WindowText(window), u"\u0d9a");
  EXPECT_EQ(askedBy, (std::vector<std::uint32_t>{77, desk.WindowProcess(window)}));
}

TEST(UsKeyboard, MapsScanCodesAndKeysBothWays) {
  const struct {
    std::uint32_t scan, vk;
  } fromScan[] = {{0x25, 'K'},    {0x2A, VkShift},  {0x36, VkShift},   {0x1D, VkControl},
                  {0x38, VkMenu}, {0x46, VkScroll}, {0x45, VkNumLock}, {0x39, VkSpace},
                  {0x0E, VkBack}, {0x1C, VkReturn}, {0x27, 0xBA},      {0x7F, 0}};
  for (const auto& c : fromScan) {
    EXPECT_EQ(UsMapVirtualKey(c.scan, MapVkVscToVk), c.vk) << c.scan;
  }
  EXPECT_EQ(UsMapVirtualKey(VkBack, MapVkVkToVsc), 0x0Eu);
  EXPECT_EQ(UsMapVirtualKey(VkShift, MapVkVkToVsc), 0x2Au);
  EXPECT_EQ(UsMapVirtualKey(VkRShift, MapVkVkToVsc), 0x36u);
  EXPECT_EQ(UsMapVirtualKey(VkPacket, MapVkVkToVsc), 0u);
}

TEST(UsKeyboard, ToAsciiHonoursShiftCapsLockAndCtrl) {
  KeyboardState state{};
  std::array<std::uint16_t, 2> out{};
  const auto ascii = [&](std::uint32_t vk) {
    out = {};
    return UsToAscii(vk, state, out) == 1 ? static_cast<char16_t>(out[0]) : u'\0';
  };
  EXPECT_EQ(ascii('K'), u'k');
  EXPECT_EQ(ascii('1'), u'1');
  EXPECT_EQ(ascii(VkF1), u'\0');
  state[VkShift] = 0x80;
  EXPECT_EQ(ascii('K'), u'K');
  EXPECT_EQ(ascii(0xBA), u':');
  state[VkCapital] = 0x01;
  EXPECT_EQ(ascii('K'), u'k');
  EXPECT_EQ(ascii('1'), u'!');
  state = {};
  state[VkControl] = 0x80;
  EXPECT_EQ(ascii('C'), u'\x03');
}

// Fields that complete what is typed, as each kind is documented to; nobody
// hooks the keys here.
class CompletingField : public ::testing::Test {
 protected:
  WindowHandle Open(FieldCompletion::Style style, std::vector<Text> entries) {
    WindowKind kind;
    kind.fieldStyle = 0;
    kind.completion = {style, std::move(entries)};
    return desk.OpenWindowOf(kind);
  }
  void TypeText(std::u32string_view text) {
    for (const char32_t ch : text) desk.Tap(FindKeyStroke(ch)->vk);
  }
  // The text and, after a bar, the part of it that is selected.
  Text Shown(WindowHandle window) const {
    const Text& text = desk.WindowText(window);
    const std::size_t start = desk.Caret(window) - desk.Selected(window);
    return text.substr(0, start) + u"|" + text.substr(start, desk.Selected(window));
  }

  SimDesktop desk;
};

TEST_F(CompletingField, AppendsTheRestOfTheFirstEntryTheTextBeginsSelected) {
  const WindowHandle field =
      Open(FieldCompletion::Style::AutoCompleteObject, {u"help", u"hello world", u"Heaven"});
  TypeText(U"h");
  EXPECT_EQ(Shown(field), u"h|elp");
  TypeText(U"e");  // the next character replaces the selection
  EXPECT_EQ(Shown(field), u"he|lp");
  TypeText(U"a");  // compared without regard to case
  EXPECT_EQ(Shown(field), u"hea|ven");
  TypeText(U"x");
  EXPECT_EQ(Shown(field), u"heax|");
}

TEST_F(CompletingField, BackspaceOrDeleteTakesTheCompletionAndNothingIsAppendedAfterThem) {
  const WindowHandle field = Open(FieldCompletion::Style::AutoCompleteObject, {u"hello"});
  TypeText(U"he");
  desk.Tap(VkBack);
  EXPECT_EQ(Shown(field), u"he|");
  desk.Tap(VkBack);
  EXPECT_EQ(Shown(field), u"h|");
  TypeText(U"e");
  desk.Tap(VkDelete);
  EXPECT_EQ(Shown(field), u"he|");
}

TEST_F(CompletingField, AppendsNothingWithTheCaretInsideTheText) {
  const WindowHandle field = Open(FieldCompletion::Style::AutoCompleteObject, {u"hello"});
  desk.SetWindowText(field, u"ello");
  desk.Click(field, 0);
  TypeText(U"h");
  EXPECT_EQ(desk.WindowText(field), u"hello");
  EXPECT_EQ(desk.Selected(field), 0u);
}

TEST_F(CompletingField, APasteCompletesInAnEditButNotInASpreadsheetCell) {
  for (const auto style :
       {FieldCompletion::Style::AutoCompleteObject, FieldCompletion::Style::SpreadsheetCell}) {
    const WindowHandle field = Open(style, {u"hello"});
    desk.CopyText(u"he");
    desk.Press(VkControl);
    desk.Tap(VkV);
    desk.Release(VkControl);
    EXPECT_EQ(Shown(field), style == FieldCompletion::Style::SpreadsheetCell ? u"he|" : u"he|llo");
  }
}

TEST_F(CompletingField, ASpreadsheetCellCompletesOnlyAnEntryNoOtherOneBegins) {
  const WindowHandle cell =
      Open(FieldCompletion::Style::SpreadsheetCell, {u"apple", u"apricot", u"banana"});
  TypeText(U"ap");
  EXPECT_EQ(Shown(cell), u"ap|");
  TypeText(U"r");
  EXPECT_EQ(Shown(cell), u"apr|icot");
}

TEST_F(CompletingField, AnAddressBarCompletesAMomentLaterAndNeverAfterADeletion) {
  const WindowHandle bar = Open(FieldCompletion::Style::AddressBar, {u"hello"});
  // Keys injected in one go reach the bar before its completion does.
  const auto unit = [](char16_t u, std::uint32_t up) {
    return KeyInput{0, static_cast<std::uint16_t>(u), KeyEventFUnicode | up, 0, 0};
  };
  desk.SendKeyInputs({unit(u'h', 0), unit(u'h', KeyEventFKeyUp)});
  EXPECT_EQ(Shown(bar), u"h|");
  desk.RunPosted();
  EXPECT_EQ(Shown(bar), u"h|ello");
  desk.SendKeyInputs({unit(u'e', 0), unit(u'e', KeyEventFKeyUp)});
  desk.KeybdEvent(VkBack, 0, 0, 0);
  desk.RunPosted();
  EXPECT_EQ(Shown(bar), u"h|");
}

TEST_F(CompletingField, AnEditTellsItsSelectionUnlessItsProgramIsBusy) {
  const WindowHandle field = Open(FieldCompletion::Style::AutoCompleteObject, {u"hello"});
  TypeText(U"h");
  const FocusedControl focus = desk.FocusedControlNow();
  EXPECT_EQ(focus.className, u"Edit");
  EXPECT_EQ(focus.style & EsMultiline, 0u);
  const std::optional<EditSelection> selection = desk.ReadEditSelection(focus.control);
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->start, 1u);
  EXPECT_EQ(selection->end, 5u);
  EXPECT_EQ(selection->length, 5u);
  EXPECT_EQ(selection->before, u"h");
  desk.windowLags = true;
  EXPECT_FALSE(desk.ReadEditSelection(focus.control));
  EXPECT_EQ(desk.WindowText(field), u"hello");
}

TEST(SimFiles, FailWhereTheRealOnesCan) {
  SimDesktop desk;
  const Text folder = desk.CommonAppDataFolder() + u"\\tivolen";
  const Text file = folder + u"\\settings.ini";
  EXPECT_THROW(desk.WriteFileReplacing(file, {1, 2}), OsError) << "folder missing";
  desk.CreateFolder(folder);
  desk.CreateFolder(folder);  // already there: fine
  EXPECT_FALSE(desk.FileExists(folder));
  desk.WriteFileReplacing(file, {1, 2, 3});
  EXPECT_EQ(desk.ReadFileBytes(file, 27), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(desk.ReadFileBytes(file, 2), (std::vector<std::uint8_t>{1, 2}));
  desk.fileFaults.readStopsAfter = 1;
  EXPECT_EQ(desk.ReadFileBytes(file, 27).size(), 1u);
  desk.fileFaults.openFails = true;
  EXPECT_THROW(desk.ReadFileBytes(file, 27), OsError);

  desk.readOnlyFolders.insert(folder);
  EXPECT_THROW(desk.WriteFileReplacing(file, {}), OsError);
  EXPECT_FALSE(desk.DeleteFileAt(file));
  EXPECT_THROW(desk.CreateFolder(folder + u"\\inner"), OsError);
  desk.readOnlyFolders.clear();
  EXPECT_TRUE(desk.DeleteFileAt(file));
  EXPECT_THROW(desk.ReadFileBytes(file, 27), OsError);
}

}  // namespace
}  // namespace tivolen::sim
