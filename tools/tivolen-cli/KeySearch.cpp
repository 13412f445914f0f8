#include "tivolen-cli/KeySearch.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/TextHelpers.h"
#include "harness/Typist.h"
#include "tivolen-cli/CliCommon.h"

namespace tivolen::cli {

// One search state: what the Typist's engine holds and its window shows
// after the letters typed so far. The Typist itself is made only when a
// letter's effect in this state is not known yet.
struct KeySearch::Node {
  Text inputBuffer;
  std::int32_t emittedLength = 0;
  Text text;
  std::string keys;
  std::optional<sim::Typist> typist;
};

namespace {

// Without pruning (smileys of letters) the states grow fast, and a text
// that cannot be typed would keep the search busy for minutes.
constexpr std::size_t MaxStatesPerWord = 500000;
constexpr std::size_t MaxStatesPerWordUnpruned = 20000;
constexpr char16_t Separator = 0xFFFF;

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool StartsWithAt(const Text& text, std::size_t at, const Text& part) {
  return text.size() >= at + part.size() && text.compare(at, part.size(), part) == 0;
}

std::string Unit(char16_t unit) { return UnitName(unit); }

sim::Typist TypistAfter(const std::string& keys) {
  sim::Typist typist;
  for (const char c : keys) typist.Type(static_cast<char32_t>(static_cast<unsigned char>(c)));
  return typist;
}

}  // namespace

KeySearch::KeySearch() {
  bool used[128] = {};
  for (const TSymbolRec& smiley : SymbolTable) {
    bool letters = true;
    for (const char16_t c : smiley.Symbol) letters = letters && IsAsciiLetter(c);
    if (!letters) continue;  // needs a key that is no letter
    lettersFireSmileys_ = true;
    for (const char16_t c : smiley.Symbol) used[c] = true;
  }
  for (const TSinhalaRec& rec : SinhalaTable) {
    bool letters = true;
    for (const char16_t c : rec.Input) {
      letters = letters && IsAsciiLetter(c);
      if (c < 128) used[c] = true;
    }
    if (!letters) continue;  // never typed whole, only its start counts
    for (std::size_t n = 1; n <= rec.Input.size(); ++n)
      completions_[rec.Input.substr(0, n)].push_back(&rec.Output);
  }
  // Letters that occur in no key and no smiley all do the same (they end
  // the key before and type nothing), so one of them stands for all.
  bool unusedTaken = false;
  for (const char16_t c : Text(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    if (used[c] || !unusedTaken) alphabet_.push_back(c);
    unusedTaken = unusedTaken || !used[c];
  }
}

bool KeySearch::CanStillBecome(const Node& node, const Text& target) const {
  // A smiley erases as much as its EraseCount says, however little the
  // engine typed: then nothing in the window is safe, and nothing is ruled out.
  if (lettersFireSmileys_) return true;
  // Only the last EmittedLength units can still be erased: the rest stays.
  if (static_cast<std::size_t>(node.emittedLength) > node.text.size()) return false;
  const std::size_t kept = node.text.size() - static_cast<std::size_t>(node.emittedLength);
  if (kept > target.size() || target.compare(0, kept, node.text, 0, kept) != 0) return false;
  // The erasable units stay when the next letter starts a new key, or give
  // way to the output of a key that the buffer begins: one of these must
  // fit the target.
  if (StartsWithAt(target, kept, node.text.substr(kept))) return true;
  const auto found = completions_.find(node.inputBuffer);
  if (found == completions_.end()) return false;
  for (const Text* output : found->second) {
    if (StartsWithAt(target, kept, *output)) return true;
  }
  return false;
}

void KeySearch::Expand(Node& node, const Text& target, std::vector<Node>& children) {
  children.clear();
  const std::size_t kept = node.text.size() - static_cast<std::size_t>(node.emittedLength);
  std::vector<Node> typed;
  const std::vector<Transition>* transitions = nullptr;
  if (lettersFireSmileys_) {
    // The smiley guard reads more than the buffers: type every state.
    if (!node.typist) node.typist = TypistAfter(node.keys);
    for (const char16_t letter : alphabet_) {
      Node& child = typed.emplace_back();
      child.typist = *node.typist;
      child.typist->Type(letter);
      ++keystrokes_;
      child.inputBuffer = child.typist->InputBuffer();
      child.emittedLength = child.typist->EmittedLength();
      child.text = child.typist->WindowText();
    }
  } else {
    Text cacheKey = node.inputBuffer;
    cacheKey += Separator;
    cacheKey.append(node.text, kept);
    auto found = transitions_.find(cacheKey);
    if (found == transitions_.end()) {
      // The first time in this engine state: type every letter once.
      if (!node.typist) node.typist = TypistAfter(node.keys);
      std::vector<Transition> all;
      all.reserve(alphabet_.size());
      for (const char16_t letter : alphabet_) {
        Node& child = typed.emplace_back();
        child.typist = *node.typist;
        child.typist->Type(letter);
        ++keystrokes_;
        const Text& after = child.typist->WindowText();
        if (after.size() < kept || after.compare(0, kept, node.text, 0, kept) != 0) {
          throw std::logic_error("a letter changed the window before its last EmittedLength units");
        }
        all.push_back(Transition{child.typist->InputBuffer(), child.typist->EmittedLength(),
                                 after.substr(kept)});
      }
      found = transitions_.emplace(std::move(cacheKey), std::move(all)).first;
    }
    transitions = &found->second;
  }

  for (std::size_t i = 0; i < alphabet_.size(); ++i) {
    Node child;
    if (transitions == nullptr) {
      child = std::move(typed[i]);
    } else {
      const Transition& t = (*transitions)[i];
      if (!typed.empty()) child.typist = std::move(typed[i].typist);
      child.inputBuffer = t.inputBuffer;
      child.emittedLength = t.emittedLength;
      child.text.reserve(kept + t.tail.size());
      child.text.assign(node.text, 0, kept);
      child.text += t.tail;
    }
    if (!CanStillBecome(child, target)) continue;
    child.keys.reserve(node.keys.size() + 1);
    child.keys = node.keys;
    child.keys += static_cast<char>(alphabet_[i]);
    children.push_back(std::move(child));
  }
}

HowResult KeySearch::FindWord(const Text& word) {
  HowResult result;
  if (word.empty()) {
    result.found = true;
    return result;
  }
  std::deque<Node> queue;
  queue.push_back(Node{});
  std::unordered_set<Text> seen;
  std::size_t longestShown = 0;  // the longest start of word that a window showed
  std::vector<Node> children;
  const std::size_t maxStates = lettersFireSmileys_ ? MaxStatesPerWordUnpruned : MaxStatesPerWord;
  while (!queue.empty() && seen.size() < maxStates) {
    Node node = std::move(queue.front());
    queue.pop_front();
    Expand(node, word, children);
    for (Node& child : children) {
      if (child.text == word) {
        result.found = true;
        result.keys = std::move(child.keys);
        return result;
      }
      Text state = child.inputBuffer;
      state += Separator;
      state += static_cast<char16_t>(child.emittedLength);
      state += child.text;
      if (lettersFireSmileys_) {
        // The smiley guard remembers the last letters typed.
        state += Separator;
        state.append(child.keys.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                            child.keys.size(), MaxSymbolLength)),
                     child.keys.end());
      }
      if (!seen.insert(std::move(state)).second) continue;
      ++statesVisited_;
      if (word.compare(0, child.text.size(), child.text) == 0)
        longestShown = std::max(longestShown, child.text.size());
      queue.push_back(std::move(child));
    }
  }
  if (seen.size() >= maxStates) {
    result.problem = "gave up after " + std::to_string(maxStates) + " states";
    return result;
  }
  result.problem = "nothing types " + Unit(word[longestShown]);
  if (longestShown > 0)
    result.problem += " after \"" + TextToUtf8(word.substr(0, longestShown)) + "\"";
  return result;
}

HowResult KeySearch::HowToType(const Text& text) {
  HowResult result;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(u' ', start);
    const Text word = text.substr(start, space == Text::npos ? Text::npos : space - start);
    HowResult part = FindWord(word);
    if (!part.found) {
      result.problem = "cannot type \"" + TextToUtf8(word) + "\": " + part.problem;
      return result;
    }
    if (start != 0) result.keys += ' ';
    result.keys += part.keys;
    if (space == Text::npos) break;
    start = space + 1;
  }
  // The answer must hold for the whole text typed in one go, as a person would.
  const sim::Typist typist = TypistAfter(result.keys);
  if (typist.WindowText() != text) {
    result.problem = "internal error: \"" + result.keys + "\" types " +
                     CodePoints(typist.WindowText()) + ", not " + CodePoints(text);
    result.keys.clear();
    return result;
  }
  result.found = true;
  return result;
}

}  // namespace tivolen::cli
