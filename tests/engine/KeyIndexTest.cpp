// The indexed lookups against the plain scans they replace: over many random
// tables (keys from a small alphabet, so prefixes collide and keys repeat)
// and random typing, every action, buffer, emitted length, completion list
// and erase count must be the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/KeyIndex.h"
#include "engine/LanguageFile.h"
#include "engine/MappingTable.h"
#include "engine/Output.h"
#include "engine/SmileyGuard.h"
#include "engine/Suggestions.h"
#include "engine/Transliterate.h"

namespace tivolen::test {
namespace {

using View = std::u16string_view;

// ---- The plain scans: every entry from the start position to the table's end.

void ScanStep() {
  if (InputBuffer.empty()) return;
  const View buffer(InputBuffer);
  std::ptrdiff_t exact = -1;
  bool longerKey = false;
  bool suffixKey = false;
  for (auto p = static_cast<std::size_t>(FirstIndex(InputBuffer)); p < SinhalaTable.size(); ++p) {
    const View key(SinhalaTable[p].Input);
    if (key.size() > buffer.size())
      longerKey = longerKey || key.substr(0, buffer.size()) == buffer;
    else if (key == buffer)
      exact = static_cast<std::ptrdiff_t>(p);
    else
      suffixKey = suffixKey || buffer.substr(buffer.size() - key.size()) == key;
  }
  if (exact >= 0) {
    const Text& output = SinhalaTable[static_cast<std::size_t>(exact)].Output;
    ApplyEdit({EmittedLength, output});
    EmittedLength = static_cast<std::int32_t>(output.size());
    return;
  }
  if (longerKey && !suffixKey) return;
  EmittedLength = 0;
  InputBuffer.erase(0, InputBuffer.size() - 1);
  exact = -1;
  for (auto p = static_cast<std::size_t>(FirstIndex(InputBuffer)); p < SinhalaTable.size(); ++p)
    if (SinhalaTable[p].Input == InputBuffer) exact = static_cast<std::ptrdiff_t>(p);
  if (exact >= 0) {
    const Text& output = SinhalaTable[static_cast<std::size_t>(exact)].Output;
    EmittedLength = static_cast<std::int32_t>(output.size());
    ApplyEdit({0, output});
  }
}

Text ScanSuggestions(const Text& text) {
  Text result = u"|";
  int count = 0;
  for (auto p = static_cast<std::size_t>(FirstIndex(text)); p < SinhalaTable.size(); ++p) {
    const TSinhalaRec& rec = SinhalaTable[p];
    if (rec.Input.size() <= text.size() || rec.Input.compare(0, text.size(), text) != 0) continue;
    result += rec.Output + u" - " + rec.Input + u" | ";
    if (++count > 10) break;
  }
  return result;
}

std::int32_t ScanEstimate(const Text& text) {
  std::int32_t sum = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const TSinhalaRec* best = nullptr;
    for (const TSinhalaRec& rec : SinhalaTable) {
      if (rec.Input.empty() || text.compare(pos, rec.Input.size(), rec.Input) != 0) continue;
      if (best == nullptr || rec.Input.size() > best->Input.size()) best = &rec;
    }
    sum += best ? static_cast<std::int32_t>(best->Output.size()) : 0;
    pos += best ? best->Input.size() : 1;
  }
  return sum + 1;
}

// ---- Random tables and texts.

// Upper and lower case, a letter no key may begin with, a digit and a unit
// above 127: all take different paths through FirstIndex and the sort.
constexpr char16_t Alphabet[] = {u'a', u'b', u'k', u'K', u'z', u'1', u'\u0D9A'};

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
  char16_t Unit() { return Alphabet[Below(std::size(Alphabet))]; }
  Text Word(std::size_t maxLength) {
    Text word(Below(maxLength + 1), u'a');
    for (auto& unit : word) unit = Unit();
    return word;
  }

 private:
  std::mt19937 engine_;
};

// Keys of 1 to 4 units; a table filled by hand may also hold an empty key,
// which the scans count as a suffix of every buffer.
void FillRandomTable(Random& random, bool allowEmptyKeys) {
  const std::size_t size = random.Below(41);
  for (std::size_t i = 0; i < size; ++i) {
    Text key;
    // One key in four repeats an earlier one.
    if (i > 0 && random.Below(4) == 0)
      key = SinhalaTable[random.Below(i)].Input;
    else if (!allowEmptyKeys || random.Below(20) != 0)
      key = random.Word(3) + random.Unit();
    Text output(random.Below(4), u'x');
    for (auto& unit : output) unit = static_cast<char16_t>(u'\u0D80' + random.Below(64));
    SinhalaTable.push_back({output, key});
  }
}

// How the table and LetterIndex stand when typing starts.
enum class TableState { Loaded, LoadFailed, ArbitraryIndex };

class KeyIndexTest : public EngineTest {
 protected:
  // One letter through the scan and through the engine, from the same state.
  void CompareStep(char16_t letter) {
    InputBuffer += letter;
    const Text bufferBefore = InputBuffer;
    const std::int32_t emittedBefore = EmittedLength;
    RecordingOutput scanWindow;
    SetOutput(&scanWindow);
    ScanStep();
    const Text scanBuffer = InputBuffer;
    const std::int32_t scanEmitted = EmittedLength;
    SetOutput(&window);
    InputBuffer = bufferBefore;
    EmittedLength = emittedBefore;
    ApplyEdit(TransliterateStep());
    ASSERT_EQ(window.TakeActions(), scanWindow.TakeActions()) << "buffer " << Hex(bufferBefore);
    ASSERT_EQ(Hex(InputBuffer), Hex(scanBuffer));
    ASSERT_EQ(EmittedLength, scanEmitted);
    ASSERT_EQ(Hex(BuildSuggestions(InputBuffer)), Hex(ScanSuggestions(InputBuffer)));
  }
};

TEST_F(KeyIndexTest, GivesTheSameResultsAsTheScanOnRandomTables) {
  Random random(2026);
  for (int round = 0; round < 600; ++round) {
    const auto state = static_cast<TableState>(round % 3);
    SCOPED_TRACE("round " + std::to_string(round) + ", table state " + std::to_string(round % 3));
    ResetEngineState();
    FillRandomTable(random, state != TableState::Loaded);
    if (state == TableState::Loaded) {
      SortTable();
      BuildLetterIndex();
    } else if (state == TableState::ArbitraryIndex) {
      // Start positions anywhere, past the table's end and negative included.
      for (auto& slot : LetterIndex)
        slot = static_cast<std::int32_t>(random.Below(SinhalaTable.size() + 3)) - 1;
    }
    SCOPED_TRACE("keys " + Keys());

    for (int letter = 0; letter < 60; ++letter) {
      if (random.Below(10) == 0) {  // Space
        InputBuffer.clear();
        EmittedLength = 0;
      } else if (random.Below(20) == 0) {  // a smiley fired
        EmittedLength = 0;
      }
      CompareStep(random.Unit());
      if (HasFatalFailure()) return;
    }
    for (int text = 0; text < 20; ++text) {
      const Text word = random.Word(5);
      ASSERT_EQ(Hex(BuildSuggestions(word)), Hex(ScanSuggestions(word))) << Hex(word);
      ASSERT_EQ(EstimateOutputLength(word), ScanEstimate(word)) << Hex(word);
    }
  }
}

TEST_F(KeyIndexTest, FollowsEachNewTable) {
  // Same size each time, so only a rebuild can tell the tables apart.
  const char* files[] = {"k, 3482\n", "k, 3483\n", "ka, 3484\n"};
  const char* typed[] = {"type U+0D9A", "type U+0D9B", ""};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    ResetEngineState();
    const TempFile file(files[i]);
    LoadLanguageFile(file.Path());
    InputBuffer = u"k";
    ApplyEdit(TransliterateStep());
    EXPECT_EQ(window.TakeActions(), typed[i]) << files[i];
  }

  // A table changed by hand is indexed again before it is searched.
  SetTable({{"k", u"\u0D9C"}});
  InputBuffer = u"k";
  ApplyEdit(TransliterateStep());
  EXPECT_EQ(window.TakeActions(), "type U+0D9C");
}

}  // namespace
}  // namespace tivolen::test
