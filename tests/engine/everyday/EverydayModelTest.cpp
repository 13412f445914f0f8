// The everyday decoder on a fixture model (corpus.txt, built by the same
// script as the shipped model, with the shipped spelling model), and the
// loader refusing damaged model files.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/TextFile.h"
#include "engine/Utf8.h"
#include "engine/everyday/EverydayModel.h"

namespace tivolen::test {
namespace {

namespace fs = std::filesystem;
using everyday::Candidates;
using everyday::LoadModel;

const fs::path FixtureFolder = TIVOLEN_EVERYDAY_FIXTURE;

const everyday::Model& Fixture() {
  static const auto model = LoadModel(T(FixtureFolder.string()));
  return *model;
}

std::string First(std::string_view letters, std::string_view previous = "") {
  const auto list = Candidates(Fixture(), T(letters), Utf8ToText(previous), 7);
  return list.empty() ? "(none)" : TextToUtf8(list.front());
}

struct Spelled {
  const char* letters;
  const char* previous;
  const char* word;
};

class EverydaySpelling : public ::testing::TestWithParam<Spelled> {};

TEST_P(EverydaySpelling, GivesTheWordFirst) {
  const Spelled& c = GetParam();
  EXPECT_EQ(First(c.letters, c.previous), c.word) << c.letters << " after " << c.previous;
}

INSTANTIATE_TEST_SUITE_P(
    Everyday, EverydaySpelling,
    ::testing::Values(
        // long vowels as people type them: one letter
        Spelled{"mama", "", "මම"}, Spelled{"gedara", "මම", "ගෙදර"},
        Spelled{"yanawa", "ගෙදර", "යනවා"}, Spelled{"thaththa", "", "තාත්තා"},
        // w and v both ව; th ත
        Spelled{"yanava", "ගෙදර", "යනවා"}, Spelled{"atha", "මගේ", "අත"},
        // d for ද and for ඩ
        Spelled{"dakinawa", "ඒක", "දකිනවා"}, Spelled{"kadanawa", "කූඩුව", "කඩනවා"},
        // vowels left out
        Spelled{"mta", "", "මට"}, Spelled{"prshnyk", "එක", "ප්‍රශ්නයක්"},
        Spelled{"puluwn", "අහන්න", "පුළුවන්"}, Spelled{"nm", "පුළුවන්", "නම්"},
        Spelled{"gedra", "මම", "ගෙදර"},
        // the word before chooses
        Spelled{"hithanne", "මම", "හිතන්නෙ"}, Spelled{"hithanne", "ඔබ", "හිතන්නේ"},
        Spelled{"eka", "මට", "එක"}, Spelled{"eka", "ඔයා", "ඒක"}, Spelled{"eya", "", "එය"},
        Spelled{"eya", "දන්නවා", "එයා"}, Spelled{"eya", "කිව්වා", "ඇය"},
        // capitals read as small letters
        Spelled{"Mama", "", "මම"},
        // two words written as one; a name the lexicon lacks, letter by letter
        Spelled{"oyaganna", "", "ඔයාගන්න"}, Spelled{"kasun", "", "කසුන්"},
        // the standard spelling of a word chat shortens, not of another word
        Spelled{"oyage", "", "ඔයාගේ"}, Spelled{"giya", "මම", "ගියා"}, Spelled{"giya", "", "ගිය"},
        // the yansaya and the rakaransaya with the joiner
        Spelled{"kriyawa", "", "ක්‍රියාව"},
        Spelled{"wakya", "", "වාක්‍ය"}, Spelled{"awashya", "", "අවශ්‍ය"},
        Spelled{"prashnaya", "", "ප්‍රශ්නය"},
        // the repaya bare, as text writes it, ර්ය included; a reading too
        Spelled{"sampurna", "", "සම්පූර්ණ"}, Spelled{"margaya", "", "මාර්ගය"},
        Spelled{"karya", "", "කාර්ය"}, Spelled{"parwatha", "", "පර්වත"}),
    [](const ::testing::TestParamInfo<Spelled>& param) {
      return std::string(param.param.letters) + "_" + std::to_string(param.index);
    });

TEST(EverydayCandidates, NeverEmptyNeverRepeatedNeverLongerThanAsked) {
  for (const char* letters : {"x", "q", "mama", "prshnyk", "zzzzzzzz", "a", "ng",
                              "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"}) {
    for (const std::size_t limit : {1u, 3u, 9u}) {
      const auto list = Candidates(Fixture(), T(letters), u"", limit);
      ASSERT_FALSE(list.empty()) << letters;
      EXPECT_LE(list.size(), limit) << letters;
      EXPECT_EQ(std::set<Text>(list.begin(), list.end()).size(), list.size()) << letters;
      for (const Text& c : list) EXPECT_FALSE(c.empty()) << letters;
    }
  }
  EXPECT_TRUE(Candidates(Fixture(), u"", u"", 7).empty());
  EXPECT_TRUE(Candidates(Fixture(), u"mama", u"", 0).empty());
}

// What the writer picked earlier in the session: the habit carries to other
// words (a short final ෙ picked for කරන්නෙ shortens the standard හිතන්නේ).
// The picked word itself the everyday style puts first (LearningTest).
TEST(EverydayCandidates, FollowTheWritersPicks) {
  const auto first = [](const WritingContext& context, const char16_t* letters) {
    return Candidates(Fixture(), letters, context, 7).front();
  };
  WritingContext context;
  ASSERT_EQ(first(context, u"hithanne"), u"හිතන්නේ");
  ASSERT_EQ(first(context, u"eka"), u"එක");

  context.Keep(u"කරන්නෙ", u"karanne", {u"කරන්නේ", u"කරන්නෙ", u"karanne"});
  context.EndSentence();
  EXPECT_EQ(first(context, u"hithanne"), u"හිතන්නෙ");
  EXPECT_EQ(first(context, u"eka"), u"එක");

  // The words as they were without anything picked.
  EXPECT_EQ(Candidates(Fixture(), u"hithanne", u"", 7).front(), u"හිතන්නේ");
}

// A spelling the writer may want stays offered, but no two candidates are
// one word with and without the joiner.
TEST(EverydayCandidates, OfferTheSpokenFormButNeverAWordTwiceByTheJoiner) {
  const auto oyage = Candidates(Fixture(), u"oyage", u"", 7);
  EXPECT_NE(std::find(oyage.begin(), oyage.end(), u"ඔයාගෙ"), oyage.end());
  for (const char16_t* letters :
       {u"kriyawa", u"wakya", u"kra", u"prashnayak", u"karya", u"margaya", u"parwatha"}) {
    std::set<Text> bare;
    for (Text c : Candidates(Fixture(), letters, u"", 9)) {
      std::erase(c, u'\u200d');
      EXPECT_TRUE(bare.insert(c).second) << TextToUtf8(c) << " twice for " << TextToUtf8(letters);
    }
  }
}

// The sentence so far, not just the word before, chooses between words.
TEST(EverydayCandidates, ReadTheTwoWordsBefore) {
  const auto first = [](std::vector<Text> sentence) {
    WritingContext context;
    context.sentence = std::move(sentence);
    return TextToUtf8(Candidates(Fixture(), u"eka", context, 7).front());
  };
  EXPECT_EQ(first({u"මම", u"කියපු"}), "ඒක");
  EXPECT_EQ(first({u"අපි", u"කියපු"}), "එක");
}

// Whole words the letters begin: offered once they are worth a key, never a
// reading of the letters themselves, and never in a short word's way.
TEST(EverydayCandidates, CompleteLongWords) {
  const struct {
    const char16_t* letters;
    const char* offered;  // nullptr: no completion at all
  } cases[] = {
      {u"vishva", "විශ්වවිද්‍යාලය"},
      {u"wishwawidya", "විශ්වවිද්‍යාලය"},
      {u"prashn", "ප්‍රශ්නයක්"},
      {u"vis", nullptr},  // too few letters to be worth it
  };
  for (const auto& c : cases) {
    std::vector<Text> completions;
    const auto words = Candidates(Fixture(), c.letters, WritingContext{}, 7, 3, completions);
    if (c.offered == nullptr) {
      EXPECT_TRUE(completions.empty()) << TextToUtf8(c.letters);
      continue;
    }
    EXPECT_NE(std::find(completions.begin(), completions.end(), Utf8ToText(c.offered)),
              completions.end())
        << TextToUtf8(c.letters);
    for (const Text& w : completions)
      EXPECT_EQ(std::find(words.begin(), words.end(), w), words.end()) << "listed twice";
  }
}

TEST(EverydayCandidates, KeepsWhatIsNotALetterAsTyped) {
  const auto list = Candidates(Fixture(), u"ab1c", u"", 7);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NE(list.front().find(u'1'), Text::npos);
  EXPECT_EQ(list.front().find(u'a'), Text::npos);
}

// Model files copied from the fixture into a folder of their own, to damage.
class ModelFolder {
 public:
  ModelFolder() {
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() /
              ("tivolen-everyday-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(folder_);
    for (const char16_t* name : Names)
      fs::copy_file(FixtureFolder / Name(name), folder_ / Name(name));
  }
  ~ModelFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static constexpr const char16_t* Names[] = {everyday::WordsFileName, everyday::DakshinaFileName,
                                              everyday::SpellingFileName};
  static std::string Name(const char16_t* name) { return TextToUtf8(name); }

  std::string Read(const char16_t* name) const {
    std::ifstream in(folder_ / Name(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const char16_t* name, const std::string& bytes) const {
    std::ofstream(folder_ / Name(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  void Remove(const char16_t* name) const { fs::remove(folder_ / Name(name)); }
  // The load's error text; "" when it loaded.
  std::string LoadError() const {
    try {
      LoadModel(T(folder_.string()));
      return "";
    } catch (const FileError& e) {
      return e.what();
    }
  }

 private:
  fs::path folder_;
};

std::string U32(std::uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A words file or spelling file around a body: magic, length, checksum.
std::string WithHeader(const std::string& magic, const std::string& body) {
  std::uint32_t h = 0x811C9DC5u;
  for (const char c : body) h = (h ^ static_cast<unsigned char>(c)) * 0x01000193u;
  return magic + U32(static_cast<std::uint32_t>(body.size())) + U32(h) + body;
}
std::string Words(const std::string& body) { return WithHeader("TVLNWRD1", body); }
std::string Spelling(const std::string& body) { return WithHeader("TVLNSPL1", body); }

// A word of the words file: nothing shared, one unit, count 1.
std::string OneUnitWord(char unit) { return std::string{'\0', '\1', unit, '\x10'}; }

TEST(EverydayModelFiles, TheFixtureLoads) { EXPECT_EQ(ModelFolder().LoadError(), ""); }

TEST(EverydayModelFiles, AMissingFileIsRefusedByName) {
  for (const char16_t* name : ModelFolder::Names) {
    const ModelFolder folder;
    folder.Remove(name);
    EXPECT_EQ(folder.LoadError(), "File not found: " + ModelFolder::Name(name));
  }
}

struct Damage {
  const char16_t* file;
  std::string (*damage)(const std::string& bytes);
  const char* says;
};

const Damage Damages[] = {
    {everyday::WordsFileName, [](const std::string&) { return std::string(); },
     "not an everyday model file of this version"},
    {everyday::WordsFileName, [](const std::string& b) { return b.substr(0, b.size() / 2); },
     "wrong length"},
    {everyday::DakshinaFileName, [](const std::string& b) { return b + "x"; }, "wrong length"},
    {everyday::SpellingFileName,
     [](const std::string& b) {
       std::string d = b;
       d[d.size() / 2] = static_cast<char>(d[d.size() / 2] ^ 0x01);
       return d;
     },
     "wrong checksum"},
    {everyday::WordsFileName, [](const std::string& b) { return "TVLNSPL1" + b.substr(8); },
     "not an everyday model file of this version"},
    // Checksums right, contents wrong.
    {everyday::WordsFileName,
     [](const std::string&) {
       return Words(U32(2) + U32(0) + OneUnitWord(0x1A) + OneUnitWord(0x05));
     },
     "words out of order"},
    {everyday::WordsFileName,
     [](const std::string&) {
       return Words(U32(1) + U32(0) + OneUnitWord(static_cast<char>(0x90)));
     },
     "a word that is not Sinhala"},
    {everyday::WordsFileName,
     [](const std::string&) {
       return Words(U32(1) + U32(1) + OneUnitWord(0x1A) + std::string("\0\5\x10", 3));
     },
     "a word pair of no word"},
    {everyday::DakshinaFileName,
     [](const std::string&) { return Words(U32(0x0FFFFFFF) + U32(0) + OneUnitWord(0x1A)); },
     "too many words"},
    {everyday::DakshinaFileName,
     [](const std::string&) { return Words(U32(1) + U32(0) + OneUnitWord(0x1A) + "\x10"); },
     "triple count cut short"},
    {everyday::WordsFileName,
     [](const std::string&) {
       return Words(U32(1) + U32(0) + OneUnitWord(0x1A) + U32(1) + std::string("\0\0\5\x10", 4));
     },
     "a word triple of no word"},
    {everyday::DakshinaFileName,
     [](const std::string&) {
       return Words(U32(1) + U32(0) + OneUnitWord(0x1A) + U32(0) + "\x10");
     },
     "bytes after the word triples"},
    {everyday::SpellingFileName,
     [](const std::string&) { return Spelling(U32(0) + U32(1) + std::string("\x1A\0\1A\0\0", 6)); },
     "a spelling that is not Latin letters"},
    {everyday::SpellingFileName,
     [](const std::string&) {
       return Spelling(U32(0) + U32(1) + std::string("\xFF\x0F\1a\0\0", 6));
     },
     "a spelling of no symbol"},
    {everyday::SpellingFileName,
     [](const std::string&) {
       return Spelling(U32(1) +
                       "\x05"
                       "ab");
     },
     "settings cut short"},
};

TEST(EverydayModelFiles, ADamagedFileIsRefusedByName) {
  for (const Damage& d : Damages) {
    const ModelFolder folder;
    folder.Write(d.file, d.damage(folder.Read(d.file)));
    EXPECT_EQ(folder.LoadError(),
              std::string("Damaged file (") + d.says + "): " + ModelFolder::Name(d.file));
  }
}

}  // namespace
}  // namespace tivolen::test
