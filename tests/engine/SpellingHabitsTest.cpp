// The spellings writers choose between by habit: which side a word is on,
// what its two spellings share, and how the writer's picks teach the lean.
#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"
#include "engine/styles/SpellingHabits.h"
#include "engine/styles/WritingContext.h"

namespace tivolen::test {
namespace {

struct SideCase {
  Habit habit;
  const char* word;
  int side;
  const char* key;
};

class HabitSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(HabitSides, AndKeys) {
  const SideCase& c = GetParam();
  EXPECT_EQ(HabitSide(c.habit, Utf8ToText(c.word)), c.side) << c.word;
  EXPECT_EQ(TextToUtf8(HabitKey(c.habit, Utf8ToText(c.word))), c.key) << c.word;
}

INSTANTIATE_TEST_SUITE_P(
    Words, HabitSides,
    ::testing::Values(
        SideCase{Habit::FinalAa, "කියලා", 1, "කියල"}, SideCase{Habit::FinalAa, "කියල", -1, "කියල"},
        // a final vowel sign other than ා, or the virama: nothing to lengthen
        SideCase{Habit::FinalAa, "ළමයි", 0, "ළමයි"}, SideCase{Habit::FinalAa, "නම්", 0, "නම්"},
        SideCase{Habit::FinalE, "කරන්නේ", 1, "කරන්නෙ"}, SideCase{Habit::FinalE, "කරන්නෙ", -1, "කරන්නෙ"},
        SideCase{Habit::FinalE, "බලන්නකෝ", 1, "බලන්නකො"},
        // an ෙ inside the word is not the habit's
        SideCase{Habit::FinalE, "ගෙදර", 0, "ගෙදර"}, SideCase{Habit::La, "පුළුවන්", 1, "පුලුවන්"},
        SideCase{Habit::La, "පුලුවන්", -1, "පුලුවන්"}, SideCase{Habit::La, "මම", 0, "මම"},
        SideCase{Habit::Na, "ගාණක්", 1, "ගානක්"},
        SideCase{Habit::Joiner, "ප්‍රශ්නය", 1, "ප්රශ්නය"},
        SideCase{Habit::Joiner, "ප්රශ්නය", -1, "ප්රශ්නය"},
        // a virama before another consonant takes no joiner
        SideCase{Habit::Joiner, "අන්න", 0, "අන්න"}, SideCase{Habit::Anusvara, "මං", 1, "මන්"},
        SideCase{Habit::Anusvara, "ගිහින්", -1, "ගිහින්"}, SideCase{Habit::Sannaka, "හොඳයි", 1, "හොදයි"},
        SideCase{Habit::Sannaka, "හොදයි", -1, "හොදයි"}, SideCase{Habit::Sannaka, "මම", 0, "මම"},
        SideCase{Habit::FinalE, "", 0, ""}),
    [](const ::testing::TestParamInfo<SideCase>& p) { return "case_" + std::to_string(p.index); });

const std::vector<Text> LongFirst = {u"කරන්නේ", u"කරන්නෙ", u"karanne"};

TEST(SpellingHabits, OnlyAPickOverTheFirstTeaches) {
  SpellingHabits habits;
  habits.Learn(u"කරන්නේ", LongFirst);  // let stand
  EXPECT_FALSE(habits.Any());
  habits.Learn(u"karanne", LongFirst);  // picked, but not a spelling of the habit
  EXPECT_FALSE(habits.Any());
  habits.Learn(u"ගෙදර", {u"ගෙඩර", u"ගෙදර"});  // picked, no final vowel offered either way
  EXPECT_FALSE(habits.Any());
  habits.Learn(u"කරන්නෙ", LongFirst);
  EXPECT_LT(habits.Lean(Habit::FinalE), 0);
  EXPECT_GT(habits.Lean(Habit::FinalE), -1);
  // The other habits know nothing yet.
  EXPECT_EQ(habits.Lean(Habit::FinalAa), 0);
  EXPECT_EQ(habits.Lean(Habit::La), 0);
}

TEST(SpellingHabits, NewerPicksOutweighOlderOnes) {
  SpellingHabits habits;
  for (int i = 0; i < 3; ++i) habits.Learn(u"කරන්නෙ", LongFirst);
  const float shortLean = habits.Lean(Habit::FinalE);
  for (int i = 0; i < 3; ++i) habits.Learn(u"යන්නේ", {u"යන්නෙ", u"යන්නේ"});
  EXPECT_LT(shortLean, 0);
  EXPECT_GT(habits.Lean(Habit::FinalE), 0);
}

TEST(WritingContext, KeepsTheSentenceAndThePicksForTheSession) {
  WritingContext context;
  context.Keep(u"මම", u"mama", {u"මම", u"මාමා"});
  context.Keep(u"කරන්නෙ", u"Karanne", LongFirst);
  EXPECT_EQ(context.PreviousWord(), u"කරන්නෙ");
  ASSERT_NE(context.Picked(u"karanne"), std::nullopt);
  EXPECT_EQ(*context.Picked(u"KARANNE"), u"කරන්නෙ");
  EXPECT_EQ(context.Picked(u"mama"), std::nullopt);  // let stand: not a pick

  context.EndSentence();
  EXPECT_EQ(context.PreviousWord(), u"");
  EXPECT_NE(context.Picked(u"karanne"), std::nullopt);
  EXPECT_LT(context.Habits().Lean(Habit::FinalE), 0);

  // The latest pick for the letters is the one recalled.
  context.Keep(u"karanne", u"karanne", LongFirst);
  EXPECT_EQ(*context.Picked(u"karanne"), u"karanne");
}

}  // namespace
}  // namespace tivolen::test
