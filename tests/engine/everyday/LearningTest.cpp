// What the everyday style learns of its writer, on the fixture model: a pick
// comes first again, also after a restart (the memory through its file's
// text); a pick erased at once teaches nothing; a word the dictionary lacks,
// chosen twice, answers loose spellings of it; forgetting undoes it all; and
// the file's reader keeps what it can and refuses what is not its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/LanguageFile.h"
#include "engine/Utf8.h"
#include "engine/everyday/EverydayModel.h"
#include "engine/learning/LearnedFile.h"
#include "engine/styles/EverydayStyle.h"
#include "engine/styles/ModelDecoder.h"

namespace tivolen::test {
namespace {

std::shared_ptr<const WordDecoder> FixtureDecoder() {
  static const auto decoder = LoadEverydayDecoder(T(TIVOLEN_EVERYDAY_FIXTURE));
  return decoder;
}

// The memory as a restart finds it: written to its file's text and read back.
std::shared_ptr<WriterMemory> Restarted(const WriterMemory& memory) {
  LearnedRead read = ReadLearnedText(LearnedText(memory.Snapshot()));
  EXPECT_EQ(read.status, LearnedRead::Status::Read);
  EXPECT_EQ(read.skipped, 0u);
  auto fresh = std::make_shared<WriterMemory>();
  fresh->Restore(std::move(read.state));
  fresh->SetListedWords(memory.Words());
  return fresh;
}

struct Lesson {
  const char* name;
  // Words' letters, each ending the word before with a space; #N picks
  // candidate N; < is Backspace at once; ! is Ctrl+Delete (the word ends
  // unkept, as the writer would erase it); | a restart;
  // "off" turns learning off.
  const char* script;
  const char* firstAfter;  // the first candidate for the script's last letters
};

void PrintTo(const Lesson& l, std::ostream* os) { *os << l.name; }

const Lesson Lessons[] = {
    {"the_dictionary_s_order_untaught", "eka", "එක"},
    {"a_pick_comes_first_next_time", "eka #2 eka", "ඒක"},
    {"a_pick_lasts_across_a_restart", "eka #2 | eka", "ඒක"},
    {"a_pick_erased_at_once_teaches_nothing", "eka #2 < | eka", "එක"},
    {"the_latest_pick_counts", "eka #2 eka #2 | eka", "එක"},
    // ඩිල්ෂාන් (the exact keys' reading, second) is not in the dictionary.
    {"a_new_word_chosen_once_is_not_yet_the_writer_s", "dilShaan #2 | dilshan", "දිල්ෂන්"},
    // The second time the pick comes first: kept, it is chosen again.
    {"a_new_word_chosen_twice_answers_a_loose_spelling", "dilShaan #2 dilShaan | dilshan", "ඩිල්ෂාන්"},
    // Ctrl+Delete leaves the word shown; the next time it is forgotten.
    {"ctrl_delete_forgets_a_pick", "eka #2 | eka ! eka", "එක"},
    {"ctrl_delete_forgets_a_writer_s_word", "dilShaan #2 dilShaan dilshan ! dilshan", "දිල්ෂන්"},
    {"forgotten_stays_forgotten_after_a_restart", "eka #2 eka ! | eka", "එක"},
    {"learning_off_learns_nothing", "off eka #2 | eka", "එක"},
};

// The list ends with the language file's reading of the letters: the
// repository's own language file.
class Learning : public ::testing::TestWithParam<Lesson> {
 protected:
  void SetUp() override { LoadLanguageFile(T(TIVOLEN_LANGUAGE_FILE)); }
};

TEST_P(Learning, ShowsInTheFirstCandidate) {
  auto style = std::make_unique<EverydayStyle>(FixtureDecoder());
  std::istringstream script(GetParam().script);
  for (std::string step; script >> step;) {
    if (step == "off") {
      style->Memory().SetLearning(false);
    } else if (step == "<") {
      EXPECT_TRUE(style->TakeBackPick());
    } else if (step == "!") {
      ASSERT_TRUE(style->ForgetFirst());
      style->EndWord(WordEnd::Forgotten);
    } else if (step == "|") {
      style->EndWord(WordEnd::Kept);
      style->Settle();
      auto memory = Restarted(style->Memory());
      style = std::make_unique<EverydayStyle>(FixtureDecoder());
      style->SetMemory(memory);
    } else if (step[0] == '#') {
      ASSERT_TRUE(style->Pick(static_cast<std::size_t>(step[1] - '1'))) << step;
    } else {
      style->EndWord(WordEnd::Kept);
      for (const char letter : step) style->AddLetter(Text(1, static_cast<char16_t>(letter)));
    }
  }
  ASSERT_FALSE(style->Candidates().empty());
  EXPECT_EQ(Hex(style->Candidates().front()), Hex(Utf8ToText(GetParam().firstAfter)));
}

INSTANTIATE_TEST_SUITE_P(Fixture, Learning, ::testing::ValuesIn(Lessons),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LearnedFile, ReadsWhatItWritesAndSkipsBadLines) {
  WriterMemory memory;
  memory.Learn(u"ඒක", u"Eka", {u"එක", u"ඒක"}, true);
  memory.Learn(u"ඩිල්ෂාන්", u"dilShaan", {u"දිල්ෂාන්", u"ඩිල්ෂාන්"}, false);
  memory.Learn(u"කරන්නෙ", u"karanne", {u"කරන්නේ", u"කරන්නෙ"}, true);
  std::string text = LearnedText(memory.Snapshot());
  EXPECT_EQ(text.substr(0, text.find('\n')), "tivolen-learned\t1");
  EXPECT_NE(text.find("pick\teka\tඒක\t1\t1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("word\tඩිල්ෂාන්\t1\t2\n"), std::string::npos) << text;
  text +=
      "pick\tEKA\tx\t1\t1\n"    // letters are small a-z
      "word\tabc\t1\t1\n"       // not a Sinhala word
      "pick\tmama\tමම\t0\t1\n"  // never used
      "habit\tNoSuch\t1\t1\n"   // no such habit
      "later\tfield\n"          // a kind of entry a later version may add
      "pick\tmama\tමම\t1\r\n";  // a field short
  const LearnedRead read = ReadLearnedText(text);
  ASSERT_EQ(read.status, LearnedRead::Status::Read);
  EXPECT_EQ(read.skipped, 6u);
  EXPECT_EQ(read.state.picks.size(), 3u);
  EXPECT_EQ(read.state.words.size(), 1u);
  EXPECT_EQ(read.state.clock, 3u);
  EXPECT_GT(read.state.habits.Plain(Habit::FinalE), 0);
  EXPECT_EQ(read.state.habits.Marked(Habit::FinalE), 0);
}

// A memory learned when the decoder joined the repaya: the word picked then
// is the bare word of the dictionary now, not a new word to put first.
TEST(LearnedFile, APickWithAJoinedRepayaGivesTheBareWord) {
  LearnedRead read = ReadLearnedText("tivolen-learned\t1\npick\tkarya\tකාර්\u200dය\t1\t1\n");
  ASSERT_EQ(read.status, LearnedRead::Status::Read);
  auto memory = std::make_shared<WriterMemory>();
  memory->Restore(std::move(read.state));
  EverydayStyle style(FixtureDecoder());
  style.SetMemory(memory);
  for (const char letter : std::string("karya")) style.AddLetter(Text(1, letter));
  EXPECT_EQ(Hex(style.Candidates().front()), Hex(u"කාර්ය"));
}

TEST(LearnedFile, RefusesWhatIsNotItsFile) {
  using Status = LearnedRead::Status;
  EXPECT_EQ(ReadLearnedText("").status, Status::Damaged);
  EXPECT_EQ(ReadLearnedText("pick\teka\tඒක\t1\t1\n").status, Status::Damaged);
  EXPECT_EQ(ReadLearnedText("tivolen-learned\t1\npick\teka\t\xff\t1\t1\n").status,
            Status::Damaged);  // not UTF-8
  EXPECT_EQ(ReadLearnedText("tivolen-learned\t2\nwhatever\n").status, Status::Newer);
  EXPECT_EQ(ReadLearnedText("tivolen-learned\t1\n" + std::string(MaxLearnedFileBytes, '#')).status,
            Status::Damaged);
}

TEST(LearnedFile, CapsEntriesLeastUsedFirstAndBytes) {
  WriterMemory memory;
  WriterMemory::State state;
  const auto Letters = [](std::size_t i) {
    std::string letters;
    for (std::size_t n = i; n > 0 || letters.empty(); n /= 26) letters += char('a' + n % 26);
    return letters;
  };
  const std::size_t count = WriterMemory::MaxEntries + 10;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string letters = Letters(i);
    // The first ten are used the least.
    state.picks[Utf8ToText(letters)] = {u"ක", i < 10 ? 1u : 2u, static_cast<std::uint32_t>(i)};
  }
  memory.Restore(state);
  const WriterMemory::State kept = memory.Snapshot();
  EXPECT_EQ(kept.picks.size(), WriterMemory::MaxEntries);
  EXPECT_EQ(kept.picks.count(u"a"), 0u);  // i = 0
  EXPECT_EQ(kept.picks.count(u"k"), 1u);  // i = 10

  // Long words: the byte cap keeps the file smaller, the most used lines in it.
  for (auto& [letters, pick] : state.picks) pick.word = Text(WriterMemory::MaxWordUnits, u'ක');
  const std::string text = LearnedText(state);
  EXPECT_LE(text.size(), MaxLearnedFileBytes);
  EXPECT_EQ(ReadLearnedText(text).status, LearnedRead::Status::Read);
  EXPECT_NE(text.find("pick\t" + Letters(count - 1) + "\t"), std::string::npos);
  EXPECT_EQ(text.find("pick\ta\t"), std::string::npos);
}

TEST(WordList, TakesSinhalaWordsAndCountsTheRest) {
  const WordList list = ReadWordList(
      "\xEF\xBB\xBF"
      "ඩිල්ෂාන්\r\n"
      "# a comment\n"
      "\n"
      "  ගාල්ල  \n"
      "hello\n"
      "two words\n"
      "ඩිල්ෂාන්\n"
      "\xff\xfe\n"
      "ාක\n");  // a vowel sign cannot start a word
  EXPECT_EQ(list.words, (std::vector<Text>{u"ඩිල්ෂාන්", u"ගාල්ල"}));
  EXPECT_EQ(list.skipped, 4u);
}

}  // namespace
}  // namespace tivolen::test
