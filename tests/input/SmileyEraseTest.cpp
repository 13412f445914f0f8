// A smiley typed through the real hook erases only what its own keys put in
// the window, whichever route types the text; the user's text before it stays.
#include <gtest/gtest.h>

#include "KeyPathTest.h"
#include "engine/SmileyGuard.h"

namespace tivolen::test {
namespace {

class SmileyEraseTest : public KeyPathTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(SmileyEraseTest, KeepsTheTextTypedBeforeTheSmiley) {
  SettingsRecord.OutputEngine = GetParam();
  // ":R" can never be typed, but the greedy erase count of ":RL" reads it: 4.
  UseTable("m, 3512\nma, 3512\n:R, 3482 3530 3482\n");
  AddSymbol(u":RL");
  MaxSymbolLength = 3;
  ToggleMode();

  Type("mama :RL");

  EXPECT_EQ(TextOfA(), "U+0DB8 U+0DB8 U+0020 U+003A U+0052 U+004C");
}

INSTANTIATE_TEST_SUITE_P(Routes, SmileyEraseTest, ::testing::Values(1, 2), [](const auto& param) {
  return param.param == 1 ? std::string("KeyEvents") : std::string("Clipboard");
});

}  // namespace
}  // namespace tivolen::test
