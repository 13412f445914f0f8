#include "engine/learning/LearnedFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>

#include "engine/Utf8.h"

namespace tivolen {

namespace {

constexpr std::string_view Header = "tivolen-learned";

constexpr const char* HabitNames[HabitCount] = {"FinalAa", "FinalE",   "La",     "Na",
                                                "Joiner",  "Anusvara", "Sannaka"};

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t c = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      c = b & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
        (length == 4 && (c < 0x10000 || c > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

// An entry's fields: at most EntryFieldLimit, and how many there were (one
// more than the limit when there were more).
constexpr std::size_t EntryFieldLimit = 6;
struct EntryFields {
  std::array<std::string_view, EntryFieldLimit> f;
  std::size_t size = 0;
};
EntryFields SplitEntry(std::string_view line) {
  EntryFields out;
  for (;;) {
    if (out.size == EntryFieldLimit) {
      ++out.size;
      return out;
    }
    const auto at = line.find('\t');
    out.f[out.size++] = line.substr(0, at);
    if (at == std::string_view::npos) return out;
    line.remove_prefix(at + 1);
  }
}

std::vector<std::string_view> Split(std::string_view line, char by) {
  std::vector<std::string_view> out;
  for (;;) {
    const auto at = line.find(by);
    out.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return out;
    line.remove_prefix(at + 1);
  }
}

template <typename Number>
bool Parse(std::string_view field, Number& out) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  return error == std::errc() && end == field.data() + field.size();
}

// Neither letters nor words hold Tabs or line ends; letters are a-z.
bool GoodLetters(std::string_view letters) {
  if (letters.empty() || letters.size() > WriterMemory::MaxLetters) return false;
  return std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Number(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The file's lines, a CR before the LF dropped.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines = Split(bytes, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string_view& line : lines)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return lines;
}

}  // namespace

std::string LearnedText(const WriterMemory::State& state) {
  std::string out = std::string(Header) + "\t" + std::to_string(LearnedFileVersion) + "\n";
  out += "clock\t" + std::to_string(state.clock) + "\n";
  for (std::size_t h = 0; h < HabitCount; ++h) {
    const auto habit = static_cast<Habit>(h);
    if (state.habits.Marked(habit) + state.habits.Plain(habit) <= 0) continue;
    out += std::string("habit\t") + HabitNames[h] + "\t" + Number(state.habits.Marked(habit)) +
           "\t" + Number(state.habits.Plain(habit)) + "\n";
  }
  struct Line {
    std::uint32_t count;
    std::uint32_t last;
    std::string text;
  };
  std::vector<Line> lines;
  lines.reserve(state.Entries());
  const auto pickText = [](const Text& letters, const WriterMemory::Pick& p) {
    return TextToUtf8(letters) + "\t" + TextToUtf8(p.word) + "\t" + std::to_string(p.count) + "\t" +
           std::to_string(p.last) + "\n";
  };
  for (const auto& [letters, p] : state.picks)
    lines.push_back({p.count, p.last, "pick\t" + pickText(letters, p)});
  for (const auto& [key, p] : state.after)
    lines.push_back(
        {p.count, p.last, "after\t" + TextToUtf8(key.first) + "\t" + pickText(key.second, p)});
  for (const auto& [word, w] : state.words)
    lines.push_back({w.chosen, w.last,
                     "word\t" + TextToUtf8(word) + "\t" + std::to_string(w.chosen) + "\t" +
                         std::to_string(w.last) + "\n"});
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.count, a.last) > std::tie(b.count, b.last);
  });
  for (const Line& line : lines) {
    if (out.size() + line.text.size() > MaxLearnedFileBytes) break;
    out += line.text;
  }
  return out;
}

LearnedRead ReadLearnedText(std::string_view bytes) {
  LearnedRead read;
  if (bytes.size() > MaxLearnedFileBytes) return read;
  // A byte-order mark, as an editor may add one.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::vector<std::string_view> lines = Lines(bytes);
  // Nothing in it: nothing learned, and nothing to keep aside.
  if (lines.empty()) {
    read.status = LearnedRead::Status::Read;
    return read;
  }
  const std::vector<std::string_view> head = Split(lines.front(), '\t');
  int version = 0;
  if (head.size() != 2 || head[0] != Header || !Parse(head[1], version) || version < 1) return read;
  if (version > LearnedFileVersion) {
    read.status = LearnedRead::Status::Newer;
    return read;
  }
  read.status = LearnedRead::Status::Read;
  WriterMemory::State& state = read.state;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // A line that is not UTF-8 goes alone; the lines around it are read.
    if (!ValidUtf8(lines[i])) {
      ++read.skipped;
      continue;
    }
    const EntryFields entry = SplitEntry(lines[i]);
    const auto& f = entry.f;
    const std::size_t fields = entry.size;
    bool good = false;
    if (f[0] == "clock" && fields == 2) {
      good = Parse(f[1], state.clock);
    } else if (f[0] == "habit" && fields == 4) {
      const auto name = std::find(std::begin(HabitNames), std::end(HabitNames), f[1]);
      float marked = 0;
      float plain = 0;
      good = name != std::end(HabitNames) && Parse(f[2], marked) && Parse(f[3], plain) &&
             marked >= 0 && plain >= 0 && marked < 1e6f && plain < 1e6f;
      if (good) state.habits.Set(static_cast<Habit>(name - std::begin(HabitNames)), marked, plain);
    } else if ((f[0] == "pick" && fields == 5) || (f[0] == "after" && fields == 6)) {
      // An after entry is a pick entry with the word before in front.
      const std::size_t at = f[0] == "after" ? 2 : 1;
      const Text before = at == 2 ? Utf8ToText(f[1]) : Text();
      WriterMemory::Pick pick;
      pick.word = Utf8ToText(f[at + 1]);
      good = GoodLetters(f[at]) && !pick.word.empty() &&
             pick.word.size() <= WriterMemory::MaxWordUnits && Parse(f[at + 2], pick.count) &&
             Parse(f[at + 3], pick.last) && pick.count > 0 && (at == 1 || IsSinhalaWord(before));
      if (good && at == 1) state.picks[Utf8ToText(f[1])] = std::move(pick);
      if (good && at == 2) state.after[{before, Utf8ToText(f[2])}] = std::move(pick);
    } else if (f[0] == "word" && fields == 4) {
      WriterMemory::Word word;
      const Text text = Utf8ToText(f[1]);
      good = IsSinhalaWord(text) && Parse(f[2], word.chosen) && Parse(f[3], word.last) &&
             word.chosen > 0;
      if (good) state.words[text] = word;
    }
    if (!good) ++read.skipped;
  }
  // A clock behind its entries would make new entries look old.
  for (const auto& [letters, p] : state.picks) state.clock = std::max(state.clock, p.last);
  for (const auto& [key, p] : state.after) state.clock = std::max(state.clock, p.last);
  for (const auto& [word, w] : state.words) state.clock = std::max(state.clock, w.last);
  return read;
}

WordList ReadWordList(std::string_view bytes) {
  WordList list;
  if (bytes.size() > MaxWordListBytes) bytes = bytes.substr(0, MaxWordListBytes);
  // A byte-order mark, as Notepad may write one.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  for (std::string_view line : Lines(bytes)) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    const Text word = Utf8ToText(line);
    if (!ValidUtf8(line) || !IsSinhalaWord(word)) {
      ++list.skipped;
      continue;
    }
    if (std::find(list.words.begin(), list.words.end(), word) == list.words.end())
      list.words.push_back(word);
  }
  return list;
}

}  // namespace tivolen
