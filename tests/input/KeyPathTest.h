// A desktop with the program running on it, as the user sees it: a window
// "A" in the foreground, the hook installed, the engine typing through the
// real output routes, the default settings and an empty mapping table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Global.h"
#include "platform/sim/SimDesktop.h"
#include "settings/Settings.h"

namespace tivolen::test {

// The eleven-entry example table, written as a language file.
extern const char* const ExampleTable;

// "U+0D9A U+0DCA": readable failure messages for Sinhala text.
std::string Units(const Text& text);
Text Utf16(std::string_view ascii);

class KeyPathTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a mapping table from the text of a language file.
  void UseTable(const std::string& languageFile);
  // The nine built-in smileys (the table must be loaded first).
  void UseBuiltInSmileys();

  // Switches Sinhala mode by a Scroll Lock press and release.
  void ToggleMode();
  // Presses and releases the key of each character, holding Shift for
  // upper-case letters and shifted symbols.
  void Type(std::string_view text);
  // A shorthand for window A's text in code points.
  std::string TextOfA() const { return Units(desk.WindowText(windowA)); }

  sim::SimDesktop desk;
  WindowHandle windowA = 0;
};

// The eleven-key table and the built-in smileys, Sinhala mode switched on in
// window A: where most key-path tests begin.
class SinhalaTypingTest : public KeyPathTest {
 protected:
  void SetUp() override {
    KeyPathTest::SetUp();
    UseTable(ExampleTable);
    UseBuiltInSmileys();
    ToggleMode();
  }
};

}  // namespace tivolen::test
