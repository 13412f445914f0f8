// Shared pieces of the engine tests: a clean engine per test, files written
// on the fly, and outputs that show code points when a comparison fails.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Global.h"
#include "engine/MessageBox.h"
#include "engine/Output.h"
#include "engine/TextBufferOutput.h"

namespace tivolen::test {

// "U+0D9A U+0DCA": how expected and actual texts are compared, so a mismatch
// names the units.
std::string Hex(const Text& text);
// Plain ASCII to UTF-16, for keys and file names.
Text T(std::string_view ascii);

// A file in a fresh temporary folder, removed again with the object.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes, const std::string& name = "code.txt");
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  Text Path() const;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

// A window stand-in that also writes down every operation, in the words of
// the worked examples: "erase 2", "type U+0D9B", "paste :p".
class RecordingOutput : public TextBufferOutput {
 public:
  void EraseChars(std::int32_t n) override;
  void EmitText(const Text& t) override;
  void PasteText(const Text& t) override;
  // The operations since the last call, joined by "; ".
  std::string TakeActions();

 private:
  std::vector<std::string> actions_;
};

// Every test starts from a process-start engine, with the recording output
// installed and message boxes collected.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The keys of SinhalaTable in order, joined by ", ".
  static std::string Keys();
  // Appends entries given as key/output pairs; keys are UTF-8 (BMP only).
  static void SetTable(const std::vector<std::pair<std::string, Text>>& entries);

  RecordingOutput window;
  std::vector<std::pair<Text, Text>> messages;  // text, caption

 private:
  MessageBoxHandler previousHandler_;
};

}  // namespace tivolen::test
