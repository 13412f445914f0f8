// Lookups into the mapping table that answer, in a few steps per unit of the
// text, exactly what a scan from a start position to the table's end finds:
// duplicates, table order and the start position included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "Global.h"

namespace tivolen {

// Two tries over the keys: one read forwards (exact keys, keys that extend a
// text, the longest key a text begins with) and one read backwards (keys a
// text ends with). Every node keeps table positions, so a start position only
// filters, and the answer does not depend on the table being sorted.
class KeyIndex {
 public:
  KeyIndex();  // the index of an empty table
  explicit KeyIndex(const std::vector<TSinhalaRec>& table);

  // The last position at or after start whose key equals text, or -1.
  std::int32_t LastExact(std::u16string_view text, std::size_t start) const;
  // Whether a key longer than text that begins with it stands at or after start.
  bool HasLongerKey(std::u16string_view text, std::size_t start) const;
  // Whether a key shorter than text that text ends with (an empty key too)
  // stands at or after start.
  bool HasShorterSuffixKey(std::u16string_view text, std::size_t start) const;
  // The positions at or after start of the keys longer than text that begin
  // with it, ascending.
  std::span<const std::int32_t> LongerKeys(std::u16string_view text, std::size_t start) const;
  // The first position of the longest non-empty key that text begins with, or -1.
  std::int32_t FirstLongestKeyAt(std::u16string_view text) const;

  // Bytes held by the index (not counting the table itself).
  std::size_t MemoryBytes() const;

 private:
  // Child links of one trie: (node, unit) -> node, open addressing.
  class Children {
   public:
    Children();
    std::int32_t Find(std::int32_t node, char16_t unit) const;
    // The child, created as `fresh` when missing.
    std::int32_t FindOrAdd(std::int32_t node, char16_t unit, std::int32_t fresh);
    std::size_t MemoryBytes() const;

   private:
    void Grow();
    std::vector<std::uint64_t> keys_;  // (node << 16 | unit) + 1; 0 = free slot
    std::vector<std::int32_t> values_;
    std::size_t count_ = 0;
    unsigned shift_ = 0;
  };

  // The forward node of text, or -1.
  std::int32_t Node(std::u16string_view text) const;

  Children forward_;
  std::vector<std::int32_t> firstExact_;  // per forward node: first position of its key, or -1
  std::vector<std::int32_t> lastExact_;   // per forward node: last position of its key, or -1
  // Per forward node n: longer_[longerBegin_[n] .. longerBegin_[n + 1]) are the
  // positions of the keys that extend it, ascending.
  std::vector<std::uint32_t> longerBegin_;
  std::vector<std::int32_t> longer_;

  Children backward_;
  std::vector<std::int32_t> lastSuffixExact_;  // per backward node: last position of its key, or -1
};

// The index of SinhalaTable. Built again when the table's size or storage
// has changed since the last build; code that rewrites entries in place calls
// RebuildTableIndex (BuildLetterIndex does, at the end of loading).
const KeyIndex& TableIndex();
void RebuildTableIndex();
// Forgets the index (with the table, when the engine is reset).
void ClearTableIndex();

}  // namespace tivolen
