#include "engine/OptionsText.h"

#include <optional>

namespace tivolen {

namespace {

constexpr std::string_view SpellingKey = "spelling";
constexpr std::string_view LearnKey = "learn";
constexpr std::string_view CompleteKey = "complete";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// One line of the file: where it starts and ends (without its LF), and the
// value of its key.
struct Line {
  std::size_t start = 0;
  std::size_t end = 0;
  std::optional<std::string_view> value;
};

// The first line of the key, if any.
std::optional<Line> FindLine(std::string_view bytes, std::string_view key) {
  // A UTF-8 signature (Notepad writes one) belongs to no key.
  std::size_t start = bytes.substr(0, Utf8Bom.size()) == Utf8Bom ? Utf8Bom.size() : 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view text = bytes.substr(start, end - start);
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos && SameLetters(Trimmed(text.substr(0, equals)), key)) {
      return Line{start, end, Trimmed(text.substr(equals + 1))};
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string_view SpellingValue(Spelling spelling) {
  return spelling == Spelling::Everyday ? "everyday" : "exact";
}

// The file's first line of the key set to "Key=value" (added at the end when
// there is none); every other byte stays.
std::string WithValue(std::string_view bytes, std::string_view key, std::string_view value) {
  const std::string entry = std::string(key) + "=" + std::string(value);
  const std::optional<Line> line = FindLine(bytes, key);
  if (line) {
    // The line's CR stays with it, so the file keeps its line ends.
    const bool hasCr = line->end > line->start && bytes[line->end - 1] == '\r';
    return std::string(bytes.substr(0, line->start)) + entry + (hasCr ? "\r" : "") +
           std::string(bytes.substr(line->end));
  }
  std::string out(bytes);
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out + entry + "\r\n";
}

}  // namespace

Spelling SpellingInOptions(std::string_view bytes) {
  const std::optional<Line> line = FindLine(bytes, SpellingKey);
  if (line && SameLetters(*line->value, SpellingValue(Spelling::Everyday))) {
    return Spelling::Everyday;
  }
  return Spelling::Exact;
}

std::string WithSpelling(std::string_view bytes, Spelling spelling) {
  return WithValue(bytes, "Spelling", SpellingValue(spelling));
}

bool LearningInOptions(std::string_view bytes) {
  const std::optional<Line> line = FindLine(bytes, LearnKey);
  return !line || !SameLetters(*line->value, "off");
}

std::string WithLearning(std::string_view bytes, bool on) {
  return WithValue(bytes, "Learn", on ? "on" : "off");
}

bool CompletionInOptions(std::string_view bytes) {
  const std::optional<Line> line = FindLine(bytes, CompleteKey);
  return !line || !SameLetters(*line->value, "off");
}

std::string WithCompletion(std::string_view bytes, bool on) {
  return WithValue(bytes, "Complete", on ? "on" : "off");
}

}  // namespace tivolen
