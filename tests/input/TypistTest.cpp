// The typist drives the real hook on its own desktop; its copies are
// independent snapshots of a typing session.
#include <gtest/gtest.h>

#include "KeyPathTest.h"
#include "harness/Typist.h"
#include "input/InputState.h"

namespace tivolen::test {
namespace {

using sim::Typist;
using sim::TypistOptions;

class TypistTest : public KeyPathTest {
 protected:
  void SetUp() override {
    KeyPathTest::SetUp();
    UseTable(ExampleTable);
    UseBuiltInSmileys();
  }
};

TEST_F(TypistTest, TypesTheExampleWordsByEitherRoute) {
  for (const std::uint8_t route : {1, 2}) {
    Typist typist(TypistOptions{route});
    typist.Type(U"kha tha kra\nthx");
    EXPECT_EQ(Units(typist.WindowText()),
              "U+0D9B U+0020 U+0DAD U+0020 U+0D9A U+0DCA U+0DBB U+000A U+0DA7 U+0DCA")
        << "route " << int{route};
    EXPECT_EQ(typist.BeepCount(), 0u);
  }
}

TEST_F(TypistTest, ShiftedKeysTravelTheShiftPath) {
  Typist typist;
  typist.Type(U"K!:D");
  // No key K: the letter is swallowed; "!" and ":" reach the window; ":D"
  // then fires and replaces what was typed for it.
  EXPECT_EQ(typist.WindowText(), u"!:D");
  EXPECT_EQ(typist.InputBuffer(), u"D");
}

TEST_F(TypistTest, CopiesContinueIndependently) {
  Typist first;
  first.Type(U"th");
  Typist second = first;
  second.Type(U"a");
  first.Type(U"x");
  EXPECT_EQ(Units(second.WindowText()), "U+0DAD");
  EXPECT_EQ(Units(first.WindowText()), "U+0DA7 U+0DCA");
  EXPECT_EQ(second.EmittedLength(), 1);
  EXPECT_EQ(first.EmittedLength(), 0);
}

TEST_F(TypistTest, RefusesCharactersWithoutAUsKeyAndLeavesTheGlobalsAlone) {
  Typist typist;
  typist.Type(U"k");
  EXPECT_THROW(typist.Type(U'\u0d9a'), std::invalid_argument);
  EXPECT_THROW(typist.Type(U'\r'), std::invalid_argument);
  EXPECT_EQ(Units(typist.WindowText()), "U+0D9A U+0DCA");

  // The fixture's own desktop and state are as they were.
  EXPECT_EQ(&TheOs(), &desk);
  EXPECT_EQ(InputBuffer, u"");
  EXPECT_EQ(SinhalaMode, 0);
  EXPECT_EQ(SettingsRecord.ShowHelper, 1);
  Type("k");
  EXPECT_EQ(desk.WindowText(windowA), u"k");
}

}  // namespace
}  // namespace tivolen::test
