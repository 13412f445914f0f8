// Spellings that writers of Sinhala choose between by habit rather than by
// the word: a final vowel long or short (කරන්නේ/කරන්නෙ, කියලා/කියල), ළ or ල,
// ණ or න, the joiner after the virama or not (ප්‍ර/ප්ර), ං or න්, the
// half-nasal letters or the plain ones (හොඳ/හොද). One writer keeps to one
// side, in a sentence and from one sentence to the next; the sources, made by
// many writers, are split about evenly on most such words. The record of
// which side this writer took lets the decoder follow them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Text.h"

namespace tivolen {

enum class Habit : unsigned char {
  FinalAa,   // a final ා or none: කියලා / කියල
  FinalE,    // a final ේ or ෙ, ෝ or ො: කරන්නේ / කරන්නෙ
  La,        // ළ or ල
  Na,        // ණ or න
  Joiner,    // the joiner between the virama and ර or ය, or none
  Anusvara,  // ං or න්
  Sannaka,   // ඳ ඟ ඬ ඹ or ද ග ඩ බ
};
inline constexpr std::size_t HabitCount = 7;

// Which side of a habit a word is on: +1 the marked side (the long vowel, ළ,
// ණ, the joiner, ං, the half-nasal), -1 the plain side, 0 when the word has
// nothing the habit is about.
int HabitSide(Habit habit, std::u16string_view word);
// The word with the habit's marked spellings made plain: two words that
// differ only in that habit have the same key.
Text HabitKey(Habit habit, std::u16string_view word);

// How this writer has chosen, with the older choices counting less.
class SpellingHabits {
 public:
  // Learns from a word the writer kept, where `offered` are the words that
  // were offered for its letters, the one offered first first. Only a word
  // picked over the first one teaches, and only about a habit whose other
  // side was offered too.
  void Learn(std::u16string_view kept, const std::vector<Text>& offered);
  // Which way the writer leans, from -1 (always plain) to +1 (always
  // marked); 0 with nothing learned.
  float Lean(Habit habit) const;
  // Whether anything was learned at all.
  bool Any() const;

  // The weight of the choices of each side, as kept across restarts.
  float Marked(Habit habit) const { return marked_[static_cast<std::size_t>(habit)]; }
  float Plain(Habit habit) const { return plain_[static_cast<std::size_t>(habit)]; }
  void Set(Habit habit, float marked, float plain);

 private:
  std::array<float, HabitCount> marked_{};
  std::array<float, HabitCount> plain_{};
};

}  // namespace tivolen
