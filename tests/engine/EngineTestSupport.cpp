/*
 * Gives each engine test a reset engine whose output and message boxes are captured, plus
 * temporary files to load. The recording output logs an operation before passing it to the text
 * buffer, so a test can check both the steps and the resulting text. TearDown must undo SetUp,
 * because the installed output and handler point into the fixture.
 */
#include "engine/EngineTestSupport.h"
#include "engine/TextHelpers.h"

#include <atomic>
#include <cstdio>
#include <fstream>

#include <unistd.h>

namespace tivolen::test {

std::string Hex(const Text& text) { return UnitNames(text); }

Text T(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

TempFile::TempFile(std::string_view bytes, const std::string& name) {
  static std::atomic<int> counter{0};
  folder_ = std::filesystem::temp_directory_path() /
            ("tivolen-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(folder_);
  file_ = folder_ / name;
  // The stream is a temporary, so the file is closed before the constructor returns; binary mode
  // keeps line endings as given.
  std::ofstream(file_, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFile::~TempFile() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

Text TempFile::Path() const { return T(file_.string()); }

void RecordingOutput::EraseChars(std::int32_t n) {
  actions_.push_back("erase " + std::to_string(n));
  TextBufferOutput::EraseChars(n);
}

void RecordingOutput::EmitText(const Text& t) {
  actions_.push_back("type " + Hex(t));
  TextBufferOutput::EmitText(t);
}

void RecordingOutput::PasteText(const Text& t) {
  actions_.push_back("paste " + std::string(t.begin(), t.end()));
  TextBufferOutput::PasteText(t);
}

std::string RecordingOutput::TakeActions() {
  std::string out;
  for (const auto& action : actions_) out += (out.empty() ? "" : "; ") + action;
  actions_.clear();
  return out;
}

void EngineTest::SetUp() {
  ResetEngineState();
  SetOutput(&window);
  previousHandler_ = SetMessageBoxHandler(
      [this](const Text& text, const Text& caption) { messages.emplace_back(text, caption); });
}

void EngineTest::TearDown() {
  SetOutput(nullptr);
  SetMessageBoxHandler(previousHandler_);
  ResetEngineState();
}

std::string EngineTest::Keys() {
  std::string out;
  for (const auto& rec : SinhalaTable) {
    if (!out.empty()) out += ", ";
    out += std::string(rec.Input.begin(), rec.Input.end());
  }
  return out;
}

void EngineTest::SetTable(const std::vector<std::pair<std::string, Text>>& entries) {
  for (const auto& [key, output] : entries) {
    Text input;
    for (std::size_t i = 0; i < key.size();) {
      const auto lead = static_cast<unsigned char>(key[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
      // The lead byte supplies its low 7, 5 or 4 bits and each following byte adds six: E0 B6 9A
      // gives 0, 0x36, then 0xD9A.
      char32_t unit = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
      for (std::size_t k = 1; k < length; ++k) unit = (unit << 6) | (key[i + k] & 0x3F);
      input += static_cast<char16_t>(unit);
      i += length;
    }
    // Appended in the order given; nothing here sorts the table or updates LetterIndex.
    SinhalaTable.push_back({output, input});
  }
}

}  // namespace tivolen::test
