#include "engine/styles/EverydayStyle.h"

#include <algorithm>

#include "engine/SinhalaJoiner.h"
#include "engine/ThreadScratch.h"
#include "engine/Transliterate.h"
#include "engine/styles/Retyping.h"

namespace tivolen {

namespace {

// Spellings that differ only by the joiner count as one (the exact keys
// spell it as the language file says, the decoder as Sinhala text does).
bool Contains(const std::vector<Text>& list, const Text& text) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Text& listed) { return SameButJoiners(listed, text); });
}

// The decoder's words, best first, then the exact-keys reading and the
// letters as typed, each once and never empty; at most MaxCandidates, and
// the last two always among them.
std::vector<Text> ComposeList(const std::vector<Text>& words, const Text& exact,
                              const Text& letters) {
  std::vector<Text> tail;
  for (const Text* last : {&exact, &letters}) {
    if (!last->empty() && !Contains(tail, *last)) tail.push_back(*last);
  }
  std::vector<Text> list;
  for (const Text& word : words) {
    if (word.empty() || Contains(list, word)) continue;
    // Room for the tail words that the list does not hold yet.
    std::size_t missing = 0;
    for (const Text& last : tail)
      missing += Contains(list, last) || SameButJoiners(last, word) ? 0 : 1;
    if (list.size() + 1 + missing > EverydayStyle::MaxCandidates) break;
    list.push_back(word);
  }
  for (const Text& last : tail) {
    if (!Contains(list, last)) list.push_back(last);
  }
  return list;
}

// The last letter of text: one unit, or a surrogate pair.
std::size_t LastLetterLength(const Text& text) {
  if (text.size() >= 2 && text.back() >= 0xDC00 && text.back() <= 0xDFFF &&
      text[text.size() - 2] >= 0xD800 && text[text.size() - 2] <= 0xDBFF) {
    return 2;
  }
  return text.empty() ? 0 : 1;
}

// A listed spelling of the word (which may differ by the joiner, as a pick
// kept when the repaya was joined does) keeps its own spelling.
void MoveToFront(std::vector<Text>& words, const Text& word) {
  const auto listed = std::find_if(words.begin(), words.end(),
                                   [&](const Text& w) { return SameButJoiners(w, word); });
  Text front = listed == words.end() ? word : std::move(*listed);
  if (listed != words.end()) words.erase(listed);
  words.insert(words.begin(), std::move(front));
}

// How loosely a writer's word may be spelled and still come first: about a
// rare spelling per letter or two.
float WritersWordFit(std::size_t letters) { return 2.0f + 0.5f * static_cast<float>(letters); }

}  // namespace

void EverydayStyle::SetDecoder(std::shared_ptr<const WordDecoder> decoder) {
  decoder_ = std::move(decoder);
  writersWordsChanges_.reset();
  EndWord(WordEnd::Forgotten);
}

WordEdit EverydayStyle::AddLetter(const Text& letter) {
  if (letter.empty()) return {};
  if (letters_.empty()) Settle();
  letters_ += letter;
  erasing_ = false;
  erasedJustNow_ = false;
  return Decode();
}

std::optional<WordEdit> EverydayStyle::TakeBackLetter() {
  if (letters_.empty()) return std::nullopt;
  if (!erasing_) {
    beforeErasing_ = letters_;
    offeredBeforeErasing_ = candidates_;
  }
  erasing_ = true;
  letters_.erase(letters_.size() - LastLetterLength(letters_));
  if (letters_.empty()) {
    erased_ = beforeErasing_;
    erasedOffered_ = offeredBeforeErasing_;
    erasedJustNow_ = true;
    candidates_.clear();
    return Show(Text());
  }
  return Decode();
}

std::optional<WordEdit> EverydayStyle::Pick(std::size_t index) {
  if (letters_.empty() || index >= candidates_.size()) return std::nullopt;
  const Text picked = candidates_[index];
  WordEdit edit = Show(picked);
  EndWord(WordEnd::Kept);
  pendingPicked_ = true;
  return edit;
}

void EverydayStyle::SetMemory(std::shared_ptr<WriterMemory> memory) {
  Settle();
  if (memory) context_.memory = std::move(memory);
  writersWordsChanges_.reset();
}

bool EverydayStyle::TakeBackPick() {
  if (!pending_ || !pendingPicked_) return false;
  ForgetLesson();
  return true;
}

void EverydayStyle::Settle() {
  if (pending_) Learn(*pending_);
  ForgetLesson();
}

void EverydayStyle::ForgetLesson() {
  pending_.reset();
  pendingPicked_ = false;
}

std::optional<WordEdit> EverydayStyle::ForgetFirst() {
  if (letters_.empty() || candidates_.empty()) return std::nullopt;
  Settle();
  context_.memory->Forget(candidates_.front());
  // The word stays in the window (Ctrl is held: an erase now would be
  // Ctrl+Backspace there); the rest of the list is read again.
  const Text shown = shown_;
  Decode();
  MoveToFront(candidates_, shown);
  shown_ = shown;
  return WordEdit{};
}

void EverydayStyle::Learn(const Lesson& lesson) {
  context_.memory->Learn(lesson.word, lesson.letters, lesson.offered, lesson.known,
                         lesson.previous);
  if (!lesson.retypedFrom.empty() &&
      RetypeTeaches(decoder_.get(), lesson.retypedFrom, lesson.retypedOffered, lesson.word))
    context_.memory->LearnRetyped(lesson.word, lesson.retypedFrom, lesson.previous);
}

void EverydayStyle::EndWord(WordEnd how) {
  if (how != WordEnd::Forgotten && !letters_.empty()) {
    const Text previous(context_.PreviousWord());
    context_.Keep(shown_);
    // The word before teaches now; this one when the next word starts.
    Settle();
    if (!shown_.empty()) {
      pending_ = Lesson{shown_,   letters_, candidates_, decoder_ ? decoder_->Knows(shown_) : true,
                        previous, Text(),   {}};
      if (SmallLetters(erased_) != SmallLetters(letters_)) {
        pending_->retypedFrom = erased_;
        pending_->retypedOffered = erasedOffered_;
      }
    }
  }
  // The end of the word the erasing emptied keeps what was erased for the
  // word typed next; any other end forgets it.
  if (!letters_.empty() || !erasedJustNow_) {
    erased_.clear();
    erasedOffered_.clear();
  }
  erasedJustNow_ = false;
  erasing_ = false;
  switch (how) {
    case WordEnd::Kept:
      break;
    case WordEnd::SentenceEnd:
      context_.EndSentence();
      break;
    case WordEnd::Forgotten:
      // The word may have been changed in the window since: nothing to learn.
      context_.EndSentence();
      break;
  }
  letters_.clear();
  shown_.clear();
  candidates_.clear();
}

WordEdit EverydayStyle::Decode() {
  std::vector<Text> words;
  std::vector<Text> completions;
  if (decoder_) {
    WordDecoder::Words found = decoder_->CandidatesAndCompletions(
        letters_, context_, MaxCandidates, completions_ ? MaxCompletions : 0);
    words = std::move(found.candidates);
    completions = std::move(found.completions);
  }
  std::vector<Text> begun;
  Recall(words, begun);
  // The writer's words before the dictionary's.
  completions.insert(completions.begin(), begun.begin(), begun.end());
  // The likeliest readings keep the first places: the first is what the
  // window shows, and a short word's own reading is never pushed out.
  const auto kept = static_cast<std::ptrdiff_t>(std::min(words.size(), ReadingsBeforeCompletions));
  std::vector<Text> offered;
  for (Text& completion : completions) {
    if (offered.size() == MaxCompletions) break;
    if (std::find(words.begin(), words.end(), completion) == words.end() &&
        std::find(offered.begin(), offered.end(), completion) == offered.end())
      offered.push_back(std::move(completion));
  }
  words.insert(words.begin() + kept, offered.begin(), offered.end());
  candidates_ = ComposeList(words, ExactReading(letters_), letters_);
  return Show(candidates_.front());
}

void EverydayStyle::Recall(std::vector<Text>& words, std::vector<Text>& begun) {
  const WriterMemory& memory = *context_.memory;
  if (decoder_) {
    // The writer's words that the letters spell well enough, best fit first.
    if (const std::uint64_t changes = memory.WordsChanges(); writersWordsChanges_ != changes) {
      writersWords_ = decoder_->IndexWords(memory.Words());
      writersWordsChanges_ = changes;
    }
    if (writersWords_) {
      auto& spelled = ThreadScratch<std::vector<WordDecoder::Fit>, struct SpelledScratch>();
      auto& beginning = ThreadScratch<std::vector<WordDecoder::Fit>, struct BeginningScratch>();
      const std::size_t completionLimit =
          completions_ && letters_.size() >= MinWritersCompletionLetters ? MaxCompletions : 0;
      decoder_->MatchWords(*writersWords_, letters_, WritersWordFit(letters_.size()),
                           completionLimit, spelled, beginning);
      for (auto it = spelled.rbegin(); it != spelled.rend(); ++it) MoveToFront(words, it->word);
      for (WordDecoder::Fit& fit : beginning) begun.push_back(std::move(fit.word));
    }
  }
  // The word the writer last kept for the letters, after the same word if
  // any was kept there, comes first: picking another replaces it at once.
  if (std::optional<Text> picked = memory.Picked(letters_, context_.PreviousWord()))
    MoveToFront(words, *picked);
}

WordEdit EverydayStyle::Show(const Text& text) {
  // Only what differs goes: fewer keys, and less of the word flickers.
  const auto common = static_cast<std::size_t>(
      std::mismatch(shown_.begin(), shown_.end(), text.begin(), text.end()).first - shown_.begin());
  WordEdit edit{static_cast<std::int32_t>(shown_.size() - common), text.substr(common)};
  shown_ = text;
  return edit;
}

}  // namespace tivolen
