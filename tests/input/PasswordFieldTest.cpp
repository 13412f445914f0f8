// Password fields in everyday spelling: the exact keys type there, whatever
// was learned and whatever the model, with no list and nothing learned. An
// edit control tells by its style; browsers and most programs of today only
// through UI Automation, which the program asks off the hook thread, only
// while the answer matters, and never waiting for a program that does not
// answer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FakeDecoder.h"
#include "KeyPathTest.h"
#include "engine/Transliterate.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"
#include "input/PasswordFocus.h"
#include "input/TypingStyles.h"

namespace tivolen::test {
namespace {

std::shared_ptr<FakeDecoder> Words() {
  auto decoder = std::make_shared<FakeDecoder>();
  decoder->Add(u"mama", {u"මම", u"මාමා", u"මාම"}).Add(u"gedara", {u"ගෙදර"});
  return decoder;
}

// What the exact keys type for the letters of a word.
Text Exact(std::u16string_view letters) { return ExactReading(letters); }

class PasswordFields : public SinhalaTypingTest {
 protected:
  void SetUp() override {
    SinhalaTypingTest::SetUp();
    SetSpelling(Spelling::Everyday);
    SetEverydayDecoder(Words());
  }

  std::vector<Text> HelperList() { return desk.helperWindows.at(HelperWindow).candidates.words; }
  // The word last picked for the letters, once what is pending is learned.
  std::optional<Text> Learned(const Text& letters) {
    WordStyles.everyday.Settle();
    return WordStyles.everyday.Memory().Picked(letters);
  }
  // A login form drawn by its program: only UI Automation tells which of
  // its fields (counted from 0) are password fields.
  WindowHandle OpenLoginForm(std::set<std::int32_t> passwords, std::uint32_t answerMs = 0) {
    sim::WindowKind browser;
    browser.className = u"Chrome_WidgetWin_1";
    browser.processName = u"chrome.exe";
    browser.automationPasswords = std::move(passwords);
    browser.automationAnswerMs = answerMs;
    return desk.OpenWindowOf(browser);
  }
  WindowHandle OpenHungProgram() {
    sim::WindowKind hung;
    hung.automationHangs = true;
    return desk.OpenWindowOf(hung);
  }
};

TEST_F(PasswordFields, AnEditControlsPasswordFieldTypesTheExactKeysListsNothingAndTeachesNothing) {
  sim::WindowKind kind;
  kind.password = true;
  const WindowHandle field = desk.OpenWindowOf(kind);
  Type("mama2 k");
  EXPECT_EQ(desk.WindowText(field), Exact(u"mama") + u"2 " + Exact(u"k"));
  EXPECT_TRUE(HelperList().empty());
  EXPECT_EQ(desk.helperWindows.at(HelperWindow).label.find(u"kha"), Text::npos)
      << "the keys that would complete k";
  EXPECT_EQ(Learned(u"mama"), std::nullopt);
  desk.Focus(windowA);  // the same keys elsewhere teach
  Type("mama2 ");
  EXPECT_EQ(Learned(u"mama"), std::optional<Text>(u"මාමා"));
}

// The login form's name field lists; its password field does not, and
// teaches nothing; the field after it lists again.
TEST_F(PasswordFields, AFieldOnlyUiAutomationCallsAPasswordFieldIsOneToo) {
  const WindowHandle page = OpenLoginForm({1});
  Type("mama");
  EXPECT_FALSE(HelperList().empty()) << "the name field lists";
  Type(" ");
  desk.MoveFocusWithin(page);
  Type("gedara2 ");
  EXPECT_EQ(desk.WindowText(page), u"මම " + Exact(u"gedara") + u"2 ");
  EXPECT_TRUE(HelperList().empty());
  EXPECT_EQ(Learned(u"gedara"), std::nullopt);
  desk.MoveFocusWithin(page);
  Type("gedara");
  EXPECT_FALSE(HelperList().empty());
}

// Tivolen started with the focus already in such a field: no focus change
// tells, so the hooks ask as they go in.
TEST_F(PasswordFields, OneFocusedBeforeTheHooksWentInIsOneToo) {
  RemoveHook();
  const WindowHandle page = OpenLoginForm({0});
  InstallHook();
  Type("gedara2 ");
  EXPECT_EQ(desk.WindowText(page), Exact(u"gedara") + u"2 ");
  EXPECT_EQ(Learned(u"gedara"), std::nullopt);
}

TEST_F(PasswordFields, TheSameKeysTypeTheSamePasswordWhateverWasLearnedAndWhateverTheModel) {
  const WindowHandle field = OpenLoginForm({0});
  Type("mama gedara\n");
  const Text password = desk.WindowText(field);
  EXPECT_EQ(password, Exact(u"mama") + u" " + Exact(u"gedara") + u"\n");

  desk.Focus(windowA);
  Type("mama2 ");  // taught: mama is මාමා
  ASSERT_EQ(Learned(u"mama"), std::optional<Text>(u"මාමා"));
  auto model = std::make_shared<FakeDecoder>();
  model->Add(u"mama", {u"මාම"}).Add(u"gedara", {u"ගේදර"});
  SetEverydayDecoder(model);

  desk.SetWindowText(field, u"");
  desk.Focus(field);
  Type("mama gedara\n");
  EXPECT_EQ(desk.WindowText(field), password);
}

// A program that never answers cannot hold up typing: the hook never waits
// for it, and only the word begun before its answer is overdue is typed as
// in a password field.
TEST_F(PasswordFields, AProgramThatNeverAnswersHoldsBackOneWordAtMost) {
  const WindowHandle window = OpenHungProgram();
  Type("mama");
  EXPECT_TRUE(HelperList().empty());
  desk.Wait(AutomationWaitMs);
  Type(" gedara");
  EXPECT_EQ(desk.WindowText(window), Exact(u"mama") + u" ගෙදර");
  EXPECT_FALSE(HelperList().empty());
  EXPECT_EQ(desk.longestHookCallMs, 0u) << "no hook call waited";
}

struct ClientCase {
  const char* name;
  bool timeouts;  // the newer client, with the program's time-outs
};

void PrintTo(const ClientCase& c, std::ostream* os) { *os << c.name; }

class AfterAProgramThatNeverAnswers : public PasswordFields,
                                      public ::testing::WithParamInterface<ClientCase> {};

// The question about the next field waits at most until the worker asking
// the program that never answers is given up; a fresh one answers it.
TEST_P(AfterAProgramThatNeverAnswers, TheNextFieldIsAnsweredAsItWouldBe) {
  desk.automationTimeouts = GetParam().timeouts;
  OpenHungProgram();
  desk.Wait(100);
  const WindowHandle field = OpenLoginForm({0});
  desk.Wait(AutomationStuckMs);
  Type("gedara2 ");
  EXPECT_EQ(desk.WindowText(field), Exact(u"gedara") + u"2 ");
  EXPECT_TRUE(HelperList().empty());
  EXPECT_EQ(Learned(u"gedara"), std::nullopt);

  desk.Focus(windowA);
  Type("gedara");
  EXPECT_FALSE(HelperList().empty()) << "and an ordinary field is ordinary";
}

INSTANTIATE_TEST_SUITE_P(Clients, AfterAProgramThatNeverAnswers,
                         ::testing::Values(ClientCase{"with_the_newer_clients_time_outs", true},
                                           ClientCase{"with_the_first_client_alone", false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct MidWordCase {
  const char* name;
  bool hangs;
  std::uint32_t answerMs;
  std::uint32_t waitMs;  // between the word's first letters and the rest
};

void PrintTo(const MidWordCase& c, std::ostream* os) { *os << c.name; }

class AWordBegunBeforeTheAnswer : public PasswordFields,
                                  public ::testing::WithParamInterface<MidWordCase> {};

TEST_P(AWordBegunBeforeTheAnswer, StaysAPasswordWordToItsEnd) {
  sim::WindowKind kind;
  kind.automationHangs = GetParam().hangs;
  kind.automationAnswerMs = GetParam().answerMs;
  const WindowHandle window = desk.OpenWindowOf(kind);
  Type("ged");
  desk.Wait(GetParam().waitMs);
  Type("ara mama");
  EXPECT_EQ(desk.WindowText(window), Exact(u"gedara") + u" මම");
  EXPECT_FALSE(HelperList().empty()) << "the next word is the field's own";
  EXPECT_EQ(Learned(u"gedara"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AWordBegunBeforeTheAnswer,
    ::testing::Values(MidWordCase{"an_ordinary_field_answered_within_the_word", false, 100, 150},
                      MidWordCase{"the_wait_for_an_answer_running_out_within_the_word", true, 0,
                                  AutomationWaitMs}),
    [](const auto& p) { return std::string(p.param.name); });

// A password field whose program answers after the wait: what was typed
// before the answer stays typed, but teaches nothing.
TEST_F(PasswordFields, ALatePasswordAnswerDropsTheLessonPendingFromTheField) {
  const WindowHandle field = OpenLoginForm({0}, AutomationWaitMs + 200);
  desk.Wait(AutomationWaitMs);
  Type("mama2\n");
  EXPECT_EQ(desk.WindowText(field), u"මාමා\n");
  desk.Wait(200);
  EXPECT_EQ(Learned(u"mama"), std::nullopt);
}

TEST_F(PasswordFields, ALatePasswordAnswerTurnsTheWordBeingTypedToTheExactKeys) {
  const WindowHandle field = OpenLoginForm({0}, AutomationWaitMs + 200);
  desk.Wait(AutomationWaitMs);
  Type("ged");
  EXPECT_FALSE(HelperList().empty());
  desk.Wait(200);
  EXPECT_TRUE(HelperList().empty());
  // The table has none of these letters: the word is erased, and nothing
  // typed in its place.
  EXPECT_EQ(desk.WindowText(field), Exact(u"ged"));
  Type("ara ");
  EXPECT_EQ(desk.WindowText(field), Exact(u"gedara") + u" ");
  EXPECT_EQ(Learned(u"gedara"), std::nullopt);
}

// Asking makes Chromium and Electron programs build their accessibility
// trees: no question while the answer cannot matter.
TEST_F(PasswordFields, UiAutomationIsAskedOnlyForSinhalaInEverydaySpelling) {
  const int asked = desk.automationQuestions;
  ToggleMode();  // English
  desk.OpenWindow();
  desk.Focus(windowA);
  EXPECT_EQ(desk.automationQuestions, asked);
  ToggleMode();  // Sinhala again: the field is asked about now
  EXPECT_EQ(desk.automationQuestions, asked + 1);

  SetSpelling(Spelling::Exact);
  desk.OpenWindow();
  Type("mama ");
  EXPECT_EQ(desk.automationQuestions, asked + 1);
  SetSpelling(Spelling::Everyday);
  EXPECT_EQ(desk.automationQuestions, asked + 2);
}

TEST_F(PasswordFields, UiAutomationIsNotAskedAgainForTheSameField) {
  const WindowHandle page = OpenLoginForm({});
  desk.RunPosted();
  const int asked = desk.automationQuestions;
  desk.AnnounceFocusAgain();
  ToggleMode();
  ToggleMode();
  Type("mama ");
  EXPECT_EQ(desk.automationQuestions, asked);
  desk.MoveFocusWithin(page);
  EXPECT_EQ(desk.automationQuestions, asked + 1);
}

}  // namespace
}  // namespace tivolen::test
