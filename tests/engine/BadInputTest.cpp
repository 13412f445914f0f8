// Any bytes as a language or smiley file: the load ends normally, or refuses
// the file with an error that names a line, and leaves a table that is sorted
// and indexed consistently.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/LanguageFile.h"
#include "engine/MappingTable.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/TextFile.h"
#include "engine/Transliterate.h"

namespace tivolen::test {
namespace {

class BadInputTest : public EngineTest {
 protected:
  // Loads both files, types a little, and checks what any load guarantees.
  void LoadAndUse(const std::string& languageFile, const std::string& smileyFile) {
    const TempFile language(languageFile);
    const TempFile smileys(smileyFile, "smileys.txt");
    try {
      LoadLanguageFile(language.Path());
    } catch (const FileError& error) {
      ASSERT_EQ(std::string(error.what()).rfind("Line ", 0), 0u) << error.what();
      ASSERT_TRUE(SinhalaTable.empty());
    }
    try {
      LoadSmileysFrom(smileys.Path());
    } catch (const FileError& error) {
      ASSERT_EQ(std::string(error.what()).rfind("Line ", 0), 0u) << error.what();
      ASSERT_TRUE(SymbolTable.empty());
    }

    for (std::size_t i = 1; i < SinhalaTable.size(); ++i) {
      ASSERT_FALSE(SinhalaTable[i].Input.empty());
      ASSERT_LE(SinhalaTable[i - 1].Input[0], SinhalaTable[i].Input[0]) << "position " << i;
    }
    for (int slot = 0; slot < 52; ++slot) {
      const char16_t letter = static_cast<char16_t>(slot < 26 ? u'A' + slot : u'a' + slot - 26);
      const auto first = static_cast<std::size_t>(LetterIndex[slot]);
      const bool hasGroup = first < SinhalaTable.size() && SinhalaTable[first].Input[0] == letter;
      ASSERT_TRUE(hasGroup || first == 0) << "slot " << slot;
      if (hasGroup && first > 0) {
        ASSERT_LT(SinhalaTable[first - 1].Input[0], letter);
      }
    }
    ASSERT_LE(MaxSymbolLength, 255);
    for (const char16_t letter : Text(u"kaKhxzZ")) {
      InputBuffer += letter;
      SymbolBuffer += letter;
      ApplyEdit(TransliterateStep());
      CheckSymbols();
      BuildSuggestions(InputBuffer);
    }
  }
};

std::string RandomBytes(std::mt19937& random, std::size_t size) {
  std::string bytes(size, '\0');
  for (auto& b : bytes) b = static_cast<char>(random());
  return bytes;
}

TEST_F(BadInputTest, OneMegabyteOfRandomBytes) {
  std::mt19937 random(1);
  LoadAndUse(RandomBytes(random, 1 << 20), RandomBytes(random, 1 << 20));
}

TEST_F(BadInputTest, OneMegabyteLineIsRefused) {
  std::string line = "k, ";
  while (line.size() < (1u << 20)) line += "3482 ";
  const std::string bytes = line + "\nka,\x1A" + line + "\n";
  LoadAndUse(bytes, std::string(1 << 20, ':'));
  EXPECT_TRUE(SinhalaTable.empty());
  EXPECT_TRUE(SymbolTable.empty());  // the only smiley line is far too long
}

TEST_F(BadInputTest, LargeTableOfDistinctKeys) {
  std::string file;
  for (int i = 0; i < 60000; ++i) {
    file += "k" + std::to_string(i) + ", " + std::to_string(3456 + i % 64) + "\n";
  }
  LoadAndUse(file, ":k1\n");
  EXPECT_EQ(SinhalaTable.size(), 60000u);
  EXPECT_TRUE(messages.empty());
}

// Lines made of the format's own pieces in random order: markers, suffix
// lines, commas, quotes, numbers out of range, NUL and Ctrl+Z bytes.
TEST_F(BadInputTest, RandomLinesOfFormatPieces) {
  const std::string pieces[] = {"<end>",       ",",     "ex", "k",    "a",    "K",
                                "#",           " ",     "\t", "\"",   "3482", "-1",
                                "99999999999", "$FFFF", "0x", "\x1A", "\r",   std::string(1, '\0'),
                                "\xFF",        "aa",    "zz"};
  std::mt19937 random(2);
  for (int round = 0; round < 200; ++round) {
    std::string file;
    for (int line = 0; line < 40; ++line) {
      const int count = static_cast<int>(random() % 6);
      for (int i = 0; i < count; ++i) file += pieces[random() % std::size(pieces)];
      file += random() % 2 ? "\n" : "\r\n";
    }
    SCOPED_TRACE("round " + std::to_string(round));
    LoadAndUse(file, file);
    if (HasFatalFailure()) return;
    ResetEngineState();
  }
}

}  // namespace
}  // namespace tivolen::test
