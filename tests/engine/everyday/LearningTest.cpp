// What the everyday style learns of its writer, on the fixture model: a pick
// comes first next time, also after a restart (the memory through its
// file's text) and where the sentence would choose another word; a pick
// after a word comes first after it; another pick replaces it at once; a
// pick erased at once teaches nothing; a word the dictionary lacks, chosen
// twice, answers loose spellings of it and is offered whole from its first
// letters; forgetting undoes it all; and the file's reader keeps what it
// can and refuses what is not its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/EngineTestSupport.h"
#include "engine/LanguageFile.h"
#include "engine/Utf8.h"
#include "engine/everyday/EverydayModel.h"
#include "engine/learning/LearnedFile.h"
#include "engine/learning/LearningFolder.h"
#include "engine/learning/MemoryWriter.h"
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
  // candidate N; < is Backspace at once; ~ erases the word letter by
  // letter (to type another in its place); _ is a Space where no word is
  // typed; ! is Ctrl+Delete (the word ends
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
    // After මට the sentence says එක; the pick outweighs it.
    {"a_pick_comes_first_where_the_sentence_says_otherwise", "eka #2 | mata eka", "ඒක"},
    // ඒක picked after මට, then එක after ඔයා: each after its word, the
    // latest anywhere else.
    {"a_pick_after_a_word_comes_first_after_it", "mata eka #2 oya eka #2 | mata eka", "ඒක"},
    {"a_pick_after_another_word_does_not_stand_there", "mata eka #2 oya eka #2 | oya eka", "එක"},
    {"the_latest_pick_counts_where_no_pick_was_made_after_the_word", "mata eka #2 oya eka #2 | eka",
     "එක"},
    {"a_pick_erased_at_once_teaches_nothing", "eka #2 < | eka", "එක"},
    // dilshan erased, then ඩිල්ෂාන් typed with the exact keys: the next
    // dilshan is it (chosen once, it is not yet a writer's word).
    {"a_word_retyped_with_exact_keys_comes_first_for_the_letters_erased",
     "dilshan ~ dilShaan #2 | dilshan", "ඩිල්ෂාන්"},
    {"letters_erased_then_a_space_teach_nothing", "dilshan ~ _ dilShaan #2 | dilshan", "දිල්ෂන්"},
    {"a_pick_replaced_by_another", "eka #2 eka #2 | eka", "එක"},
    {"a_pick_replaced_and_picked_again", "eka #2 eka #2 eka #2 | eka", "ඒක"},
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
    } else if (step == "~") {
      // As the keyboard path does: the word ends once its last letter goes.
      while (style->InWord()) ASSERT_TRUE(style->TakeBackLetter());
      style->EndWord(WordEnd::Kept);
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
    } else if (step == "_") {
      style->EndWord(WordEnd::Kept);
    } else {
      if (style->InWord()) style->EndWord(WordEnd::Kept);
      for (const char letter : step) style->AddLetter(Text(1, static_cast<char16_t>(letter)));
    }
  }
  ASSERT_FALSE(style->Candidates().empty());
  EXPECT_EQ(Hex(style->Candidates().front()), Hex(Utf8ToText(GetParam().firstAfter)));
}

INSTANTIATE_TEST_SUITE_P(Fixture, Learning, ::testing::ValuesIn(Lessons),
                         [](const auto& p) { return std::string(p.param.name); });

// A word typed in place of letters erased one by one: whether it becomes
// their pick.
struct Retype {
  const char* name;
  const char* erased;  // the letters typed first, then erased one by one
  const char* keys;    // the letters typed in their place
  std::size_t pick;    // the candidate then picked (1-9), 0 for the first
  const char* word;    // the word kept
  bool teaches;
};
void PrintTo(const Retype& r, std::ostream* os) { *os << r.name; }

const Retype Retypes[] = {
    // A name outside the dictionary, typed with the exact keys.
    {"a_name_retyped_with_exact_keys", "rawul", "rAvul", 2, "රාවුල්", true},
    {"a_name_retyped_in_other_exact_keys", "dilshan", "dilShaan", 2, "ඩිල්ෂාන්", true},
    // Listed for the letters erased, though not first.
    {"a_word_listed_for_the_letters", "kala", "kaLa", 2, "කළ", true},
    // The writer changed their mind.
    {"another_word_in_place_of_mama", "mama", "api", 0, "අපි", false},
    {"another_word_in_place_of_gedara", "gedara", "mama", 0, "මම", false},
};

class Retyping : public ::testing::TestWithParam<Retype> {
 protected:
  void SetUp() override { LoadLanguageFile(T(TIVOLEN_LANGUAGE_FILE)); }
};

TEST_P(Retyping, TeachesTheErasedLettersOnlyAWordTheyCouldMean) {
  const Retype& r = GetParam();
  EverydayStyle style(FixtureDecoder());
  for (const char* c = r.erased; *c != 0; ++c) style.AddLetter(Text(1, static_cast<char16_t>(*c)));
  while (style.InWord()) ASSERT_TRUE(style.TakeBackLetter());
  style.EndWord(WordEnd::Kept);
  for (const char* c = r.keys; *c != 0; ++c) style.AddLetter(Text(1, static_cast<char16_t>(*c)));
  if (r.pick != 0) {
    ASSERT_TRUE(style.Pick(r.pick - 1));
  } else {
    style.EndWord(WordEnd::Kept);
  }
  style.Settle();
  const std::optional<Text> picked = style.Memory().Picked(Utf8ToText(r.erased));
  if (r.teaches) {
    ASSERT_TRUE(picked);
    EXPECT_EQ(Hex(*picked), Hex(Utf8ToText(r.word)));
  } else {
    EXPECT_EQ(picked, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixture, Retyping, ::testing::ValuesIn(Retypes),
                         [](const auto& p) { return std::string(p.param.name); });

// A writer's word (listed, or chosen twice) is offered whole once its first
// letters are typed, before the dictionary's whole words; not while
// completions are off.
class WritersWords : public ::testing::Test {
 protected:
  void SetUp() override { LoadLanguageFile(T(TIVOLEN_LANGUAGE_FILE)); }
};

TEST_F(WritersWords, AreOfferedWholeFromTheirFirstLetters) {
  // Where the word stands in the list for the letters; the list's size when
  // it is not there.
  const auto place = [](EverydayStyle& style, const char* letters, const Text& word) {
    style.EndWord(WordEnd::Kept);
    for (const char* c = letters; *c != 0; ++c) style.AddLetter(Text(1, static_cast<char16_t>(*c)));
    const auto& list = style.Candidates();
    return std::pair(
        static_cast<std::size_t>(std::find(list.begin(), list.end(), word) - list.begin()),
        list.size());
  };
  const Text name = u"ඩිල්ෂාන්";
  EverydayStyle untaught(FixtureDecoder());
  const auto [notThere, size] = place(untaught, "dils", name);
  EXPECT_EQ(notThere, size);

  // The first whole word: right after the likeliest readings.
  EverydayStyle listed(FixtureDecoder());
  listed.Memory().SetListedWords({name, u"ගාල්ල"});
  EXPECT_LE(place(listed, "dils", name).first, EverydayStyle::ReadingsBeforeCompletions);
  listed.Memory().SetListedWords({u"විශ්වකර්මයා"});
  const auto [writers, listSize] = place(listed, "vishva", u"විශ්වකර්මයා");
  const auto& list = listed.Candidates();
  const auto dictionarys = static_cast<std::size_t>(
      std::find(list.begin(), list.end(), u"විශ්වවිද්‍යාලය") -
      list.begin());
  EXPECT_LT(writers, dictionarys);
  EXPECT_LT(dictionarys, listSize);
  listed.SetCompletions(false);
  const auto [off, offSize] = place(listed, "vishva", u"විශ්වකර්මයා");
  EXPECT_EQ(off, offSize);

  EverydayStyle chosen(FixtureDecoder());
  place(chosen, "dilShaan", name);
  ASSERT_TRUE(chosen.Pick(1));
  place(chosen, "dilShaan", name);
  EXPECT_LE(place(chosen, "dils", name).first, EverydayStyle::ReadingsBeforeCompletions);
}

// The trie finds, for many words at once, what matching each alone finds.
TEST_F(WritersWords, MatchedTogetherAsEachAlone) {
  const auto model = everyday::LoadModel(T(TIVOLEN_EVERYDAY_FIXTURE));
  const std::vector<Text> words = {u"මම",    u"මාමා", u"මාමාගේ",
                                   u"ඩිල්ෂාන්", u"ඩිල්ෂා", u"ප්‍රශ්නයක්",
                                   u"ගාල්ල",  u"ගාලු"};
  const everyday::WordTrie trie(words);
  std::vector<everyday::WordFit> spelled;
  std::vector<everyday::WordFit> begun;
  for (const char16_t* letters : {u"mama", u"mamage", u"dilshan", u"Dilsha", u"prashnayak",
                                  u"galla", u"galu", u"x", u"mamaa"}) {
    const float bound = 6;
    everyday::MatchWords(*model, trie, letters, bound, 0, spelled, begun);
    std::vector<Text> alone;
    for (const Text& word : words)
      if (everyday::SpellingCost(*model, letters, word) <= bound) alone.push_back(word);
    std::vector<Text> together;
    for (const auto& fit : spelled) {
      together.push_back(fit.word);
      EXPECT_FLOAT_EQ(fit.cost, everyday::SpellingCost(*model, letters, fit.word));
    }
    std::sort(alone.begin(), alone.end());
    std::sort(together.begin(), together.end());
    EXPECT_EQ(together, alone) << TextToUtf8(letters);
    EXPECT_TRUE(begun.empty());
  }
  everyday::MatchWords(*model, trie, u"mam", 6, 3, spelled, begun);
  std::vector<Text> beginning;
  for (const auto& fit : begun) beginning.push_back(fit.word);
  EXPECT_NE(std::find(beginning.begin(), beginning.end(), u"මාමාගේ"), beginning.end());
  EXPECT_EQ(std::find(beginning.begin(), beginning.end(), u"ඩිල්ෂාන්"), beginning.end());
}

TEST(LearnedFile, ReadsWhatItWritesAndSkipsBadLines) {
  WriterMemory memory;
  memory.Learn(u"ඒක", u"Eka", {u"එක", u"ඒක"}, true, u"මට");
  memory.Learn(u"ඩිල්ෂාන්", u"dilShaan", {u"දිල්ෂාන්", u"ඩිල්ෂාන්"}, false);
  memory.Learn(u"කරන්නෙ", u"karanne", {u"කරන්නේ", u"කරන්නෙ"}, true);
  std::string text = LearnedText(memory.Snapshot());
  EXPECT_EQ(text.substr(0, text.find('\n')), "tivolen-learned\t1");
  EXPECT_NE(text.find("pick\teka\tඒක\t1\t1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("after\tමට\teka\tඒක\t1\t1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("word\tඩිල්ෂාන්\t1\t2\n"), std::string::npos) << text;
  text +=
      "pick\tEKA\tx\t1\t1\n"        // letters are small a-z
      "word\tabc\t1\t1\n"           // not a Sinhala word
      "pick\tmama\tමම\t0\t1\n"      // never used
      "habit\tNoSuch\t1\t1\n"       // no such habit
      "later\tfield\n"              // a kind of entry a later version may add
      "after\tx\teka\tඑක\t1\t1\n"   // the word before is not Sinhala
      "pick\tmama\t\xffමම\t1\t1\n"  // not UTF-8
      "pick\tmama\tමම\t1\r\n";      // a field short
  const LearnedRead read = ReadLearnedText("\xEF\xBB\xBF" + text);  // an editor's mark first
  ASSERT_EQ(read.status, LearnedRead::Status::Read);
  EXPECT_EQ(read.skipped, 8u);
  EXPECT_EQ(read.state.picks.size(), 3u);
  ASSERT_EQ(read.state.after.size(), 1u);
  EXPECT_EQ(read.state.after.begin()->second.word, u"ඒක");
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
  EXPECT_EQ(ReadLearnedText("").status, Status::Read);  // nothing learned
  EXPECT_EQ(ReadLearnedText("pick\teka\tඒක\t1\t1\n").status, Status::Damaged);
  EXPECT_EQ(ReadLearnedText("tivolen-learned\xff\t1\npick\teka\tඒක\t1\t1\n").status,
            Status::Damaged);
  EXPECT_EQ(ReadLearnedText("tivolen-learned\t2\nwhatever\n").status, Status::Newer);
  EXPECT_EQ(ReadLearnedText("tivolen-learned\t1\n" + std::string(MaxLearnedFileBytes, '#')).status,
            Status::Damaged);
}

// Made-up letters for entry i, each different.
std::string Letters(std::size_t i) {
  std::string letters;
  for (std::size_t n = i; n > 0 || letters.empty(); n /= 26) letters += char('a' + n % 26);
  return letters;
}

TEST(LearnedFile, CapsEntriesLeastUsedFirstAndBytes) {
  WriterMemory memory;
  WriterMemory::State state;
  const std::size_t count = WriterMemory::MaxEntries + 10;
  for (std::size_t i = 0; i < count; ++i) {
    // The first ten are used the least, and the earlier the longer ago.
    state.picks[Utf8ToText(Letters(i))] = {u"ක", i < 10 ? 1u : 2u, static_cast<std::uint32_t>(i)};
  }
  state.clock = static_cast<std::uint32_t>(count);
  memory.Restore(state);
  // Over the cap, down to well below it in one go.
  const WriterMemory::State kept = memory.Snapshot();
  const std::size_t gone = count - WriterMemory::TrimmedEntries;
  EXPECT_EQ(kept.picks.size(), WriterMemory::TrimmedEntries);
  EXPECT_EQ(kept.picks.count(Utf8ToText(Letters(0))), 0u);
  EXPECT_EQ(kept.picks.count(Utf8ToText(Letters(gone - 1))), 0u);
  EXPECT_EQ(kept.picks.count(Utf8ToText(Letters(gone))), 1u);

  // Long words: the byte cap keeps the file smaller, the most used lines in it.
  for (auto& [letters, pick] : state.picks) pick.word = Text(WriterMemory::MaxWordUnits, u'ක');
  const std::string text = LearnedText(state);
  EXPECT_LE(text.size(), MaxLearnedFileBytes);
  EXPECT_EQ(ReadLearnedText(text).status, LearnedRead::Status::Read);
  EXPECT_NE(text.find("pick\t" + Letters(count - 1) + "\t"), std::string::npos);
  EXPECT_EQ(text.find("pick\ta\t"), std::string::npos);
}

// At the cap a new pick is learned at once, nothing evicted; the writer
// then evicts in one batch well below the cap: a favourite of long ago
// first (its uses have faded), never the pick just learned.
TEST(Eviction, KeepsTheNewestPickAndLetsOldFavouritesGo) {
  WriterMemory::State state;
  constexpr auto entries = static_cast<std::uint32_t>(WriterMemory::MaxEntries);
  const std::uint32_t clock = 2 * entries;
  state.picks[u"favourite"] = {u"ක", 50, 1};
  for (std::uint32_t i = 1; i < entries; ++i)
    state.picks[Utf8ToText(Letters(i))] = {u"ක", 1, entries + i};
  state.clock = clock;
  WriterMemory memory;
  memory.Restore(state);
  ASSERT_EQ(memory.Snapshot().Entries(), WriterMemory::MaxEntries);

  memory.Learn(u"ඒක", u"eka", {u"එක", u"ඒක"}, true);
  EXPECT_EQ(memory.Snapshot().Entries(), WriterMemory::MaxEntries + 1);
  EXPECT_TRUE(memory.Trim());
  const WriterMemory::State kept = memory.Snapshot();
  EXPECT_EQ(kept.Entries(), WriterMemory::TrimmedEntries);
  EXPECT_EQ(memory.Picked(u"eka"), Text(u"ඒක"));
  EXPECT_EQ(kept.picks.count(u"favourite"), 0u);
  EXPECT_EQ(kept.picks.count(Utf8ToText(Letters(WriterMemory::MaxEntries - 1))), 1u);
  EXPECT_FALSE(memory.Trim());  // under the cap: nothing more goes
}

// learned.txt and words.txt in memory, for the writer's thread and the test
// at once; a write can be made to fail.
class FilesInMemory final : public LearningFileCalls {
 public:
  bool Exists(const Text& path) override {
    const std::lock_guard guard(lock_);
    return files_.count(path) != 0;
  }
  std::string Read(const Text& path, std::size_t maxBytes) override {
    const std::lock_guard guard(lock_);
    const auto it = files_.find(path);
    if (it == files_.end()) throw std::runtime_error("no such file");
    return it->second.substr(0, maxBytes);
  }
  void WriteReplacing(const Text& path, const std::string& bytes) override {
    const std::lock_guard guard(lock_);
    ++writes_;
    if (writeFails_) throw std::runtime_error("held by another program");
    files_[path] = bytes;
  }
  void Rename(const Text&, const Text&) override { throw std::runtime_error("not here"); }
  bool Delete(const Text& path) override {
    const std::lock_guard guard(lock_);
    return files_.erase(path) != 0;
  }
  Text Today() override { return u"2026-12-18"; }
  void Pause(std::uint32_t) override {}

  void FailWrites(bool fail) {
    const std::lock_guard guard(lock_);
    writeFails_ = fail;
  }
  int Writes() {
    const std::lock_guard guard(lock_);
    return writes_;
  }

 private:
  std::mutex lock_;
  std::map<Text, std::string> files_;
  bool writeFails_ = false;
  int writes_ = 0;
};

// Waits (at most ten seconds) until done() holds.
template <typename Done>
bool Eventually(Done done) {
  for (int i = 0; i < 1000 && !done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

constexpr MemoryWriter::Duration Soon{1};

TEST(MemoryWriter, WritesAWordForgottenWithLearningOffAndItStaysForgotten) {
  FilesInMemory files;
  const auto restart = [&] {
    auto memory = std::make_shared<WriterMemory>();
    LearningFolder folder(u"learned.txt", u"words.txt", files);
    folder.Load(*memory);
    return std::pair(memory, folder);
  };
  {
    auto [memory, folder] = restart();
    MemoryWriter writer(folder, memory, Soon);
    memory->Learn(u"ඒක", u"eka", {u"එක", u"ඒක"}, true);
  }
  {
    auto [memory, folder] = restart();
    ASSERT_EQ(memory->Picked(u"eka"), Text(u"ඒක"));
    memory->SetLearning(false);
    MemoryWriter writer(folder, memory, Soon);
    memory->Forget(u"ඒක");  // Ctrl+Delete on it
  }
  auto [memory, folder] = restart();
  EXPECT_EQ(memory->Picked(u"eka"), std::nullopt);
}

TEST(MemoryWriter, TriesAFailedWriteAgainWithoutAnotherChange) {
  FilesInMemory files;
  auto memory = std::make_shared<WriterMemory>();
  LearningFolder folder(u"learned.txt", u"words.txt", files);
  folder.Load(*memory);
  files.FailWrites(true);
  MemoryWriter writer(folder, memory, Soon, Soon);
  memory->Learn(u"ඒක", u"eka", {u"එක", u"ඒක"}, true);
  ASSERT_TRUE(Eventually([&] { return files.Writes() >= 1; }));
  files.FailWrites(false);
  EXPECT_TRUE(Eventually([&] { return files.Exists(u"learned.txt"); }));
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
