#include "settings/Options.h"

#include <optional>

#include "platform/Os.h"
#include "settings/Settings.h"

namespace tivolen {

namespace {

constexpr std::string_view SpellingKey = "spelling";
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
// value of a Spelling line.
struct Line {
  std::size_t start = 0;
  std::size_t end = 0;
  std::optional<std::string_view> spelling;
};

// The first Spelling line, if any.
std::optional<Line> FindSpellingLine(std::string_view bytes) {
  // A UTF-8 signature (Notepad writes one) belongs to no key.
  std::size_t start = bytes.substr(0, Utf8Bom.size()) == Utf8Bom ? Utf8Bom.size() : 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view text = bytes.substr(start, end - start);
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos &&
        SameLetters(Trimmed(text.substr(0, equals)), SpellingKey)) {
      return Line{start, end, Trimmed(text.substr(equals + 1))};
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string_view SpellingValue(Spelling spelling) {
  return spelling == Spelling::Everyday ? "everyday" : "exact";
}

Text FolderOf(const Text& path) { return path.substr(0, path.rfind(u'\\')); }

}  // namespace

Text OptionsPath() {
  const Text settings = SettingsPath();
  return FolderOf(settings) + u"\\options.ini";
}

Spelling SpellingInOptions(std::string_view bytes) {
  const std::optional<Line> line = FindSpellingLine(bytes);
  if (line && SameLetters(*line->spelling, SpellingValue(Spelling::Everyday))) {
    return Spelling::Everyday;
  }
  return Spelling::Exact;
}

std::string WithSpelling(std::string_view bytes, Spelling spelling) {
  const std::string entry = "Spelling=" + std::string(SpellingValue(spelling));
  const std::optional<Line> line = FindSpellingLine(bytes);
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

Spelling LoadSpelling() {
  try {
    Os& os = TheOs();
    const Text path = OptionsPath();
    if (!os.FileExists(path)) return Spelling::Exact;
    const std::vector<std::uint8_t> bytes = os.ReadFileBytes(path, MaxOptionsFileSize + 1);
    if (bytes.size() > MaxOptionsFileSize) return Spelling::Exact;
    return SpellingInOptions(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (...) {
    return Spelling::Exact;
  }
}

bool SaveSpelling(Spelling spelling) {
  try {
    Os& os = TheOs();
    const Text path = OptionsPath();
    std::string old;
    if (os.FileExists(path)) {
      // Read again now: the user may have edited the file since start-up.
      const std::vector<std::uint8_t> bytes = os.ReadFileBytes(path, MaxOptionsFileSize + 1);
      if (bytes.size() > MaxOptionsFileSize) return false;
      old.assign(bytes.begin(), bytes.end());
    } else {
      os.CreateFolder(FolderOf(path));
    }
    const std::string out = WithSpelling(old, spelling);
    if (out == old) return true;
    os.WriteFileReplacing(path, std::vector<std::uint8_t>(out.begin(), out.end()));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tivolen
