#include "engine/styles/SpellingHabits.h"

namespace tivolen {

namespace {

constexpr char16_t SignAa = 0x0DCF;  // ා
constexpr char16_t SignE = 0x0DD9;   // ෙ
constexpr char16_t SignEe = 0x0DDA;  // ේ
constexpr char16_t SignO = 0x0DDC;   // ො
constexpr char16_t SignOo = 0x0DDD;  // ෝ
constexpr char16_t Lla = 0x0DC5;     // ළ
constexpr char16_t La = 0x0DBD;      // ල
constexpr char16_t Nna = 0x0DAB;     // ණ
constexpr char16_t Na = 0x0DB1;      // න
constexpr char16_t Virama = 0x0DCA;
constexpr char16_t Ra = 0x0DBB;
constexpr char16_t Ya = 0x0DBA;
constexpr char16_t Joiner = 0x200D;
constexpr char16_t Anusvara = 0x0D82;  // ං

// The half-nasal letters and the plain letters people write for them.
constexpr char16_t HalfNasal[][2] = {
    {0x0DB3, 0x0DAF},  // ඳ ද
    {0x0D9F, 0x0D9C},  // ඟ ග
    {0x0DAC, 0x0DA9},  // ඬ ඩ
    {0x0DB9, 0x0DB6},  // ඹ බ
};

// An older pick counts this much less with every newer one, so that a new
// writer's habits take over within a few picks.
constexpr float Decay = 0.9f;
// Knowing nothing is worth this many picks each way: one pick is a lean,
// not a rule.
constexpr float Prior = 1.0f;

bool IsConsonant(char16_t c) { return c >= 0x0D9A && c <= 0x0DC6; }

bool Contains(std::u16string_view word, char16_t c) {
  return word.find(c) != std::u16string_view::npos;
}

// The plain letter for a half-nasal one, or 0.
char16_t PlainOfHalfNasal(char16_t c) {
  for (const auto& pair : HalfNasal)
    if (pair[0] == c) return pair[1];
  return 0;
}

bool IsPlainOfHalfNasal(char16_t c) {
  for (const auto& pair : HalfNasal)
    if (pair[1] == c) return true;
  return false;
}

Text Replaced(std::u16string_view word, char16_t from, char16_t to) {
  Text out(word);
  for (char16_t& c : out)
    if (c == from) c = to;
  return out;
}

}  // namespace

int HabitSide(Habit habit, std::u16string_view word) {
  if (word.empty()) return 0;
  const char16_t last = word.back();
  switch (habit) {
    case Habit::FinalAa:
      return last == SignAa ? 1 : IsConsonant(last) ? -1 : 0;
    case Habit::FinalE:
      return last == SignEe || last == SignOo ? 1 : last == SignE || last == SignO ? -1 : 0;
    case Habit::La:
      return Contains(word, Lla) ? 1 : Contains(word, La) ? -1 : 0;
    case Habit::Na:
      return Contains(word, Nna) ? 1 : Contains(word, Na) ? -1 : 0;
    case Habit::Joiner:
      if (Contains(word, Joiner)) return 1;
      for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if (word[i] == Virama && (word[i + 1] == Ra || word[i + 1] == Ya)) return -1;
      return 0;
    case Habit::Anusvara:
      if (Contains(word, Anusvara)) return 1;
      for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if (word[i] == Na && word[i + 1] == Virama) return -1;
      return 0;
    case Habit::Sannaka: {
      bool plain = false;
      for (const char16_t c : word) {
        if (PlainOfHalfNasal(c) != 0) return 1;
        plain = plain || IsPlainOfHalfNasal(c);
      }
      return plain ? -1 : 0;
    }
  }
  return 0;
}

Text HabitKey(Habit habit, std::u16string_view word) {
  switch (habit) {
    case Habit::FinalAa:
      if (!word.empty() && word.back() == SignAa) word.remove_suffix(1);
      return Text(word);
    case Habit::FinalE: {
      Text out(word);
      if (!out.empty() && out.back() == SignEe) out.back() = SignE;
      if (!out.empty() && out.back() == SignOo) out.back() = SignO;
      return out;
    }
    case Habit::La:
      return Replaced(word, Lla, La);
    case Habit::Na:
      return Replaced(word, Nna, Na);
    case Habit::Joiner: {
      Text out;
      for (const char16_t c : word)
        if (c != Joiner) out += c;
      return out;
    }
    case Habit::Anusvara: {
      Text out;
      for (const char16_t c : word) {
        if (c == Anusvara) {
          out += Na;
          out += Virama;
        } else {
          out += c;
        }
      }
      return out;
    }
    case Habit::Sannaka: {
      Text out(word);
      for (char16_t& c : out)
        if (const char16_t plain = PlainOfHalfNasal(c)) c = plain;
      return out;
    }
  }
  return Text(word);
}

void SpellingHabits::Learn(std::u16string_view kept, const std::vector<Text>& offered) {
  // A word that was offered first and let stand tells nothing: the writer may
  // not have looked, and the decoder would only learn its own choices.
  if (offered.empty() || kept == offered.front()) return;
  for (std::size_t h = 0; h < HabitCount; ++h) {
    const auto habit = static_cast<Habit>(h);
    const int side = HabitSide(habit, kept);
    if (side == 0) continue;
    const Text key = HabitKey(habit, kept);
    bool choice = false;
    for (const Text& other : offered) {
      if (other != kept && HabitSide(habit, other) == -side && HabitKey(habit, other) == key) {
        choice = true;
        break;
      }
    }
    if (!choice) continue;
    marked_[h] *= Decay;
    plain_[h] *= Decay;
    (side > 0 ? marked_ : plain_)[h] += 1;
  }
}

float SpellingHabits::Lean(Habit habit) const {
  const auto h = static_cast<std::size_t>(habit);
  return (marked_[h] - plain_[h]) / (marked_[h] + plain_[h] + Prior);
}

void SpellingHabits::Set(Habit habit, float marked, float plain) {
  marked_[static_cast<std::size_t>(habit)] = marked;
  plain_[static_cast<std::size_t>(habit)] = plain;
}

bool SpellingHabits::Any() const {
  for (std::size_t h = 0; h < HabitCount; ++h)
    if (marked_[h] + plain_[h] > 0) return true;
  return false;
}

}  // namespace tivolen
