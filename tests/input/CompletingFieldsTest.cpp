// Fields that complete what is typed (an edit with Windows' autocomplete
// object, a browser's address bar, a spreadsheet's cell): Tivolen's erasing
// reaches the word, not the completion the field appended, on both routes
// and in both typing styles; fields that complete nothing get the keys they
// always got.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "FakeDecoder.h"
#include "KeyPathTest.h"
#include "input/TypingStyles.h"
#include "input/output/ClusterApps.h"
#include "input/output/CompletingFields.h"

namespace tivolen::test {
namespace {

// p, l, k with the virama; with a, the letter alone (ප, ල, ක).
const char* const PalaTable =
    "a, 3461\n"
    "k, 3482 3530\n"
    "ka, 3482\n"
    "l, 3517 3530\n"
    "la, 3517\n"
    "p, 3508 3530\n"
    "pa, 3508\n";

// What such fields remember: ප්‍රවෘත්ති begins with ප, as every word with ප
// does, and so does ඒක with ඒ.
const std::vector<Text> History = {u"ප්‍රවෘත්ති",
                                   u"කල ප්‍රශ්නය",
                                   u"ශ්‍රී ලංකාව", u"ඒක"};

enum class Field { AutocompleteEdit, AddressBar, SpreadsheetCell };

sim::WindowKind KindOf(Field field) {
  sim::WindowKind kind;
  kind.fieldStyle = 0;  // one line
  switch (field) {
    case Field::AutocompleteEdit:
      kind.completion = {sim::FieldCompletion::Style::AutoCompleteObject, History};
      break;
    case Field::AddressBar:
      kind.processName = u"chrome.exe";
      kind.className = kind.fieldClass = u"Chrome_WidgetWin_1";
      kind.completion = {sim::FieldCompletion::Style::AddressBar, History};
      break;
    case Field::SpreadsheetCell:
      kind.processName = u"EXCEL.EXE";
      kind.className = u"XLMAIN";
      kind.fieldClass = u"EXCEL7";
      kind.completion = {sim::FieldCompletion::Style::SpreadsheetCell, History};
      break;
  }
  return kind;
}

const char* NameOf(Field field) {
  switch (field) {
    case Field::AutocompleteEdit:
      return "autocomplete_edit";
    case Field::AddressBar:
      return "address_bar";
    case Field::SpreadsheetCell:
      return "spreadsheet_cell";
  }
  return "";
}

void PrintTo(Field field, std::ostream* os) { *os << NameOf(field); }

class CompletingFields : public SinhalaTypingTest {
 protected:
  void SetUp() override {
    SinhalaTypingTest::SetUp();
    UseTable(PalaTable);
  }
  void TearDown() override {
    UseBuiltInCompletingFields();
    UseBuiltInClusterApps();
    SinhalaTypingTest::TearDown();
  }

  void TypeEveryday(const char* keys) {
    SetSpelling(Spelling::Everyday);
    auto words = std::make_shared<FakeDecoder>();
    // The first candidate of a, ඒ, is left for අග at the next letter.
    words->Add(u"a", {u"ඒ"}).Add(u"ag", {u"අග"}).Add(u"aga", {u"අග"});
    SetEverydayDecoder(words);
    Type(keys);
  }

  // The events sent, without their times.
  std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> Sent() const {
    std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> sent;
    for (const sim::Injection& injection : desk.injected) {
      sent.emplace_back(injection.input.wVk, injection.input.wScan, injection.input.dwFlags);
    }
    return sent;
  }
  bool GuardSent() const {
    for (const sim::Injection& injection : desk.injected) {
      if (injection.input.wScan == GuardUnit) return true;
    }
    return false;
  }
};

struct Typing {
  const char* name;
  bool everyday;
  const char* keys;
  const char16_t* whole;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const Typing& c, std::ostream* os) { *os << c.name; }

const Typing Typings[] = {
    // ප් completes to ප්‍රවෘත්ති; the a's Backspace used to take the
    // completion
    // and leave ප්ල.
    {"a_word_with_p", false, "pala ", u"පල "},
    {"a_word_after_a_word", false, "kala pala ", u"කල පල "},
    // Everyday spelling: ඒ for a completes to ඒක; අග used to follow ඒ.
    {"everyday_spelling", true, "aga ", u"අග "},
};

class WholeWords : public CompletingFields,
                   public ::testing::WithParamInterface<std::tuple<Field, std::uint8_t, Typing>> {};

TEST_P(WholeWords, ArriveInAFieldThatCompletesWhatIsTyped) {
  const auto& [field, route, typing] = GetParam();
  SettingsRecord.OutputEngine = route;
  const WindowHandle window = desk.OpenWindowOf(KindOf(field));
  if (typing.everyday) {
    TypeEveryday(typing.keys);
  } else {
    Type(typing.keys);
  }
  desk.Wait(2000);
  EXPECT_EQ(Units(desk.WindowText(window)), Units(typing.whole));
}

INSTANTIATE_TEST_SUITE_P(Fields, WholeWords,
                         ::testing::Combine(::testing::Values(Field::AutocompleteEdit,
                                                              Field::AddressBar,
                                                              Field::SpreadsheetCell),
                                            ::testing::Values(std::uint8_t{1}, std::uint8_t{2}),
                                            ::testing::ValuesIn(Typings)),
                         [](const auto& p) {
                           return std::string(NameOf(std::get<0>(p.param))) +
                                  (std::get<1>(p.param) == 1 ? "_keys_" : "_clipboard_") +
                                  std::get<2>(p.param).name;
                         });

// Notepad, a one-line edit box without completion, a web page in a browser,
// a password box in Excel: exactly the keys that Notepad gets, which are the
// keys Tivolen always sent.
TEST_F(CompletingFields, AFieldThatCompletesNothingGetsTheKeysItAlwaysGot) {
  sim::WindowKind oneLine;
  oneLine.fieldStyle = 0;
  sim::WindowKind page;
  page.processName = u"chrome.exe";
  page.className = u"Chrome_WidgetWin_1";
  page.fieldClass = u"Chrome_RenderWidgetHostHWND";
  sim::WindowKind password;
  password.processName = u"EXCEL.EXE";
  password.fieldStyle = EsPassword;
  for (const std::uint8_t route : {1, 2}) {
    SettingsRecord.OutputEngine = route;
    std::vector<std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>>> keys;
    for (const sim::WindowKind& kind : {sim::WindowKind{}, oneLine, page, password}) {
      const WindowHandle window = desk.OpenWindowOf(kind);
      desk.injected.clear();
      Type("pala kala ");
      desk.Wait(2000);
      EXPECT_EQ(Units(desk.WindowText(window)), Units(u"පල කල "));
      EXPECT_FALSE(GuardSent());
      keys.push_back(Sent());
    }
    EXPECT_EQ(keys[1], keys[0]) << "a one-line edit box, route " << int(route);
    EXPECT_EQ(keys[2], keys[0]) << "a web page, route " << int(route);
    EXPECT_EQ(keys[3], keys[0]) << "a password box, route " << int(route);
  }
}

// The caret inside a line: what stands on either side of the word stays.
TEST_F(CompletingFields, TextOnEitherSideOfTheWordStays) {
  for (const Field field : {Field::SpreadsheetCell, Field::AutocompleteEdit}) {
    SCOPED_TRACE(NameOf(field));
    const WindowHandle window = desk.OpenWindowOf(KindOf(field));
    Type("pala");  // an edit box is seen completing here
    desk.Click(window, 1);
    desk.injected.clear();
    Type("ka");
    EXPECT_TRUE(GuardSent());
    EXPECT_EQ(Units(desk.WindowText(window)), Units(u"පකල"));
  }
}

// The window thread looks at a one-line edit box before an erase; one seen
// completing is guarded from then on without a look. The hook thread never
// waits for the box's program.
TEST_F(CompletingFields, AnEditBoxIsLookedAtUntilItIsSeenCompleting) {
  sim::WindowKind plain;
  plain.fieldStyle = 0;
  desk.OpenWindowOf(plain);
  Type("pala kala ");
  EXPECT_EQ(desk.editSelectionReads, 4);  // one look before each of the four erases
  desk.OpenWindowOf(KindOf(Field::AutocompleteEdit));
  Type("pala kala ");
  EXPECT_EQ(desk.editSelectionReads, 5);  // seen completing at the first
  EXPECT_EQ(desk.editSelectionReadsOnHookThread, 0);
}

struct LookCase {
  const char* name;
  std::optional<EditSelection> selection;
  const char16_t* expected;
  Seen seen;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

const LookCase Looks[] = {
    {"completion_after_the_word", EditSelection{2, 10, 10, u"ප්"}, u"ප්", Seen::Appended},
    {"caret_after_the_word", EditSelection{4, 4, 9, u"abප්"}, u"ප්", Seen::NothingAppended},
    {"word_not_taken_yet", EditSelection{1, 10, 10, u"ප"}, u"ප්", Seen::Unknown},
    {"no_answer", std::nullopt, u"ප්", Seen::Unknown},
    {"selection_short_of_the_end", EditSelection{2, 5, 10, u"ප්"}, u"ප්", Seen::Unknown},
    {"word_not_known", EditSelection{2, 10, 10, u"ප්"}, u"", Seen::Appended},
};

class Look : public ::testing::TestWithParam<LookCase> {};

TEST_P(Look, TellsACompletionFromTheWordItFollows) {
  EXPECT_EQ(SeenInEdit(GetParam().selection, GetParam().expected), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Edits, Look, ::testing::ValuesIn(Looks),
                         [](const auto& p) { return std::string(p.param.name); });

struct ListCase {
  const char* name;
  const char* file;  // nullptr: no file
  bool loaded;
  bool calc, grid, chrome;  // whether erasing there is guarded afterwards
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

const ListCase ListCases[] = {
    {"missing_file", nullptr, false, false, false, true},
    {"processes_and_fields", "# ours\nprocess CALC.exe\r\nfocus Grid\n", true, true, true, false},
    {"unknown_kind_of_line", "process calc.exe\nwindow Grid\n", false, false, false, true},
};

class CompletingList : public CompletingFields, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CompletingList, NamesTheApplicationsWhoseErasingIsGuarded) {
  const ListCase& c = GetParam();
  const Text path = u"C:\\tivolen\\completing-fields.txt";
  if (c.file != nullptr)
    desk.files[path] = std::vector<std::uint8_t>(c.file, c.file + strlen(c.file));
  EXPECT_EQ(LoadCompletingFields(path), c.loaded);
  const auto guarded = [this](sim::WindowKind kind) {
    const WindowHandle window = desk.OpenWindowOf(kind);
    return GuardForErase(window, u"").kind == EraseGuard::Kind::Always;
  };
  sim::WindowKind calc;
  calc.processName = u"calc.exe";
  sim::WindowKind grid;
  grid.fieldClass = u"Grid";
  EXPECT_EQ(guarded(calc), c.calc);
  EXPECT_EQ(guarded(grid), c.grid);
  EXPECT_EQ(guarded(KindOf(Field::AddressBar)), c.chrome);
}

INSTANTIATE_TEST_SUITE_P(Files, CompletingList, ::testing::ValuesIn(ListCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tivolen::test
