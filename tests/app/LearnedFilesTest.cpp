// learned.txt and words.txt in the writer's folder on the simulated desktop:
// written (the folder made), read back after a restart; a file another
// program holds, or that a read fails on, left alone for the session (read
// again if it comes free at once); a damaged file set aside under the date
// and kept; a later version's file left alone; the writer told once in a
// balloon from the tray; the writer's word list read; and forgetting
// deleting only what was learned.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "SettingsDesktop.h"
#include "engine/Utf8.h"
#include "engine/learning/LearnedFile.h"
#include "settings/UserLearning.h"

namespace tivolen {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Text Folder = u"C:\\Users\\writer\\AppData\\Local\\Tivolen";
const Text Learned = Folder + u"\\learned.txt";
const Text Words = Folder + u"\\words.txt";

Bytes B(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string S(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A learned.txt holding a pick of ඒක for eka.
const std::string TaughtFile = "tivolen-learned\t1\npick\teka\tඒක\t1\t1\n";

class LearnedFiles : public test::SettingsDesktopTest {
 protected:
  // A pick of ඒක for eka.
  static void Teach(WriterMemory& memory) { memory.Learn(u"ඒක", u"eka", {u"එක", u"ඒක"}, true); }
  // A pick of ගෙදර for gedara.
  static void TeachMore(WriterMemory& memory) {
    memory.Learn(u"ගෙදර", u"gedara", {u"ගෙදරා", u"ගෙදර"}, true);
  }
  // Starts as the program does: reads the folder, then tells the writer.
  LearningFolder::LoadReport Start(UserLearningFiles& files, WriterMemory& memory) {
    const LearningFolder::LoadReport report = files.Folder().Load(memory);
    TellWriterAboutLearnedFile(report);
    return report;
  }
};

TEST_F(LearnedFiles, AreWrittenAndReadBackAfterARestart) {
  EXPECT_EQ(UserDataFolder(), Folder);
  {
    WriterMemory memory;
    UserLearningFiles files(Folder);
    Start(files, memory);
    EXPECT_TRUE(files.Folder().Save(memory));
    EXPECT_FALSE(desktop.FileExists(Learned));  // nothing learned, nothing written
    Teach(memory);
    ASSERT_TRUE(files.Folder().Save(memory));
  }
  ASSERT_TRUE(desktop.FileExists(Learned));
  EXPECT_EQ(S(desktop.files[Learned]).substr(0, 16), "tivolen-learned\t");

  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = Start(files, memory);
  EXPECT_TRUE(report.learned);
  EXPECT_EQ(memory.Picked(u"eka"), Text(u"ඒක"));
  EXPECT_TRUE(desktop.balloons.empty());  // nothing to tell
}

// What keeps a good learned.txt from being read: another program holding it
// without sharing reading (an exclusive lock of a backup or sync program),
// or a read that fails.
struct ReadFault {
  const char* name;
  sim::OtherProgramHandle handle;  // none when the read itself fails
  bool held;
};
void PrintTo(const ReadFault& f, std::ostream* os) { *os << f.name; }
const ReadFault ReadFaults[] = {
    {"held_exclusively", {false, false, {}}, true},
    {"held_sharing_only_deleting", {false, true, {}}, true},
    {"a_read_fails", {}, false},
};

class UnreadableLearnedFile : public LearnedFiles,
                              public ::testing::WithParamInterface<ReadFault> {};

TEST_P(UnreadableLearnedFile, IsNeitherSetAsideNorWrittenAndTheWriterIsToldOnce) {
  desktop.folders.insert(Folder);
  desktop.files[Learned] = B(TaughtFile);
  if (GetParam().held)
    desktop.heldFiles[Learned] = GetParam().handle;
  else
    desktop.fileFaults.readFails = true;
  const std::set<Text> before(desktop.folders);
  const std::size_t filesBefore = desktop.files.size();

  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = Start(files, memory);
  EXPECT_TRUE(report.unreadable);
  EXPECT_TRUE(report.setAsideTo.empty());
  EXPECT_FALSE(report.readError.empty());
  EXPECT_EQ(desktop.sleptMs, 1000u);               // tried three times, briefly
  EXPECT_EQ(memory.Picked(u"eka"), std::nullopt);  // typing untaught

  // Typing goes on and learns for the session; nothing reaches the file.
  TeachMore(memory);
  EXPECT_EQ(memory.Picked(u"gedara"), Text(u"ගෙදර"));
  EXPECT_FALSE(files.Folder().Save(memory));
  memory.Forget(u"ගෙදර");
  EXPECT_FALSE(files.Folder().Save(memory));
  EXPECT_EQ(S(desktop.files[Learned]), TaughtFile);
  EXPECT_EQ(desktop.files.size(), filesBefore);

  ASSERT_EQ(desktop.balloons.size(), 1u);
  EXPECT_EQ(TextToUtf8(desktop.balloons[0].title), "Tivolen could not read learned.txt");
  EXPECT_LE(desktop.balloons[0].text.size(), 255u);

  // Free again at the next start: what it held is back.
  desktop.heldFiles.clear();
  desktop.fileFaults.readFails = false;
  WriterMemory next;
  UserLearningFiles again(Folder);
  EXPECT_TRUE(Start(again, next).learned);
  EXPECT_EQ(next.Picked(u"eka"), Text(u"ඒක"));
  EXPECT_EQ(desktop.balloons.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sim, UnreadableLearnedFile, ::testing::ValuesIn(ReadFaults),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LearnedFiles, HeldOnlyBrieflyIsReadOnTheNextTry) {
  desktop.folders.insert(Folder);
  desktop.files[Learned] = B(TaughtFile);
  desktop.heldFiles[Learned] = {false, false, desktop.tick + 200};
  WriterMemory memory;
  UserLearningFiles files(Folder);
  EXPECT_TRUE(Start(files, memory).learned);
  EXPECT_EQ(memory.Picked(u"eka"), Text(u"ඒක"));
  EXPECT_TRUE(desktop.balloons.empty());
}

// A program that keeps learned.txt open and shares reading (an editor, a
// sync program writing it): read at once; each write fails while it holds
// the file, which stays as it was, and goes through once it lets go.
TEST_F(LearnedFiles, HeldByAProgramThatSharesReadingIsReadAndWrittenOnceFree) {
  desktop.folders.insert(Folder);
  desktop.files[Learned] = B(TaughtFile);
  desktop.heldFiles[Learned] = {true, false, {}};
  WriterMemory memory;
  UserLearningFiles files(Folder);
  EXPECT_TRUE(Start(files, memory).learned);
  EXPECT_EQ(desktop.sleptMs, 0u);
  TeachMore(memory);
  EXPECT_FALSE(files.Folder().Save(memory));
  EXPECT_EQ(S(desktop.files[Learned]), TaughtFile);
  EXPECT_TRUE(files.Folder().Writable());  // tried again later
  desktop.heldFiles.clear();
  EXPECT_TRUE(files.Folder().Save(memory));
  const LearnedRead read = ReadLearnedText(S(desktop.files[Learned]));
  EXPECT_EQ(read.state.picks.size(), 2u);
}

TEST_F(LearnedFiles, ADamagedFileIsSetAsideKeptAndToldInABalloon) {
  desktop.folders.insert(Folder);
  desktop.files[Learned] = B("not ours\n");
  desktop.files[Folder + u"\\learned-2026-12-18.txt"] = B("an earlier one\n");
  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = Start(files, memory);
  EXPECT_EQ(report.setAsideTo, Folder + u"\\learned-2026-12-18-2.txt");
  EXPECT_EQ(S(desktop.files[report.setAsideTo]), "not ours\n");
  EXPECT_EQ(S(desktop.files[Folder + u"\\learned-2026-12-18.txt"]), "an earlier one\n");
  ASSERT_EQ(desktop.balloons.size(), 1u);
  EXPECT_EQ(TextToUtf8(desktop.balloons[0].title), "Tivolen could not use learned.txt");
  EXPECT_NE(TextToUtf8(desktop.balloons[0].text).find("learned-2026-12-18-2.txt"),
            std::string::npos);
  Teach(memory);  // typing goes on, and learns afresh
  EXPECT_TRUE(files.Folder().Save(memory));
  EXPECT_EQ(ReadLearnedText(S(desktop.files[Learned])).state.picks.size(), 1u);
}

TEST_F(LearnedFiles, ABadLineIsSkippedAloneAndTheRestRead) {
  desktop.folders.insert(Folder);
  desktop.files[Learned] = B(TaughtFile + "pick\tmama\t\xff\xfe\t1\t2\npick\tgedara\tගෙදර\t1\t3\n");
  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = Start(files, memory);
  EXPECT_TRUE(report.learned);
  EXPECT_EQ(report.skippedEntries, 1u);
  EXPECT_EQ(memory.Picked(u"eka"), Text(u"ඒක"));
  EXPECT_EQ(memory.Picked(u"gedara"), Text(u"ගෙදර"));
  EXPECT_TRUE(desktop.balloons.empty());
}

TEST_F(LearnedFiles, AreNeverWrittenOverWhenTheyCannotBeSetAsideOrAreNewer) {
  desktop.folders.insert(Folder);
  for (const std::string& file : {std::string("not ours\n"), std::string("tivolen-learned\t9\n")}) {
    desktop.files[Learned] = B(file);
    desktop.fileFaults.moveFails = true;
    WriterMemory memory;
    UserLearningFiles files(Folder);
    Start(files, memory);
    Teach(memory);
    EXPECT_FALSE(files.Folder().Save(memory));
    EXPECT_FALSE(files.Folder().ForgetAll(memory));  // the file stays
    EXPECT_EQ(S(desktop.files[Learned]), file);
  }
  ASSERT_EQ(desktop.balloons.size(), 2u);
  EXPECT_EQ(TextToUtf8(desktop.balloons[1].title), "Tivolen left learned.txt as it is");
}

TEST_F(LearnedFiles, ForgettingDeletesWhatWasLearnedAndKeepsTheWordList) {
  desktop.folders.insert(Folder);
  desktop.files[Words] = B("ඩිල්ෂාන්\nhello\n");
  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = Start(files, memory);
  EXPECT_EQ(report.words, 1u);
  EXPECT_EQ(report.skippedWords, 1u);
  EXPECT_TRUE(memory.IsWritersWord(u"ඩිල්ෂාන්"));
  Teach(memory);
  ASSERT_TRUE(files.Folder().Save(memory));
  ASSERT_TRUE(files.Folder().ForgetAll(memory));
  EXPECT_FALSE(desktop.FileExists(Learned));
  EXPECT_TRUE(desktop.FileExists(Words));
  EXPECT_EQ(memory.Picked(u"eka"), std::nullopt);
  EXPECT_TRUE(memory.IsWritersWord(u"ඩිල්ෂාන්"));
  EXPECT_TRUE(files.Folder().Save(memory));
  EXPECT_FALSE(desktop.FileExists(Learned));  // nothing new to write
}

TEST_F(LearnedFiles, AFailedWriteIsTriedAgainLater) {
  WriterMemory memory;
  UserLearningFiles files(Folder);
  Start(files, memory);
  Teach(memory);
  desktop.fileFaults.writeFails = true;
  EXPECT_FALSE(files.Folder().Save(memory));
  desktop.fileFaults.writeFails = false;
  EXPECT_TRUE(files.Folder().Save(memory));
  EXPECT_TRUE(desktop.FileExists(Learned));
}

}  // namespace
}  // namespace tivolen
