/*
 * Answers prefix and suffix questions about the mapping table without scanning it. Building the
 * index puts each key into two tries, one read from the front and one from the back, whose nodes
 * are numbers into plain vectors and whose links sit in hash tables. Positions in the table are
 * the answers, and a start argument restricts them to entries from that position on. One shared
 * index serves SinhalaTable, and TableIndex rebuilds it when the table's address or size has
 * changed.
 */
#include "engine/KeyIndex.h"

#include <algorithm>

namespace tivolen {

namespace {

constexpr unsigned InitialBits = 4;

bool AtOrAfter(std::int32_t position, std::size_t start) {
  return position >= 0 && static_cast<std::size_t>(position) >= start;
}

// Packs a link into one number: node 2 and unit 97 give 2 * 65536 + 97 + 1 = 131170. The added 1
// keeps 0 free to mark an empty slot, since node 0 with unit 0 would otherwise give it.
std::uint64_t LinkKey(std::int32_t node, char16_t unit) {
  return ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(node)) << 16) | unit) + 1;
}

}  // namespace

// The slot count stays a power of two, so size - 1 works as a mask; shift_ keeps just as many top
// bits of the hash product, 4 for 16 slots.
KeyIndex::Children::Children()
    : keys_(std::size_t{1} << InitialBits, 0),
      values_(std::size_t{1} << InitialBits, -1),
      shift_(64 - InitialBits) {}

std::int32_t KeyIndex::Children::Find(std::int32_t node, char16_t unit) const {
  const std::uint64_t key = LinkKey(node, unit);
  const std::size_t mask = keys_.size() - 1;
  // Linear probing: a collision moves on to the next slot and wraps at the end. An empty slot
  // proves the link absent, which holds because links are never removed one by one.
  for (std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> shift_;; slot = (slot + 1) & mask) {
    if (keys_[slot] == key) return values_[slot];
    if (keys_[slot] == 0) return -1;
  }
}

// Returns the child's number, or stores fresh and returns it if the link is new. The caller passes
// the next unused number, so getting fresh back means that a node was added and its vectors need
// an entry.
std::int32_t KeyIndex::Children::FindOrAdd(std::int32_t node, char16_t unit, std::int32_t fresh) {
  // At least half the slots stay empty, so each probe ends. With 16 slots the eighth link still
  // fits (16 is not over 16); before the ninth, 18 is, and the table doubles.
  if ((count_ + 1) * 2 > keys_.size()) Grow();
  const std::uint64_t key = LinkKey(node, unit);
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> shift_;; slot = (slot + 1) & mask) {
    if (keys_[slot] == key) return values_[slot];
    if (keys_[slot] == 0) {
      keys_[slot] = key;
      values_[slot] = fresh;
      ++count_;
      return fresh;
    }
  }
}

void KeyIndex::Children::Grow() {
  std::vector<std::uint64_t> oldKeys(keys_.size() * 2, 0);
  std::vector<std::int32_t> oldValues(values_.size() * 2, -1);
  // After the swaps the old names hold the old contents, and the members are the larger, empty
  // arrays.
  oldKeys.swap(keys_);
  oldValues.swap(values_);
  // Twice the slots need one more bit of the product, so every link has to be placed anew.
  --shift_;
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = 0; i < oldKeys.size(); ++i) {
    if (oldKeys[i] == 0) continue;
    std::size_t slot = (oldKeys[i] * 0x9E3779B97F4A7C15ull) >> shift_;
    while (keys_[slot] != 0) slot = (slot + 1) & mask;
    keys_[slot] = oldKeys[i];
    values_[slot] = oldValues[i];
  }
}

std::size_t KeyIndex::Children::MemoryBytes() const {
  return keys_.capacity() * sizeof(std::uint64_t) + values_.capacity() * sizeof(std::int32_t);
}

KeyIndex::KeyIndex() : KeyIndex(std::vector<TSinhalaRec>{}) {}

// Node 0, the root, stands for the empty text, hence the one entry each vector starts with.
KeyIndex::KeyIndex(const std::vector<TSinhalaRec>& table)
    : firstExact_(1, -1), lastExact_(1, -1), lastSuffixExact_(1, -1) {
  // The forward trie, and how many keys extend each of its nodes.
  std::vector<std::uint32_t> longerCount(1, 0);
  for (std::size_t p = 0; p < table.size(); ++p) {
    const auto position = static_cast<std::int32_t>(p);
    std::int32_t node = 0;
    for (const char16_t unit : table[p].Input) {
      // Counted before the step to the child, so a key counts for each shorter prefix of itself,
      // the root included, but not for its own full text.
      ++longerCount[static_cast<std::size_t>(node)];
      const auto fresh = static_cast<std::int32_t>(firstExact_.size());
      node = forward_.FindOrAdd(node, unit, fresh);
      if (node == fresh) {
        firstExact_.push_back(-1);
        lastExact_.push_back(-1);
        longerCount.push_back(0);
      }
    }
    auto& first = firstExact_[static_cast<std::size_t>(node)];
    // Equal keys share a node: the first position stays, while the last is overwritten each time.
    if (first < 0) first = position;
    lastExact_[static_cast<std::size_t>(node)] = position;

    // The same key again from its last unit to its first, so that nodes here stand for suffixes.
    node = 0;
    const Text& key = table[p].Input;
    for (auto unit = key.rbegin(); unit != key.rend(); ++unit) {
      const auto fresh = static_cast<std::int32_t>(lastSuffixExact_.size());
      node = backward_.FindOrAdd(node, *unit, fresh);
      if (node == fresh) lastSuffixExact_.push_back(-1);
    }
    lastSuffixExact_[static_cast<std::size_t>(node)] = position;
  }

  firstExact_.shrink_to_fit();
  lastExact_.shrink_to_fit();
  lastSuffixExact_.shrink_to_fit();

  // Positions of the extending keys, filled in table order so each run is ascending.
  longerBegin_.assign(longerCount.size() + 1, 0);
  // Running totals give each node its slice of longer_. The keys "a", "ab", "abc" have counts 3,
  // 2, 1, 0 and so bounds 0, 3, 5, 6, 6: the slice of "a" is 3 to 5 and holds positions 1 and 2.
  for (std::size_t n = 0; n < longerCount.size(); ++n)
    longerBegin_[n + 1] = longerBegin_[n] + longerCount[n];
  longer_.resize(longerBegin_.back());
  // A write cursor for each node, starting at the beginning of its slice.
  std::vector<std::uint32_t> next(longerBegin_.begin(), longerBegin_.end() - 1);
  for (std::size_t p = 0; p < table.size(); ++p) {
    std::int32_t node = 0;
    for (const char16_t unit : table[p].Input) {
      longer_[next[static_cast<std::size_t>(node)]++] = static_cast<std::int32_t>(p);
      node = forward_.Find(node, unit);
    }
  }
}

// Gives the root for empty text and -1 when no key begins with text. A node found need not be a
// key itself.
std::int32_t KeyIndex::Node(std::u16string_view text) const {
  std::int32_t node = 0;
  for (const char16_t unit : text) {
    node = forward_.Find(node, unit);
    if (node < 0) break;
  }
  return node;
}

std::int32_t KeyIndex::LastExact(std::u16string_view text, std::size_t start) const {
  const std::int32_t node = Node(text);
  if (node < 0) return -1;
  // The highest position of this key: if it lies before start, so do its duplicates.
  const std::int32_t last = lastExact_[static_cast<std::size_t>(node)];
  return AtOrAfter(last, start) ? last : -1;
}

bool KeyIndex::HasLongerKey(std::u16string_view text, std::size_t start) const {
  const std::int32_t node = Node(text);
  if (node < 0) return false;
  const std::uint32_t end = longerBegin_[static_cast<std::size_t>(node) + 1];
  // Slices ascend, so the last entry alone decides whether one lies at or after start.
  return end > longerBegin_[static_cast<std::size_t>(node)] && AtOrAfter(longer_[end - 1], start);
}

bool KeyIndex::HasShorterSuffixKey(std::u16string_view text, std::size_t start) const {
  // Node at depth d of the backward trie: the key made of text's last d units.
  std::int32_t node = 0;
  // The depth stops short of the whole text: "abc" is checked for the empty key, "c" and "bc",
  // never for "abc".
  for (std::size_t depth = 0; depth < text.size(); ++depth) {
    if (depth > 0) {
      node = backward_.Find(node, text[text.size() - depth]);
      if (node < 0) return false;
    }
    if (AtOrAfter(lastSuffixExact_[static_cast<std::size_t>(node)], start)) return true;
  }
  return false;
}

// The span points into longer_ and is valid only until the index is replaced or destroyed.
std::span<const std::int32_t> KeyIndex::LongerKeys(std::u16string_view text,
                                                   std::size_t start) const {
  const std::int32_t node = Node(text);
  if (node < 0) return {};
  const std::int32_t* begin = longer_.data() + longerBegin_[static_cast<std::size_t>(node)];
  const std::int32_t* end = longer_.data() + longerBegin_[static_cast<std::size_t>(node) + 1];
  // The slice is ascending, so a binary search finds the cut: positions 1, 2, 7 with start 2 leave
  // 2 and 7.
  const std::int32_t* from = std::lower_bound(begin, end, start, [](std::int32_t p, std::size_t s) {
    return static_cast<std::size_t>(p) < s;
  });
  return {from, end};
}

std::int32_t KeyIndex::FirstLongestKeyAt(std::u16string_view text) const {
  std::int32_t best = -1;
  std::int32_t node = 0;
  for (const char16_t unit : text) {
    node = forward_.Find(node, unit);
    if (node < 0) break;
    const std::int32_t first = firstExact_[static_cast<std::size_t>(node)];
    // A longer match replaces a shorter one. With "a" at 0 and "abc" at 5, the text "abd" sets 0
    // at "a", finds no key at "ab" and stops at "d", so 0 remains.
    if (first >= 0) best = first;
  }
  return best;
}

std::size_t KeyIndex::MemoryBytes() const {
  const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  return forward_.MemoryBytes() + backward_.MemoryBytes() + bytes(firstExact_) + bytes(lastExact_) +
         bytes(longerBegin_) + bytes(longer_) + bytes(lastSuffixExact_);
}

namespace {

struct BuiltIndex {
  KeyIndex index;
  bool built = false;
  const TSinhalaRec* data = nullptr;
  std::size_t size = 0;
};

BuiltIndex& Built() {
  static BuiltIndex built;
  return built;
}

}  // namespace

const KeyIndex& TableIndex() {
  const BuiltIndex& built = Built();
  // An entry edited in place changes neither address nor size, so code doing that must call
  // RebuildTableIndex itself.
  if (!built.built || built.data != SinhalaTable.data() || built.size != SinhalaTable.size())
    RebuildTableIndex();
  return Built().index;
}

void RebuildTableIndex() {
  BuiltIndex& built = Built();
  built.index = KeyIndex(SinhalaTable);
  built.built = true;
  built.data = SinhalaTable.data();
  built.size = SinhalaTable.size();
}

void ClearTableIndex() { Built() = BuiltIndex{}; }

}  // namespace tivolen
