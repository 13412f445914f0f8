// options.ini beside the settings record: what its lines say, what writing
// the spelling changes in it (one line, nothing else), and a file that is
// damaged, hostile or held by another program, which is read as exact and
// never lost.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SettingsDesktop.h"
#include "platform/sim/SimDesktop.h"
#include "settings/Options.h"

namespace tivolen {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Text Folder = u"C:\\ProgramData\\tivolen";
const Text Path = u"C:\\ProgramData\\tivolen\\options.ini";
const Text SettingsFile = u"C:\\ProgramData\\tivolen\\settings.ini";

Bytes B(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string S(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class OptionsFile : public test::SettingsDesktopTest {};

struct ReadCase {
  const char* name;
  std::string file;
  Spelling spelling;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase Reads[] = {
    {"everyday", "Spelling=everyday\r\n", Spelling::Everyday},
    {"exact", "Spelling=exact\r\n", Spelling::Exact},
    {"any_case_and_blanks", " spelling =\tEveryDay \n", Spelling::Everyday},
    {"among_other_keys_no_line_end", "Theme=dark\r\nSpelling=everyday", Spelling::Everyday},
    {"after_notepad_s_signature", "\xEF\xBB\xBFSpelling=everyday\r\n", Spelling::Everyday},
    {"the_first_line_counts", "Spelling=exact\nSpelling=everyday\n", Spelling::Exact},
    {"a_bad_value", "Spelling=every day\r\n", Spelling::Exact},
    {"an_empty_value", "Spelling=\r\n", Spelling::Exact},
    {"a_comment", "; Spelling=everyday\r\n", Spelling::Exact},
    {"no_spelling_line", "Theme=dark\r\n", Spelling::Exact},
    {"binary", std::string("\0\xFF=\n\x1A\n", 6) + "Spelling=everyday", Spelling::Everyday},
    {"too_large", "Spelling=everyday\r\n" + std::string(MaxOptionsFileSize, ';'), Spelling::Exact},
};

class ReadOptions : public OptionsFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadOptions, NameTheSpelling) {
  desktop.files[Path] = B(GetParam().file);
  EXPECT_EQ(LoadSpelling(), GetParam().spelling);
  EXPECT_EQ(S(desktop.files[Path]), GetParam().file);  // reading leaves the file alone
  EXPECT_TRUE(desktop.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOptions, ::testing::ValuesIn(Reads),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OptionsFile, MissingOrUnreadableIsExactAndSilent) {
  EXPECT_EQ(LoadSpelling(), Spelling::Exact);
  desktop.files[Path] = B("Spelling=everyday\r\n");
  desktop.fileFaults.openFails = true;
  EXPECT_EQ(LoadSpelling(), Spelling::Exact);
  EXPECT_TRUE(desktop.messages.empty());
}

struct WriteCase {
  const char* name;
  std::string before;
  Spelling spelling;
  std::string after;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

const WriteCase Writes[] = {
    {"replaces_the_value_and_keeps_the_rest",
     "\xEF\xBB\xBF; mine\r\nTheme=dark\r\n spelling = exact\r\nZoom=2", Spelling::Everyday,
     "\xEF\xBB\xBF; mine\r\nTheme=dark\r\nSpelling=everyday\r\nZoom=2"},
    {"keeps_lf_line_ends", "A=1\nSpelling=everyday\nB=2\n", Spelling::Exact,
     "A=1\nSpelling=exact\nB=2\n"},
    {"only_the_first_spelling_line", "Spelling=bad\r\nSpelling=exact\r\n", Spelling::Everyday,
     "Spelling=everyday\r\nSpelling=exact\r\n"},
    {"adds_the_line_after_the_last", "A=1", Spelling::Everyday, "A=1\r\nSpelling=everyday\r\n"},
    {"into_an_empty_file", "", Spelling::Exact, "Spelling=exact\r\n"},
};

class WriteOptions : public OptionsFile, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteOptions, ChangeTheSpellingLineOnly) {
  desktop.files[Path] = B(GetParam().before);
  EXPECT_TRUE(SaveSpelling(GetParam().spelling));
  EXPECT_EQ(S(desktop.files[Path]), GetParam().after);
  EXPECT_EQ(LoadSpelling(), GetParam().spelling);
}

INSTANTIATE_TEST_SUITE_P(Files, WriteOptions, ::testing::ValuesIn(Writes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OptionsFile, IsCreatedBesideTheSettingsWhichStayAsTheyAre) {
  desktop.folders.erase(Folder);  // a fresh machine
  EXPECT_TRUE(SaveSpelling(Spelling::Everyday));
  EXPECT_EQ(S(desktop.files[Path]), "Spelling=everyday\r\n");
  EXPECT_EQ(desktop.files.count(SettingsFile), 0u);

  const Bytes settings(27, 1);
  desktop.files[SettingsFile] = settings;
  EXPECT_TRUE(SaveSpelling(Spelling::Exact));
  EXPECT_EQ(desktop.files[SettingsFile], settings);
}

struct KeptCase {
  const char* name;
  std::string file;
  sim::FileFaults faults;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

const KeptCase Kept[] = {
    {"held_open_by_another_program", "Theme=dark\r\n",
     sim::FileFaults{true, {}, false, false, false}},
    {"read_error", "Theme=dark\r\n", sim::FileFaults{false, {}, true, false, false}},
    {"too_large", "Theme=dark\r\n" + std::string(MaxOptionsFileSize, ';'), sim::FileFaults{}},
    {"disk_full", "Theme=dark\r\n", sim::FileFaults{false, {}, false, true, false}},
};

class KeptOptions : public OptionsFile, public ::testing::WithParamInterface<KeptCase> {};

// A file that cannot be read whole could not be written back whole.
TEST_P(KeptOptions, AreNeverWrittenOver) {
  desktop.files[Path] = B(GetParam().file);
  desktop.fileFaults = GetParam().faults;
  EXPECT_FALSE(SaveSpelling(Spelling::Everyday));
  EXPECT_EQ(S(desktop.files[Path]), GetParam().file);
  EXPECT_TRUE(desktop.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, KeptOptions, ::testing::ValuesIn(Kept),
                         [](const auto& p) { return std::string(p.param.name); });

// Learn=off and Complete=off, and only off, turn learning and completions
// off; writing one keeps the spelling line and the user's lines.
TEST_F(OptionsFile, LearningAndCompletionsAreOnUnlessTheFileSaysOff) {
  const struct {
    const char* key;
    bool (*load)();
    bool (*save)(bool);
    bool (*inOptions)(std::string_view);
  } options[] = {{"Learn", LoadLearning, SaveLearning, LearningInOptions},
                 {"Complete", LoadCompletion, SaveCompletion, CompletionInOptions}};
  for (const auto& o : options) {
    SCOPED_TRACE(o.key);
    desktop.files.erase(Path);
    EXPECT_TRUE(o.load());  // no file
    desktop.files[Path] = B("Spelling=everyday\r\n; mine\r\n");
    EXPECT_TRUE(o.load());
    ASSERT_TRUE(o.save(false));
    EXPECT_EQ(S(desktop.files[Path]),
              std::string("Spelling=everyday\r\n; mine\r\n") + o.key + "=off\r\n");
    EXPECT_FALSE(o.load());
    EXPECT_EQ(LoadSpelling(), Spelling::Everyday);
    EXPECT_FALSE(o.inOptions(std::string(" ") + o.key + " = OFF \n"));
    EXPECT_TRUE(o.inOptions(std::string(o.key) + "=no\n"));  // not a value: the default
  }
}

}  // namespace
}  // namespace tivolen
