#include "input/output/AppList.h"

#include "platform/Os.h"

namespace tivolen {

namespace {

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 0x20 : unit; }

Text Trimmed(const Text& text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && (text[start] == u' ' || text[start] == u'\t')) ++start;
  while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  return text.substr(start, end - start);
}

std::optional<AppListEntry::By> KindOf(const Text& word, bool focusLines) {
  if (word == u"process") return AppListEntry::By::Process;
  if (word == u"class") return AppListEntry::By::Class;
  if (word == u"focus" && focusLines) return AppListEntry::By::Focus;
  return std::nullopt;
}

// "KIND NAME" lines; # starts a comment line.
std::optional<AppList> Parse(const std::vector<std::uint8_t>& bytes, bool focusLines) {
  AppList parsed;
  std::size_t start = 0;
  // A UTF-8 byte-order mark, as editors write it, is no part of the list.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
  Text line;
  for (std::size_t i = start; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size() || bytes[i] == '\n';
    if (!end) {
      const std::uint8_t byte = bytes[i];
      if (byte == '\r') continue;
      // Names are plain ASCII; anything else means the file is not the list.
      if (byte != '\t' && (byte < 0x20 || byte > 0x7E)) return std::nullopt;
      line.push_back(static_cast<char16_t>(byte));
      if (line.size() > AppListMaxNameLength + 16) return std::nullopt;
      continue;
    }
    const Text text = Trimmed(line);
    line.clear();
    if (text.empty() || text[0] == u'#') continue;
    const std::size_t space = text.find_first_of(u" \t");
    if (space == Text::npos) return std::nullopt;
    const std::optional<AppListEntry::By> by = KindOf(text.substr(0, space), focusLines);
    const Text name = Trimmed(text.substr(space));
    if (!by || name.empty() || name.size() > AppListMaxNameLength) return std::nullopt;
    parsed.push_back({*by, name});
    if (parsed.size() > AppListMaxEntries) return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::optional<AppList> ReadAppList(const Text& path, bool focusLines) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = TheOs().ReadFileBytes(path, AppListMaxBytes + 1);
  } catch (const OsError&) {
    return std::nullopt;
  }
  if (bytes.size() > AppListMaxBytes) return std::nullopt;
  return Parse(bytes, focusLines);
}

bool SameName(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool ListNames(const AppList& list, const AppFacts& facts) {
  for (const AppListEntry& entry : list) {
    const Text& name = entry.by == AppListEntry::By::Process ? facts.process
                       : entry.by == AppListEntry::By::Class ? facts.windowClass
                                                             : facts.focusClass;
    if (SameName(entry.name, name)) return true;
  }
  return false;
}

}  // namespace tivolen
