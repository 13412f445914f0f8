// Duplicate reports, the selection-sort order, the letter index and where
// searches start.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/MappingTable.h"

namespace tivolen::test {
namespace {

class MappingTableTest : public EngineTest {};

TEST_F(MappingTableTest, SortReproducesSelectionSortOrderAndIndexesIt) {
  SetTable({{"a", u"1"},
            {"aa", u"2"},
            {"A", u"3"},
            {"k", u"4"},
            {"g", u"5"},
            {"ka", u"6"},
            {"kaa", u"7"},
            {"ki", u"8"},
            {"ga", u"9"},
            {"gaa", u"10"}});
  SortTable();
  EXPECT_EQ(Keys(), "A, aa, a, g, ga, gaa, kaa, ki, k, ka");
  EXPECT_EQ(SinhalaTable[8].Output, u"4");  // outputs travel with their keys

  BuildLetterIndex();
  std::array<std::int32_t, 52> index{};
  index[26] = 1;  // a
  index[32] = 3;  // g
  index[36] = 6;  // k
  EXPECT_EQ(LetterIndex, index);

  struct {
    const char* text;
    std::int32_t first;
  } const starts[] = {{"ki", 6}, {"x", 0}, {"", 0}, {"1k", 0}, {"g", 3}, {"A", 0}};
  for (const auto& s : starts) EXPECT_EQ(FirstIndex(T(s.text)), s.first) << s.text;
}

TEST_F(MappingTableTest, SortOrdersGroupsByUnsignedFirstUnit) {
  SetTable({{"k", u""},
            {"\u0D9A", u""},
            {"Ka", u""},
            {"~", u""},
            {"[", u""},
            {"1", u""},
            {"ka", u""},
            {"{", u""},
            {"!", u""}});
  SortTable();
  BuildLetterIndex();
  // Digits and punctuation below A, capitals, 91..96, lower case, 123..127,
  // the rest; ka ends up in front of k because the sort is not stable.
  const char16_t* expected[] = {u"!", u"1", u"Ka", u"[", u"ka", u"k", u"{", u"~", u"\u0D9A"};
  ASSERT_EQ(SinhalaTable.size(), std::size(expected));
  for (std::size_t i = 0; i < SinhalaTable.size(); ++i)
    EXPECT_EQ(Hex(SinhalaTable[i].Input), Hex(expected[i])) << "position " << i;
  EXPECT_EQ(LetterIndex[10], 2);  // K
  EXPECT_EQ(LetterIndex[36], 4);  // ka
  EXPECT_EQ(FirstIndex(u"\u0D9A"), 0);
  EXPECT_TRUE(messages.empty());  // ka and Ka are different keys
}

TEST_F(MappingTableTest, TableOfOneLetterLeavesEveryIndexSlotZero) {
  SetTable({{"k", u""}, {"ka", u""}, {"kha", u""}});
  SortTable();
  BuildLetterIndex();
  EXPECT_EQ(LetterIndex, (std::array<std::int32_t, 52>{}));
}

// The selection sort exactly as users know its order; the engine's faster
// sort must agree with it on any table.
void ReferenceSelectionSort(std::vector<TSinhalaRec>& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::size_t m = i;
    char16_t v = table[i].Input[0];
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      if (table[j].Input[0] < v) {
        v = table[j].Input[0];
        m = j;
      }
    }
    std::swap(table[i], table[m]);
  }
}

TEST_F(MappingTableTest, SortAgreesWithSelectionSortOnRandomTables) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 300; ++round) {
    const int size = static_cast<int>(random() % 60);
    const int alphabet = 1 + static_cast<int>(random() % 8);  // few units: big groups
    std::vector<TSinhalaRec> table;
    for (int i = 0; i < size; ++i) {
      const auto first = static_cast<char16_t>(round % 2 ? 0xFFF0 + random() % alphabet
                                                         : u'a' + random() % alphabet);
      table.push_back({T(std::to_string(i)), Text(1, first) + u"x"});
    }
    SinhalaTable = table;
    SortTable();
    ReferenceSelectionSort(table);
    for (std::size_t i = 0; i < table.size(); ++i)
      ASSERT_EQ(SinhalaTable[i].Output, table[i].Output) << "round " << round << " position " << i;
  }
}

TEST_F(MappingTableTest, EveryOrderedPairOfEqualKeysGetsOneBoxInOrder) {
  SetTable({{"ka", u"1"}, {"k", u"2"}, {"ka", u"3"}, {"Ka", u"4"}, {"ka", u"5"}, {"k", u"6"}});
  CheckDuplicates();
  // k × (k − 1) boxes per key, in the order of i, then j: ka (0: 2 and 4),
  // k (1: 5), ka (2: 0 and 4), ka (4: 0 and 2), k (5: 1).
  std::vector<std::string> keys;
  for (const auto& [text, caption] : messages) {
    EXPECT_EQ(caption, u"Error");
    keys.push_back(std::string(text.begin(), text.end()));
  }
  const std::string ka =
      "Tivolen input \"ka\" has two or more entries, please change the code.txt.";
  const std::string k = "Tivolen input \"k\" has two or more entries, please change the code.txt.";
  EXPECT_EQ(keys, (std::vector<std::string>{ka, ka, k, ka, ka, ka, ka, k}));
  EXPECT_EQ(SinhalaTable.size(), 6u);  // nothing removed
}

TEST_F(MappingTableTest, EmptyTableReportsNothingAndIndexesNothing) {
  CheckDuplicates();
  SortTable();
  BuildLetterIndex();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(LetterIndex, (std::array<std::int32_t, 52>{}));
  EXPECT_EQ(FirstIndex(u"k"), 0);
}

}  // namespace
}  // namespace tivolen::test
