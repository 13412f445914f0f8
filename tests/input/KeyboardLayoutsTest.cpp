// Letters by the key the user presses, whatever layout the foreground window
// has: a Latin layout types the letter printed on the key, a non-Latin one
// the letter of its place, while the program's own thread keeps US.
#include <gtest/gtest.h>

#include <ostream>

#include "KeyPathTest.h"

namespace tivolen::test {
namespace {

struct LayoutCase {
  const char* name;
  sim::Layout layout;
  std::uint32_t keys[2];  // by their place on a US keyboard
  const char* windowShows;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const LayoutCase LayoutCases[] = {
    {"azerty_key_printed_a_types_a", sim::Layout::French, {'Q', 0}, "U+0D85"},
    {"azerty_keys_printed_k_a_type_ka", sim::Layout::French, {'K', 'Q'}, "U+0D9A"},
    {"azerty_key_printed_q_is_no_a", sim::Layout::French, {'A', 0}, ""},
    {"russian_keys_of_k_a_type_ka", sim::Layout::Russian, {'K', 'A'}, "U+0D9A"},
    {"us_keys_k_a_type_ka", sim::Layout::Us, {'K', 'A'}, "U+0D9A"},
};

class Layouts : public SinhalaTypingTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, TypeTheLetterOfTheKey) {
  const LayoutCase& c = GetParam();
  desk.layout = c.layout;
  for (const std::uint32_t key : c.keys) {
    if (key != 0) desk.Tap(key);
  }
  EXPECT_EQ(TextOfA(), c.windowShows);
}

INSTANTIATE_TEST_SUITE_P(ForegroundLayout, Layouts, ::testing::ValuesIn(LayoutCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tivolen::test
