#include "KeyPathTest.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "engine/ExampleTable.h"
#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/TextHelpers.h"
#include "input/InputState.h"
#include "input/KeyboardHook.h"
#include "input/output/OutputRoutes.h"
#include "platform/sim/UsKeyboard.h"

namespace tivolen::test {

const char* const ExampleTable = test::ElevenKeyTable;

std::string Units(const Text& text) { return UnitNames(text); }

Text Utf16(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

void KeyPathTest::SetUp() {
  ResetEngineState();
  ResetInputState();
  SettingsRecord = {};
  SetDefaultSettings();
  SetOs(&desk);
  SetMessageBoxHandler(
      [this](const Text& text, const Text& caption) { desk.ShowMessage(text, caption); });
  InstallInjectionOutput();
  InstallHook();
  windowA = desk.OpenWindow();
}

void KeyPathTest::TearDown() {
  RemoveHook();
  SetOutput(nullptr);
  SetMessageBoxHandler({});
  SetOs(nullptr);
}

void KeyPathTest::UseTable(const std::string& languageFile) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("keypath_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::string safePath = ::testing::TempDir() + name + ".txt";
  std::ofstream(safePath, std::ios::binary) << languageFile;
  LoadLanguageFile(Utf16(safePath));
  std::remove(safePath.c_str());
}

void KeyPathTest::UseBuiltInSmileys() { LoadSmileysFrom(u"no-such-smiley-file.txt"); }

void KeyPathTest::ToggleMode() { desk.Tap(VkScroll); }

void KeyPathTest::Type(std::string_view text) {
  for (const char c : text) {
    const auto stroke = sim::FindKeyStroke(static_cast<unsigned char>(c));
    if (!stroke) throw std::invalid_argument("no US key types this character");
    if (stroke->shift) desk.Press(VkShift);
    desk.Tap(stroke->vk);
    if (stroke->shift) desk.Release(VkShift);
  }
}

}  // namespace tivolen::test
