// The completion list: keys longer than the buffer that begin with it, in
// table order, at most eleven.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/MappingTable.h"
#include "engine/Suggestions.h"

namespace tivolen::test {
namespace {

class SuggestionsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetTable({{"a", u"\u0D85"},
              {"h", u"\u0DC4\u0DCA"},
              {"k", u"\u0D9A\u0DCA"},
              {"ka", u"\u0D9A"},
              {"kh", u"\u0D9B\u0DCA"},
              {"kha", u"\u0D9B"},
              {"kri", u"\u0D9A\u0DCA\u200D\u0DBB\u0DD2"},
              {"r", u"\u0DBB\u0DCA"},
              {"ra", u"\u0DBB"}});
    BuildLetterIndex();
  }
};

TEST_F(SuggestionsTest, ListsLongerKeysOfTheBuffersGroup) {
  struct {
    const char* buffer;
    Text list;
  } const cases[] = {
      {"k",
       u"|\u0D9A - ka | \u0D9B\u0DCA - kh | \u0D9B - kha | \u0D9A\u0DCA\u200D\u0DBB\u0DD2 - kri "
       u"| "},
      {"kh", u"|\u0D9B - kha | "},
      {"kha", u"|"},
      {"x", u"|"},  // scans the whole table, finds nothing
      {"K", u"|"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Hex(BuildSuggestions(T(c.buffer))), Hex(c.list)) << c.buffer;
}

TEST_F(SuggestionsTest, StopsAfterElevenItemsAndKeepsEqualKeys) {
  ResetEngineState();
  // Twelve completions of b, ba twice among them, and a capital group before.
  SetTable({{"B", u"0"}, {"Bo", u"1"}, {"ba", u"dup"}});
  for (char c = 'a'; c <= 'k'; ++c) SetTable({{std::string("b") + c, T(std::string(1, c))}});
  SetTable({{"c", u"x"}});
  SortTable();
  BuildLetterIndex();

  EXPECT_EQ(BuildSuggestions(u"b"),
            u"|dup - ba | a - ba | b - bb | c - bc | d - bd | e - be | f - bf | g - bg | "
            u"h - bh | i - bi | j - bj | ");
  EXPECT_EQ(BuildSuggestions(u"B"), u"|1 - Bo | ");
}

}  // namespace
}  // namespace tivolen::test
