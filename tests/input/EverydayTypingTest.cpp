// Everyday spelling through the real hook: the first candidate stands in the
// window at every letter, the helper window lists the rest, digits pick,
// Backspace takes a letter back, and the word before helps choose. The
// exact-keys style types until a decoder is there, and stays as it was
// when the user keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FakeDecoder.h"
#include "KeyPathTest.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"
#include "input/LanguageMode.h"
#include "input/TypingStyles.h"

namespace tivolen::test {
namespace {

std::shared_ptr<FakeDecoder> Words() {
  auto decoder = std::make_shared<FakeDecoder>();
  decoder->Add(u"mama", {u"මම", u"මාමා", u"මාම"})
      .Add(u"mam", {u"මම්"})
      .Add(u"gedara", {u"ගෙදර"})
      .Add(u"yanawa", {u"යනවා"})
      .Add(u"ekata", {u"එකට"})
      .Add(u"office", {u"ඔෆිස්"})
      .Add(u"mata", {u"මට"})
      .Add(u"", u"eka", {u"එක", u"ඒක"})
      .Add(u"මට", u"eka", {u"ඒක", u"එක"})
      // More words than the list has room for, the exact-keys reading (ක)
      // among them.
      .Add(u"ka", {u"කා", u"ක", u"කැ", u"කෑ", u"කි", u"කී", u"කු", u"කූ", u"කෙ", u"කේ"})
      .Add(u"vishva", {u"විශ්ව", u"විශ්වා", u"විෂ්ව", u"වීශ්ව"})
      .Complete(u"vishva", {u"විශ්වවිද්‍යාලය", u"විශ්වාසය"})
      .Complete(u"eka", {u"එකක්"});
  return decoder;
}

class EverydayTyping : public SinhalaTypingTest {
 protected:
  void SetUp() override {
    SinhalaTypingTest::SetUp();  // helper on, as by default
    SetSpelling(Spelling::Everyday);
    SetEverydayDecoder(Words());
  }

  std::vector<Text> HelperList() { return desk.helperWindows.at(HelperWindow).candidates.words; }
};

struct TypingCase {
  const char* name;
  const char* keys;  // '\b' is Backspace
  const char16_t* windowShows;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

const TypingCase Typings[] = {
    {"words_take_their_first_candidate", "mama gedara yanawa ", u"මම ගෙදර යනවා "},
    {"enter_and_punctuation_keep_the_word", "mama\ngedara, yanawa.", u"මම\nගෙදර, යනවා."},
    {"a_digit_picks_and_adds_no_space", "mama2", u"මාමා"},
    {"a_digit_then_space", "mama3 gedara", u"මාම ගෙදර"},
    {"english_word_kept_through_its_candidate", "mama office2 ekata yanawa", u"මම office එකට යනවා"},
    {"a_digit_beyond_the_list_is_a_digit", "office5", u"ඔෆිස්5"},
    {"the_list_holds_nine", "ka9", u"ka"},
    {"backspace_takes_back_a_letter", "mamag\b", u"මම"},
    {"backspace_then_another_letter", "mama\ba", u"මම"},
    {"backspace_through_the_word_then_the_window", "mama ma\b\b\b", u"මම"},
    {"backspace_after_the_word_is_the_window_s", "mama \b\b", u"ම"},
    {"the_word_before_helps", "mata eka", u"මට ඒක"},
    {"a_sentence_starts_afresh", "mata. eka", u"මට. එක"},
    {"a_comma_keeps_the_sentence", "mata, eka", u"මට, ඒක"},
    {"a_picked_word_is_the_word_before", "mata1 eka", u"මට ඒක"},
    {"an_emoticon_ends_the_word", "mama :p", u"මම :p"},
    {"the_window_shows_the_reading_not_a_completion", "vishva ", u"විශ්ව "},
    {"a_digit_takes_a_completion", "vishva4 ", u"විශ්වවිද්‍යාලය "},
};

class EverydayWords : public EverydayTyping, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EverydayWords, LeaveTheWindowShowing) {
  Type(GetParam().keys);
  EXPECT_EQ(desk.WindowText(windowA), Text(GetParam().windowShows))
      << Units(desk.WindowText(windowA)) << " instead of " << Units(GetParam().windowShows);
}

INSTANTIATE_TEST_SUITE_P(Keys, EverydayWords, ::testing::ValuesIn(Typings),
                         [](const auto& p) { return std::string(p.param.name); });

struct ListCase {
  const char* name;
  const char* keys;
  std::vector<Text> list;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The decoder's words, then the exact-keys reading and the letters, each
// once and at most nine in all.
const ListCase Lists[] = {
    // The table has no m: only its a types (අ).
    {"words_then_the_exact_reading_and_the_letters",
     "mama",
     {u"මම", u"මාමා", u"මාම", u"අඅ", u"mama"}},
    {"no_exact_reading_without_keys", "office", {u"ඔෆිස්", u"office"}},
    {"the_exact_reading_stays_where_the_decoder_ranks_it",
     "ka",
     {u"කා", u"ක", u"කැ", u"කෑ", u"කි", u"කී", u"කු", u"කූ", u"ka"}},
    {"the_word_before_changes_the_order", "mata eka", {u"ඒක", u"එක", u"එකක්", u"ක", u"eka"}},
    {"gone_when_the_word_ends", "mama ", {}},
    {"gone_when_every_letter_is_taken_back", "ma\b\b", {}},
    {"gone_after_a_pick", "mama2", {}},
    // Whole words after the three likeliest readings, before the rest.
    {"completions_after_three_readings",
     "vishva",
     {u"විශ්ව", u"විශ්වා", u"විෂ්ව", u"විශ්වවිද්‍යාලය", u"විශ්වාසය", u"වීශ්ව",
      u"හ්අ", u"vishva"}},
    {"a_short_word_keeps_its_readings", "eka", {u"එක", u"ඒක", u"එකක්", u"ක", u"eka"}},
};

class EverydayLists : public EverydayTyping, public ::testing::WithParamInterface<ListCase> {};

TEST_P(EverydayLists, AreHandedToTheHelper) {
  Type(GetParam().keys);
  EXPECT_EQ(HelperList(), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Keys, EverydayLists, ::testing::ValuesIn(Lists),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EverydayTyping, CompletionsCanBeTurnedOff) {
  SetCompleteWords(false);
  Type("vishva");
  EXPECT_EQ(HelperList(), (std::vector<Text>{u"විශ්ව", u"විශ්වා", u"විෂ්ව", u"වීශ්ව", u"හ්අ", u"vishva"}));
  SetCompleteWords(true);
}

TEST_F(EverydayTyping, WithoutTheHelperDigitsAreDigits) {
  ToggleMode();
  SettingsRecord.ShowHelper = 0;
  ToggleMode();
  Type("mama2");
  EXPECT_EQ(desk.WindowText(windowA), u"මම2");
}

// However Sinhala mode was reached, the first word brings the list, and a
// digit picks at once.
TEST_F(EverydayTyping, StartedInSinhalaModeADigitPicksAtOnce) {
  ToggleMode();  // English: the helper window goes
  SettingsRecord.StartSinhala = 1;
  ApplyStartMode();
  Type("mama2");
  EXPECT_EQ(desk.WindowText(windowA), u"මාමා");
}

// A word the dictionary lacks (here the letters kept in Latin) comes first
// again for its letters; Ctrl+Delete forgets it. The word shown stays (an
// erase with Ctrl held would be Ctrl+Backspace); the next time, the
// dictionary's order is back.
TEST_F(EverydayTyping, CtrlDeleteForgetsTheFirstCandidate) {
  Type("office");
  const std::vector<Text> list = HelperList();
  const auto latin = std::find(list.begin(), list.end(), u"office");
  ASSERT_NE(latin, list.end());
  Type(std::string(1, static_cast<char>('1' + (latin - list.begin()))) + " office");
  ASSERT_FALSE(HelperList().empty());
  EXPECT_EQ(HelperList().front(), u"office");
  desk.Press(VkControl);
  desk.Tap(VkDelete);
  desk.Release(VkControl);
  EXPECT_EQ(WordStyles.everyday.Memory().Picked(u"office"), std::nullopt);
  Type(" office");
  EXPECT_EQ(desk.WindowText(windowA), u"office office ඔෆිස්");
  EXPECT_EQ(HelperList().front(), u"ඔෆිස්");
}

TEST_F(EverydayTyping, AClickForgetsTheWordBefore) {
  Type("mata");
  desk.Click(windowA, 2);
  Type("eka");
  EXPECT_EQ(desk.WindowText(windowA), u"මටඑක");
}

// The decoder gets the sentence so far and what the writer picked in the
// session: a pick outlives the sentence and a click, the sentence does not.
TEST_F(EverydayTyping, TheDecoderKnowsTheSentenceAndThePicks) {
  const auto decoder = Words();
  SetEverydayDecoder(decoder);
  const WritingContext& seen = decoder->lastContext;
  Type("mama gedara ka");
  EXPECT_EQ(seen.sentence, (std::vector<Text>{u"මම", u"ගෙදර"}));
  EXPECT_EQ(seen.memory->Snapshot().picks.size(), 0u);  // the first candidates were let stand

  Type("2. ma");
  EXPECT_TRUE(seen.sentence.empty());
  ASSERT_NE(seen.Picked(u"ka"), std::nullopt);
  EXPECT_EQ(*seen.Picked(u"ka"), u"ක");

  Type("ma3 ");
  desk.Click(windowA, 0);
  Type("ka");
  EXPECT_TRUE(seen.sentence.empty());
  ASSERT_NE(seen.Picked(u"mama"), std::nullopt);
  EXPECT_EQ(*seen.Picked(u"mama"), u"මාම");
  EXPECT_NE(seen.Picked(u"ka"), std::nullopt);
}

TEST_F(EverydayTyping, BackspaceInAnotherWindowIsThatWindowsOwn) {
  const WindowHandle windowB = desk.OpenWindow();
  desk.SetWindowText(windowB, u"hello");
  desk.Focus(windowA);
  Type("mam");
  desk.Focus(windowB);  // a window came to the front without a key or a click
  Type("\b");
  EXPECT_EQ(desk.WindowText(windowB), u"hell");
  desk.Focus(windowA);
  Type("a");
  EXPECT_EQ(desk.WindowText(windowA), u"මම්\u0d86");  // a new word: the fake's a
}

TEST_F(EverydayTyping, TheLatinWordGoesWholeByTheClipboardRoute) {
  SettingsRecord.OutputEngine = 2;
  Type("office2 ");
  EXPECT_EQ(desk.WindowText(windowA), u"office ");
}

// Until its decoder is there (it loads after start-up), and for the word
// that was being typed when it came, everyday spelling types exact keys.
TEST_F(EverydayTyping, ExactKeysTypeUntilTheDecoderIsThere) {
  SetEverydayDecoder(nullptr);
  Type("ka k");
  EXPECT_EQ(desk.WindowText(windowA), u"ක ක්");
  EXPECT_TRUE(HelperList().empty());
  EXPECT_NE(desk.helperWindows.at(HelperWindow).label.find(u"kha"), Text::npos);

  SetEverydayDecoder(Words());
  Type("a ka");
  EXPECT_EQ(desk.WindowText(windowA), u"ක ක කා");
}

TEST_F(EverydayTyping, ExactSpellingIsAsItWas) {
  SetSpelling(Spelling::Exact);
  Type("ka2 kh\b");
  EXPECT_EQ(desk.WindowText(windowA), u"ක2 ඛ");  // Backspace is the window's: one unit
  EXPECT_TRUE(HelperList().empty());
}

}  // namespace
}  // namespace tivolen::test
