#include "input/output/ClusterApps.h"

#include <optional>
#include <vector>

namespace tivolen {

namespace {

struct Entry {
  bool byProcess = true;  // else by window class
  Text name;
};

// Applications known to erase a cluster per Backspace: Microsoft Teams,
// classic and new.
std::vector<Entry> BuiltIn() { return {{true, u"Teams.exe"}, {true, u"ms-teams.exe"}}; }

std::vector<Entry> entries = BuiltIn();
WindowHandle lastWindow = 0;
bool lastAnswer = false;

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 0x20 : unit; }

// Window classes and file names compare without regard to case.
bool SameName(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

Text Trimmed(const Text& text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && (text[start] == u' ' || text[start] == u'\t')) ++start;
  while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  return text.substr(start, end - start);
}

// "process NAME" or "class NAME"; # starts a comment line.
std::optional<std::vector<Entry>> Parse(const std::vector<std::uint8_t>& bytes) {
  std::vector<Entry> parsed;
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
      if (line.size() > ClusterAppsMaxNameLength + 16) return std::nullopt;
      continue;
    }
    const Text text = Trimmed(line);
    line.clear();
    if (text.empty() || text[0] == u'#') continue;
    const std::size_t space = text.find_first_of(u" \t");
    if (space == Text::npos) return std::nullopt;
    const Text kind = text.substr(0, space);
    const Text name = Trimmed(text.substr(space));
    if (name.empty() || name.size() > ClusterAppsMaxNameLength) return std::nullopt;
    if (kind == u"process") {
      parsed.push_back({true, name});
    } else if (kind == u"class") {
      parsed.push_back({false, name});
    } else {
      return std::nullopt;
    }
    if (parsed.size() > ClusterAppsMaxEntries) return std::nullopt;
  }
  return parsed;
}

}  // namespace

bool LoadClusterApps(const Text& path) {
  UseBuiltInClusterApps();
  std::vector<std::uint8_t> bytes;
  try {
    bytes = TheOs().ReadFileBytes(path, ClusterAppsMaxBytes + 1);
  } catch (const OsError&) {
    return false;
  }
  if (bytes.size() > ClusterAppsMaxBytes) return false;
  std::optional<std::vector<Entry>> parsed = Parse(bytes);
  if (!parsed) return false;
  entries = std::move(*parsed);
  return true;
}

void UseBuiltInClusterApps() {
  entries = BuiltIn();
  lastWindow = 0;
  lastAnswer = false;
}

bool ErasesClusters(WindowHandle window) {
  if (window == 0) return false;
  if (window == lastWindow) return lastAnswer;
  Os& os = TheOs();
  const Text process = os.WindowProcessName(window);
  const Text windowClass = os.WindowClassName(window);
  bool answer = false;
  for (const Entry& entry : entries) {
    if (SameName(entry.name, entry.byProcess ? process : windowClass)) answer = true;
  }
  lastWindow = window;
  lastAnswer = answer;
  return answer;
}

}  // namespace tivolen
