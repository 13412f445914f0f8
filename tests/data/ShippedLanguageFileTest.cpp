// The typing chart of the shipped code.txt: committed up to date, and with
// keys for every letter, sign and joined form of the script in modern use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "data/LanguageTestSupport.h"

namespace tivolen::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Chart() {
  // A folder of its own, so that no smileys.txt changes what how finds; one per
  // process, since ctest runs the chart tests side by side.
  const auto folder =
      std::filesystem::temp_directory_path() / ("tivolen-chart-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const CliRun run = RunCli(folder, "chart -l '" TIVOLEN_SHIPPED_DATA_DIR "/code.txt'");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

TEST(ShippedLanguageFileTest, CommittedChartIsUpToDate) {
  EXPECT_TRUE(Chart() == ReadFile(TIVOLEN_DOCS_DIR "/typing-chart.html"))
      << "regenerate it: tivolen-cli chart -l data/code.txt > docs/typing-chart.html";
}

TEST(ShippedLanguageFileTest, ChartHasKeysForEveryLetter) {
  const std::string chart = Chart();
  const char* const forms[] = {
      // independent vowels
      "අ",
      "ආ",
      "ඇ",
      "ඈ",
      "ඉ",
      "ඊ",
      "උ",
      "ඌ",
      "ඍ",
      "ඎ",
      "ඏ",
      "ඐ",
      "එ",
      "ඒ",
      "ඓ",
      "ඔ",
      "ඕ",
      "ඖ",
      // consonants with the hal kirima
      "ක්",
      "ඛ්",
      "ග්",
      "ඝ්",
      "ඞ්",
      "ඟ්",
      "ච්",
      "ඡ්",
      "ජ්",
      "ඣ්",
      "ඤ්",
      "ඥ්",
      "ඦ්",
      "ට්",
      "ඨ්",
      "ඩ්",
      "ඪ්",
      "ණ්",
      "ඬ්",
      "ත්",
      "ථ්",
      "ද්",
      "ධ්",
      "න්",
      "ඳ්",
      "ප්",
      "ඵ්",
      "බ්",
      "භ්",
      "ම්",
      "ඹ්",
      "ය්",
      "ර්",
      "ල්",
      "ව්",
      "ශ්",
      "ෂ්",
      "ස්",
      "හ්",
      "ළ්",
      "ෆ්",
      // signs
      "ං",
      "ඃ",
      "්",
      "෴",
      // every vowel sign, on ka
      "කා",
      "කැ",
      "කෑ",
      "කි",
      "කී",
      "කු",
      "කූ",
      "කෘ",
      "කෲ",
      "කෟ",
      "කෳ",
      "කෙ",
      "කේ",
      "කෛ",
      "කො",
      "කෝ",
      "කෞ",
      // yansaya, rakaransaya, repaya, shrii, the ksha ligature
      "ක්‍ය",
      "ක්‍ර",
      "ර්‍",
      "ශ්‍රී",
      "ක්‍ෂ",
  };
  for (const char* form : forms) {
    const std::string box = std::string("lang=\"si\">") + form + "</span></span><kbd";
    EXPECT_NE(chart.find(box), std::string::npos) << form << " has no box with keys";
  }
  EXPECT_EQ(chart.find("cannot be typed"), std::string::npos);
}

}  // namespace
}  // namespace tivolen::test
