// The settings record against the simulated desktop's files: what a first
// run, a damaged file and a failing disk leave behind, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "SettingsDesktop.h"
#include "platform/sim/SimDesktop.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace tivolen {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Text Folder = u"C:\\ProgramData\\tivolen";
const Text Path = u"C:\\ProgramData\\tivolen\\settings.ini";

// 00 01, length 8 "code.txt", twelve 00, then 01 01 90 00.
const Bytes DefaultBytes = {0x00, 0x01, 0x08, 0x63, 0x6F, 0x64, 0x65, 0x2E, 0x74,
                            0x78, 0x74, 0,    0,    0,    0,    0,    0,    0,
                            0,    0,    0,    0,    0,    0x01, 0x01, 0x90, 0x00};

// Compared as a whole string, so a change to the wording shown by LoadSettings has to be made here
// as well.
const Text ErrorText =
    u"The settings file doesn't match with the type structure, it will be replaced.";

Text InfoText() {
  return u"Seems like you are running tivolen for the first time, use SCROLL LOCK key to activate "
         u"Sinhala mode.\r\n\r\nIf you are using a laptop that doesn't have a seperate SCROLL "
         u"lock key refer to the Documentation(at " +
         Text(DocumentationSiteAddress) + u") on how to change language shifting key.";
}

// Copies the record's raw memory, so padding between fields would show up too. The comparisons
// with the 27 bytes of DefaultBytes hold only while the record is exactly that long, with its
// fields in file order.
Bytes RecordBytes() {
  Bytes bytes(sizeof SettingsRecord);
  std::memcpy(bytes.data(), &SettingsRecord, bytes.size());
  return bytes;
}

// A desktop whose settings folder exists and holds no file; the record as
// start-up leaves it before reading the file.
class SettingsTest : public test::SettingsDesktopTest {};

TEST_F(SettingsTest, FirstRunShowsInfoAndCreatesTheFileWithDefaults) {
  for (const bool folderPresent : {true, false}) {
    SCOPED_TRACE(folderPresent ? "folder present" : "folder missing");
    sim::SimDesktop fresh;
    if (folderPresent) fresh.folders.insert(Folder);
    // Assigned into the fixture's desktop rather than installed with SetOs, because SetUp
    // registered the address of that object. The assignment also drops the messages and the file
    // left by the previous round.
    desktop = fresh;

    LoadSettings();

    // ASSERT, not EXPECT: the next lines index messages[0], which must not be reached when the
    // list is empty.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].first, InfoText());
    EXPECT_EQ(desktop.messages[0].second, u"Info");
    EXPECT_EQ(desktop.folders.count(Folder), 1u);
    EXPECT_EQ(desktop.files[Path], DefaultBytes);
    EXPECT_EQ(RecordBytes(), DefaultBytes);
    EXPECT_TRUE(SettingsFileCreated());
  }
}

TEST_F(SettingsTest, SettingsPathFollowsTheCommonAppDataFolder) {
  // Changed after SetUp on purpose: the path has to be worked out from the folder at the time of
  // the call.
  desktop.appDataFolder = u"D:\\Shared Data";
  EXPECT_EQ(SettingsPath(), u"D:\\Shared Data\\tivolen\\settings.ini");
  desktop.appDataFolder.clear();
  EXPECT_THROW(SettingsPath(), OsError);
}

// One settings file as found at start, what the record holds after loading,
// and what the file holds afterwards.
struct FileCase {
  const char* name;
  Bytes file;
  Bytes record;
  bool errorShown;
  // A short file is rewritten with the repaired record, while a file of 27 bytes or more stays as
  // found, even where the loaded record differs from it.
  Bytes fileAfter;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Overwrites in place and never grows the base, so offset plus the number of new bytes must stay
// within its size. The base is taken by value, which leaves shared constants such as DefaultBytes
// unchanged.
Bytes WithBytes(Bytes base, std::size_t offset, const Bytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), base.begin() + static_cast<std::ptrdiff_t>(offset));
  return base;
}

// Every byte its own value, so that a shifted field would show; the name
// length byte is a valid 19.
Bytes Counting(std::size_t n) {
  Bytes bytes(n);
  // Offset 3 holds 0x33 and offset 26 holds 0x4A. Offset 2 would get 0x32, which is 50 and above
  // the limit of 20 for a name length, so it gets 19 instead.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i == 2 ? 19 : 0x30 + i);
  return bytes;
}

Bytes Truncated(Bytes bytes, std::size_t n) {
  bytes.resize(n);
  return bytes;
}

// The five bytes lie over the defaults: length 3 is followed by "AB" from the file and "d" left
// from "code.txt", so the name reads "ABd". This constant must stay below DefaultBytes and above
// FileCases, as constants in one file are initialized from top to bottom.
const Bytes FiveBytesRecord = WithBytes(DefaultBytes, 0, {0x01, 0x00, 0x03, 0x41, 0x42});
const Bytes LongLengthFile = WithBytes(Counting(27), 2, {200});

const FileCase FileCases[] = {
    {"Empty", {}, DefaultBytes, true, DefaultBytes},
    {"FiveBytes", {0x01, 0x00, 0x03, 0x41, 0x42}, FiveBytesRecord, true, FiveBytesRecord},
    {"OneShort", Truncated(Counting(27), 26), WithBytes(Counting(27), 26, {0x00}), true,
     WithBytes(Counting(27), 26, {0x00})},
    {"Exact", Counting(27), Counting(27), false, Counting(27)},
    {"ThirtyBytes", Counting(30), Counting(27), false, Counting(30)},
    {"OddFlagsTakenAsTheyAre", WithBytes(DefaultBytes, 0, {2, 255}),
     WithBytes(DefaultBytes, 0, {2, 255}), false, WithBytes(DefaultBytes, 0, {2, 255})},
    {"NameLengthAbove20ReadAs20", LongLengthFile, WithBytes(LongLengthFile, 2, {20}), false,
     LongLengthFile},
};

class SettingsFileTest : public SettingsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileTest, LoadTakesTheBytesAndRepairsShortFiles) {
  const FileCase& c = GetParam();
  desktop.files[Path] = c.file;

  LoadSettings();

  EXPECT_EQ(RecordBytes(), c.record);
  if (c.errorShown) {
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].first, ErrorText);
    EXPECT_EQ(desktop.messages[0].second, u"Error");
  } else {
    EXPECT_TRUE(desktop.messages.empty());
  }
  EXPECT_EQ(desktop.files[Path], c.fileAfter);
  EXPECT_FALSE(SettingsFileCreated()) << "not a first run";

  // The next save always leaves exactly the record.
  SaveSettings();
  // For ThirtyBytes this shrinks the file from 30 bytes to 27, and for NameLengthAbove20ReadAs20
  // the stored length changes from 200 to 20.
  EXPECT_EQ(desktop.files[Path], c.record);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileTest, ::testing::ValuesIn(FileCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsTest, NameLengthsUpTo20UseThatManyBytes) {
  for (const std::uint8_t length : {0, 1, 8, 19, 20, 21, 255}) {
    SCOPED_TRACE(length);
    const Bytes file = WithBytes(Counting(27), 2, {length});
    desktop.files[Path] = file;
    LoadSettings();
    const auto name = file.begin() + 3;
    // The name begins at offset 3, after the length byte. Length 19 takes offsets 3 to 21, while
    // 20, 21 and 255 all take 3 to 22.
    EXPECT_EQ(LanguageFileName(), std::string(name, name + std::min<int>(length, 20)));
  }
}

// Every length from 0 to 30, each filled with every byte value: never a
// crash, and the outcome follows from the length alone.
TEST_F(SettingsTest, AnyDamagedFileLoadsWithoutHarm) {
  for (std::size_t length = 0; length <= 30; ++length) {
    for (int value = 0; value <= 255; ++value) {
      const Bytes file(length, static_cast<std::uint8_t>(value));
      desktop.files[Path] = file;
      desktop.messages.clear();
      // Zeroed and then given defaults as in SetUp, so that bytes from the previous round cannot
      // pass for defaults beyond the end of a short file.
      SettingsRecord = {};
      SetDefaultSettings();

      LoadSettings();

      Bytes expected = DefaultBytes;
      std::copy_n(file.begin(), std::min<std::size_t>(length, 27), expected.begin());
      // With length 5 and value 255 the record starts 255 255 20 255 255 and goes on with the
      // defaults. Files of up to two bytes do not reach the length byte, which then keeps its
      // default of 8.
      if (length > 2 && value > 20) expected[2] = 20;
      const bool shortFile = length < 27;
      ASSERT_EQ(RecordBytes(), expected) << "length " << length << " value " << value;
      ASSERT_EQ(desktop.messages.size(), shortFile ? 1u : 0u);
      ASSERT_EQ(desktop.files[Path], shortFile ? expected : file);
    }
  }
}

TEST_F(SettingsTest, ReadStoppingEarlyCountsAsShortFile) {
  desktop.files[Path] = Counting(27);
  // The file has all 27 bytes but the read delivers 10, so offsets 0 to 9 come from the file and
  // the rest from the defaults.
  desktop.fileFaults.readStopsAfter = 10;

  LoadSettings();

  const Bytes expected = WithBytes(DefaultBytes, 0, Truncated(Counting(27), 10));
  EXPECT_EQ(RecordBytes(), expected);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].second, u"Error");
  EXPECT_EQ(desktop.files[Path], expected);
}

// Failures that LoadSettings hands to start-up as an error.
struct LoadFailure {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture; they reach Folder and Path
  // because those are at namespace scope.
  void (*arrange)(sim::SimDesktop&);
  const char16_t* caption;  // message shown before the failure, or nullptr
};

// Names the case in test listings instead of its bytes.
void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }

const LoadFailure LoadFailures[] = {
    {"AppDataFolderReadOnly",
     [](sim::SimDesktop& d) {
       // The folder has to be missing here, so that LoadSettings must create it inside a read-only
       // parent.
       d.folders.erase(Folder);
       d.readOnlyFolders.insert(u"C:\\ProgramData");
     },
     u"Info"},
    {"SettingsFolderReadOnly", [](sim::SimDesktop& d) { d.readOnlyFolders.insert(Folder); },
     u"Info"},
    {"NoAppDataFolder", [](sim::SimDesktop& d) { d.appDataFolder.clear(); }, nullptr},
    {"FileCannotBeOpened",
     [](sim::SimDesktop& d) {
       d.files[Path] = Counting(27);
       d.fileFaults.openFails = true;
     },
     nullptr},
    {"ShortFileCannotBeReplaced",
     [](sim::SimDesktop& d) {
       d.files[Path] = {1, 2, 3};
       d.fileFaults.deleteFails = true;
       d.fileFaults.writeFails = true;
     },
     u"Error"},
};

class SettingsLoadFailureTest : public SettingsTest,
                                public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(SettingsLoadFailureTest, ReachesTheCallerAsAnError) {
  GetParam().arrange(desktop);
  // Taken after arrange, so a file the case puts in place counts as already there and must survive
  // the failed load unchanged.
  const auto filesBefore = desktop.files;

  EXPECT_THROW(LoadSettings(), OsError);
  EXPECT_FALSE(SettingsFileCreated());

  if (GetParam().caption != nullptr) {
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].second, GetParam().caption);
  } else {
    EXPECT_TRUE(desktop.messages.empty());
    // In FileCannotBeOpened the file's bytes differ from the defaults, so this shows that none of
    // them got into the record.
    EXPECT_EQ(RecordBytes(), DefaultBytes);
  }
  EXPECT_EQ(desktop.files, filesBefore);
}

INSTANTIATE_TEST_SUITE_P(Failures, SettingsLoadFailureTest, ::testing::ValuesIn(LoadFailures),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsTest, SaveWritesTheWholeRecordAndCreatesAMissingFolder) {
  desktop.folders.erase(Folder);
  SettingsRecord.ShifterKey = 9;
  SettingsRecord.OutputEngine = 2;

  SaveSettings();

  // OutputEngine is at offset 23 and ShifterKey at 25, where 9 replaces the default 0x90.
  EXPECT_EQ(desktop.files[Path], WithBytes(WithBytes(DefaultBytes, 23, {2}), 25, {9}));
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(SettingsTest, FailedSaveIsSilentAndLeavesTheOldFileIntact) {
  for (const auto& arrange : std::vector<void (*)(sim::SimDesktop&)>{
           [](sim::SimDesktop& d) { d.fileFaults.writeFails = true; },
           [](sim::SimDesktop& d) { d.readOnlyFolders.insert(Folder); },
           [](sim::SimDesktop& d) { d.appDataFolder.clear(); },
       }) {
    desktop.files[Path] = Counting(27);
    // Undoes the previous round's fault before arranging the next. Otherwise writeFails would
    // still be set in the later rounds and hide whether their own faults are handled.
    desktop.fileFaults = {};
    desktop.readOnlyFolders.clear();
    desktop.appDataFolder = u"C:\\ProgramData";
    arrange(desktop);
    SettingsRecord.SmartSwitch = 1;

    EXPECT_NO_THROW(SaveSettings());

    EXPECT_EQ(desktop.files[Path], Counting(27));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(desktop.beeps.empty());
  }
}

TEST_F(SettingsTest, SaveWithoutAnyOsIsSilent) {
  // TearDown puts the earlier Os back, so the null pointer does not outlast this test.
  SetOs(nullptr);
  EXPECT_NO_THROW(SaveSettings());
}

TEST_F(SettingsTest, StoringAShorterNameKeepsTheTailOfTheLongerOne) {
  SetLanguageFileName("code_with_more1.txt");
  SetLanguageFileName("ab.txt");
  EXPECT_EQ(LanguageFileName(), "ab.txt");
  const std::string stored(SettingsRecord.LanguageFile.begin() + 1,
                           SettingsRecord.LanguageFile.end());
  // The six letters of "ab.txt" replace "code_w" and leave "ith_more1.txt" behind. The earlier
  // name had 19 bytes, so the twentieth is still zero; it is appended separately because a string
  // built from a literal stops at the first zero.
  EXPECT_EQ(stored, std::string("ab.txtith_more1.txt") + '\0');

  SetLanguageFileName("a_name_of_twenty_two.txt");
  // The name has 24 characters; the field keeps the first 20, which cuts off ".txt", and the
  // length byte records 20 rather than 24.
  EXPECT_EQ(SettingsRecord.LanguageFile[0], 20);
  EXPECT_EQ(LanguageFileName(), "a_name_of_twenty_two");
}

}  // namespace
}  // namespace tivolen
