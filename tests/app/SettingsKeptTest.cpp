// The user's settings file survives whatever start-up meets: a file that
// cannot be read is never overwritten with defaults, a damaged one is
// replaced only by a complete new file, and a planted language-file name is
// never used as a path.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "SettingsDesktop.h"
#include "platform/sim/SimDesktop.h"
#include "settings/Settings.h"

namespace tivolen {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Text Folder = u"C:\\ProgramData\\tivolen";
const Text Path = u"C:\\ProgramData\\tivolen\\settings.ini";

// The user's own settings: Sinhala at start, clipboard route, shifter key 9.
const Bytes UserFile = {0x01, 0x01, 0x08, 0x63, 0x6F, 0x64, 0x65, 0x2E, 0x74,
                        0x78, 0x74, 0,    0,    0,    0,    0,    0,    0,
                        0,    0,    0,    0,    0,    0x02, 0x00, 0x09, 0x01};

class SettingsKeptTest : public test::SettingsDesktopTest {};

struct UnreadableCase {
  const char* name;
  bool openFails;
  bool readFails;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableSettingsTest : public SettingsKeptTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettingsTest, AreNeverOverwrittenWithDefaults) {
  desktop.files[Path] = UserFile;
  desktop.fileFaults.openFails = GetParam().openFails;
  desktop.fileFaults.readFails = GetParam().readFails;

  try {
    LoadSettings();
    ADD_FAILURE() << "no error";
  } catch (const OsError& error) {
    // Said once, in the error that start-up shows.
    EXPECT_NE(std::string(error.what()).find("The settings file is kept as it is"),
              std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(desktop.messages.empty());

  // The run goes on; the other program lets go of the file; the user changes
  // an option, presses Set, and closes the program.
  desktop.fileFaults = {};
  SettingsRecord.SmartSwitch = 1;
  SaveSettings();
  SaveSettings();

  EXPECT_EQ(desktop.files[Path], UserFile);
  EXPECT_TRUE(desktop.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, UnreadableSettingsTest,
                         ::testing::Values(UnreadableCase{"HeldOpenByAnotherProgram", true, false},
                                           UnreadableCase{"ReadError", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsKeptTest, NextStartSavesAgainOnceTheFileCouldBeRead) {
  desktop.files[Path] = UserFile;
  desktop.fileFaults.openFails = true;
  EXPECT_THROW(LoadSettings(), OsError);

  desktop.fileFaults = {};
  SettingsRecord = {};
  SetDefaultSettings();
  LoadSettings();
  SettingsRecord.SmartSwitch = 0;
  SaveSettings();

  Bytes expected = UserFile;
  expected[26] = 0;
  EXPECT_EQ(desktop.files[Path], expected);
}

TEST_F(SettingsKeptTest, DamagedFileStaysWhenItsReplacementCannotBeWritten) {
  const Bytes damaged = {0x01, 0x00, 0x03};
  desktop.files[Path] = damaged;
  desktop.fileFaults.writeFails = true;  // a full disk

  EXPECT_THROW(LoadSettings(), OsError);

  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].second, u"Error");
  EXPECT_EQ(desktop.files[Path], damaged);  // not deleted: the next start is no first run
}

struct NameCase {
  std::string stored;
  std::string loaded;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << "\"" << c.stored << "\""; }

class LanguageFileToLoadTest : public SettingsKeptTest,
                               public ::testing::WithParamInterface<NameCase> {};

TEST_P(LanguageFileToLoadTest, IsThePlainNameOrCodeTxt) {
  SetLanguageFileName(GetParam().stored);
  EXPECT_EQ(LanguageFileToLoad(), GetParam().loaded);
  EXPECT_EQ(LanguageFileName(), GetParam().stored);  // the record itself is left as it is
}

INSTANTIATE_TEST_SUITE_P(
    Names, LanguageFileToLoadTest,
    ::testing::Values(NameCase{"code.txt", "code.txt"},
                      NameCase{"code_old si.txt", "code_old si.txt"},
                      NameCase{"COM10.txt", "COM10.txt"}, NameCase{"a.b.txt", "a.b.txt"},
                      NameCase{"", "code.txt"}, NameCase{"\\\\host\\share\\c.txt", "code.txt"},
                      NameCase{"..\\code.txt", "code.txt"}, NameCase{"../code.txt", "code.txt"},
                      NameCase{"..", "code.txt"}, NameCase{"C:code.txt", "code.txt"},
                      NameCase{"code.txt:hidden", "code.txt"}, NameCase{"sub/code.txt", "code.txt"},
                      NameCase{"co*e.txt", "code.txt"}, NameCase{"code\x01.txt", "code.txt"},
                      NameCase{"code.txt.", "code.txt"}, NameCase{"code.txt ", "code.txt"},
                      NameCase{"NUL", "code.txt"}, NameCase{"nul.txt", "code.txt"},
                      NameCase{"Con .txt", "code.txt"}, NameCase{"COM1", "code.txt"},
                      NameCase{"lpt9.txt", "code.txt"}, NameCase{"COM\xB9.txt", "code.txt"},
                      NameCase{"CONOUT$", "code.txt"}),
    [](const auto& param) {
      std::string name;
      for (const unsigned char c : param.param.stored) {
        name += std::isalnum(c) ? static_cast<char>(c) : '_';
      }
      return std::to_string(param.index) + "_" + name;
    });

}  // namespace
}  // namespace tivolen
