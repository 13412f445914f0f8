// "How do I type this?": the shortest letters that make the program type a
// given Sinhala text, found by breadth-first search over what a Typist (the
// real keyboard hook and engine on a simulated desktop) does with each letter.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Text.h"

namespace tivolen::cli {

struct HowResult {
  bool found = false;
  // The letters of each word, words separated by a space (found), or why
  // the text cannot be typed (not found).
  std::string keys;
  std::string problem;
};

class KeySearch {
 public:
  // Reads the loaded mapping table and smiley list; both must stay as they
  // are while the search lives.
  KeySearch();

  // Words are separated by spaces; each word is searched on its own, since
  // Space empties the engine's buffers. The whole answer is typed once more
  // on a fresh Typist and must give exactly text.
  HowResult HowToType(const Text& text);

  // The shortest letters for one word (no spaces), or why there are none.
  HowResult FindWord(const Text& word);

  // Search states created and Typist keystrokes made so far.
  std::size_t StatesVisited() const { return statesVisited_; }
  std::size_t Keystrokes() const { return keystrokes_; }

 private:
  // What one letter does in one engine state: the new buffers, and the text
  // that replaces the last (old) EmittedLength units of the window.
  struct Transition {
    Text inputBuffer;
    std::int32_t emittedLength = 0;
    Text tail;
  };

  struct Node;

  // The nodes that one letter makes of node, as far as they can still
  // become target.
  void Expand(Node& node, const Text& target, std::vector<Node>& children);
  bool CanStillBecome(const Node& node, const Text& target) const;

  std::vector<char16_t> alphabet_;
  // Every leading part of every key, with the outputs of the keys it begins.
  std::unordered_map<Text, std::vector<const Text*>> completions_;
  // A smiley made of letters alone can fire while a word is typed: then more
  // than the buffers decide what a letter does, and it may erase more than
  // EmittedLength units, so every state is typed and nothing is pruned.
  bool lettersFireSmileys_ = false;
  // Per engine state (InputBuffer and the window's erasable units), what
  // each letter of the alphabet does.
  std::unordered_map<Text, std::vector<Transition>> transitions_;
  std::size_t statesVisited_ = 0;
  std::size_t keystrokes_ = 0;
};

}  // namespace tivolen::cli
