// Erasing only what differs from what is on screen, by unit or, in
// applications that erase a whole letter cluster per Backspace, by cluster.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KeyPathTest.h"
#include "input/output/ClusterApps.h"
#include "input/output/EraseDiff.h"

namespace tivolen::test {
namespace {

struct PlanCase {
  const char* name;
  const char16_t* onScreen;
  std::int32_t erase;
  const char16_t* text;
  bool byCluster;
  bool diff;
  std::int32_t backspaces;
  const char16_t* type;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

// ක් is ka with the virama, කා ka with the aa sign, ක්‍ර ka, virama, ZWJ, ra.
const PlanCase PlanCases[] = {
    {"virama_dropped", u"ක්", 2, u"ක", false, true, 1, u""},
    {"virama_dropped_by_cluster", u"ක්", 2, u"ක", true, true, 1, u"ක"},
    {"sign_added", u"ක", 1, u"කා", false, true, 0, u"ා"},
    {"sign_added_by_cluster", u"ක", 1, u"කා", true, true, 0, u"ා"},
    {"sign_changed_by_cluster", u"කා", 2, u"කි", true, true, 1, u"කි"},
    {"after_a_joined_letter", u"ක්‍ර", 4, u"ක්‍රි", true, true, 0, u"ි"},
    {"nothing_in_common", u"ට්", 2, u"ත", false, true, 2, u"ත"},
    {"more_than_was_typed", u"ක", 3, u"x", true, true, 3, u"x"},
    {"as_asked_without_diff", u"ක්", 2, u"ක", false, false, 2, u"ක"},
    {"as_asked_by_cluster", u"ක්", 2, u"ක", true, false, 1, u"ක"},
};

class Plans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plans, SendOnlyWhatDiffers) {
  const PlanCase& c = GetParam();
  const PlannedEdit edit = PlanEdit(c.onScreen, c.erase, c.text, c.byCluster, c.diff);
  EXPECT_EQ(edit.backspaces, c.backspaces);
  EXPECT_EQ(Units(edit.type), Units(c.type));
}

INSTANTIATE_TEST_SUITE_P(Edits, Plans, ::testing::ValuesIn(PlanCases),
                         [](const auto& p) { return std::string(p.param.name); });

class EraseDiff : public SinhalaTypingTest {
 protected:
  void TearDown() override {
    UseBuiltInClusterApps();
    SinhalaTypingTest::TearDown();
  }

  WindowHandle Open(const char16_t* process, const char16_t* className = u"Edit") {
    sim::WindowKind kind;
    kind.processName = process;
    kind.className = className;
    kind.erasesClusters = std::u16string_view(process) == u"Teams.exe";
    return desk.OpenWindowOf(kind);
  }
};

// In Teams one Backspace erases ක් whole: counting units ate the letter and
// the space before it.
TEST_F(EraseDiff, WordsInAnApplicationThatErasesClusters) {
  for (const bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "by keys" : "by clipboard");
    SettingsRecord.OutputEngine = keys ? 1 : 2;
    const WindowHandle teams = Open(u"Teams.exe");
    desk.SetWindowText(teams, u"x");
    Type(" kha tha kra");
    desk.Wait(2000);
    EXPECT_EQ(Units(desk.WindowText(teams)), Units(u"x ඛ ත ක්ර"));
  }
}

TEST_F(EraseDiff, DroppingTheViramaSendsOneBackspace) {
  Type("k");
  desk.injected.clear();
  Type("a");
  ASSERT_EQ(desk.injected.size(), 2u);
  EXPECT_EQ(desk.injected[0].input.wVk, VkBack);
  EXPECT_EQ(TextOfA(), "U+0D9A");
}

struct ListCase {
  const char* name;
  const char* file;  // nullptr: no file
  bool loaded;
  bool teams, viewer;  // whether each erases clusters afterwards
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

const ListCase ListCases[] = {
    {"missing_file", nullptr, false, true, false},
    {"shipped_kind_of_file", "# comment\n\nprocess TEAMS.EXE\r\nclass  Viewer  \n", true, true,
     true},
    {"only_a_class", "class viewer", true, false, true},
    {"unknown_kind_of_line", "process Teams.exe\nwindow Viewer\n", false, true, false},
    {"a_focus_line", "process Teams.exe\nfocus Viewer\n", false, true, false},
    {"name_missing", "class\n", false, true, false},
    {"not_ascii", "class Vi\xc3\xa9wer\n", false, true, false},
    {"too_long_a_name", nullptr, false, true, false},
    {"too_many_entries", nullptr, false, true, false},
};

class ClusterList : public EraseDiff, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ClusterList, MissingOrDamagedMeansTheBuiltInList) {
  const ListCase& c = GetParam();
  const Text path = u"C:\\tivolen\\cluster-backspace.txt";
  std::string file = c.file != nullptr ? c.file : "";
  if (std::string(c.name) == "too_long_a_name") file = "class " + std::string(300, 'v');
  if (std::string(c.name) == "too_many_entries") {
    for (int i = 0; i < 201; ++i) file += "process p" + std::to_string(i) + ".exe\n";
  }
  if (!file.empty()) desk.files[path] = std::vector<std::uint8_t>(file.begin(), file.end());
  EXPECT_EQ(LoadClusterApps(path), c.loaded);
  EXPECT_EQ(ErasesClusters(Open(u"Teams.exe")), c.teams);
  EXPECT_EQ(ErasesClusters(Open(u"viewer.exe", u"Viewer")), c.viewer);
}

INSTANTIATE_TEST_SUITE_P(Files, ClusterList, ::testing::ValuesIn(ListCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tivolen::test
