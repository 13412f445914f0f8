// learned.txt and words.txt in the writer's folder on the simulated desktop:
// written (the folder made), read back after a restart, a damaged file set
// aside under the date and kept, a later version's file left alone, the
// writer's word list read, and forgetting deleting only what was learned.
#include <gtest/gtest.h>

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

class LearnedFiles : public test::SettingsDesktopTest {
 protected:
  // A pick of ඒක for eka.
  static void Teach(WriterMemory& memory) { memory.Learn(u"ඒක", u"eka", {u"එක", u"ඒක"}, true); }
};

TEST_F(LearnedFiles, AreWrittenAndReadBackAfterARestart) {
  EXPECT_EQ(UserDataFolder(), Folder);
  {
    WriterMemory memory;
    UserLearningFiles files(Folder);
    files.Folder().Load(memory);
    EXPECT_TRUE(files.Folder().Save(memory));
    EXPECT_FALSE(desktop.FileExists(Learned));  // nothing learned, nothing written
    Teach(memory);
    ASSERT_TRUE(files.Folder().Save(memory));
  }
  ASSERT_TRUE(desktop.FileExists(Learned));
  EXPECT_EQ(S(desktop.files[Learned]).substr(0, 16), "tivolen-learned\t");

  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = files.Folder().Load(memory);
  EXPECT_TRUE(report.learned);
  EXPECT_EQ(memory.Picked(u"eka"), Text(u"ඒක"));
}

TEST_F(LearnedFiles, ADamagedFileIsSetAsideAndKept) {
  desktop.folders.insert(Folder);
  desktop.files[Learned] = B("not ours\n");
  desktop.files[Learned + u".unreadable-2026-12-18"] = B("an earlier one\n");
  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = files.Folder().Load(memory);
  EXPECT_EQ(report.setAsideTo, Learned + u".unreadable-2026-12-18-2");
  EXPECT_EQ(S(desktop.files[report.setAsideTo]), "not ours\n");
  EXPECT_EQ(S(desktop.files[Learned + u".unreadable-2026-12-18"]), "an earlier one\n");
  Teach(memory);  // typing goes on, and learns afresh
  EXPECT_TRUE(files.Folder().Save(memory));
  EXPECT_EQ(ReadLearnedText(S(desktop.files[Learned])).state.picks.size(), 1u);
}

TEST_F(LearnedFiles, AreNeverWrittenOverWhenTheyCannotBeSetAsideOrAreNewer) {
  desktop.folders.insert(Folder);
  for (const std::string& file : {std::string("not ours\n"), std::string("tivolen-learned\t9\n")}) {
    desktop.files[Learned] = B(file);
    desktop.fileFaults.moveFails = true;  // held open by another program
    WriterMemory memory;
    UserLearningFiles files(Folder);
    files.Folder().Load(memory);
    Teach(memory);
    EXPECT_FALSE(files.Folder().Save(memory));
    EXPECT_TRUE(files.Folder().ForgetAll(memory));
    EXPECT_EQ(S(desktop.files[Learned]), file);
  }
}

TEST_F(LearnedFiles, ForgettingDeletesWhatWasLearnedAndKeepsTheWordList) {
  desktop.folders.insert(Folder);
  desktop.files[Words] = B("ඩිල්ෂාන්\nhello\n");
  WriterMemory memory;
  UserLearningFiles files(Folder);
  const LearningFolder::LoadReport report = files.Folder().Load(memory);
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
  files.Folder().Load(memory);
  Teach(memory);
  desktop.fileFaults.writeFails = true;
  EXPECT_FALSE(files.Folder().Save(memory));
  desktop.fileFaults.writeFails = false;
  EXPECT_TRUE(files.Folder().Save(memory));
  EXPECT_TRUE(desktop.FileExists(Learned));
}

}  // namespace
}  // namespace tivolen
