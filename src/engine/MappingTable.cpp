#include "engine/MappingTable.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <queue>
#include <string>
#include <string_view>
#include <utility>

#include "engine/KeyIndex.h"
#include "engine/MessageBox.h"

namespace tivolen {

namespace {

char16_t SortUnit(const TSinhalaRec& rec) { return rec.Input.empty() ? u'\0' : rec.Input[0]; }

int SlotOf(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - 65;
  if (c >= u'a' && c <= u'z') return c - 71;
  return -1;
}

}  // namespace

void CheckDuplicates() {
  // Boxes for ordered pairs (i, j) of equal keys, in i-then-j order, up to
  // MaxDuplicateBoxes; then one box counts the rest. A box per pair would
  // ask for k × (k − 1) clicks for a key written k times. Grouping equal
  // keys first finds the pairs without comparing every pair of the table.
  const std::size_t n = SinhalaTable.size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return SinhalaTable[a].Input < SinhalaTable[b].Input;
  });
  // groupOf[i]: the range in `order` holding every position whose key equals entry i's.
  std::vector<std::pair<std::size_t, std::size_t>> groupOf(n);
  std::uint64_t pairs = 0;
  for (std::size_t begin = 0; begin < n;) {
    std::size_t end = begin + 1;
    while (end < n && SinhalaTable[order[end]].Input == SinhalaTable[order[begin]].Input) ++end;
    const std::uint64_t k = end - begin;
    pairs += k * (k - 1);
    for (std::size_t p = begin; p < end; ++p) groupOf[order[p]] = {begin, end};
    begin = end;
  }
  if (pairs == 0) return;

  std::uint64_t shown = 0;
  for (std::size_t i = 0; i < n && shown < MaxDuplicateBoxes; ++i) {
    const auto [begin, end] = groupOf[i];
    for (std::size_t p = begin; p < end && shown < MaxDuplicateBoxes; ++p) {
      if (order[p] == i) continue;
      // The box names code.txt whichever file was loaded; users know it by that name.
      ShowMessageBox(u"Tivolen input \"" + SinhalaTable[i].Input +
                         u"\" has two or more entries, please change the code.txt.",
                     u"Error");
      ++shown;
    }
  }
  if (pairs > shown) {
    const std::string more = std::to_string(pairs - shown);
    ShowMessageBox(Text(more.begin(), more.end()) +
                       u" more pairs of entries with equal keys were found. Of each repeated "
                       u"key only one entry can ever be typed; please change the code.txt.",
                   u"Error");
  }
}

void SortTable() {
  // Reproduces a selection sort on the first unit exactly: at each position i
  // the earliest entry with the smallest first unit is swapped into place, and
  // the entry it displaces moves to where that one stood. That order is not
  // stable and users see it, so it is simulated rather than re-sorted: each
  // first unit keeps a min-heap of the positions (>= i) that hold it, which
  // makes the whole sort O(n log n) instead of quadratic.
  auto& table = SinhalaTable;
  const std::size_t n = table.size();
  if (n < 2) return;

  std::vector<char16_t> units;
  units.reserve(n);
  for (const auto& rec : table) units.push_back(SortUnit(rec));
  std::vector<char16_t> distinct = units;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  const auto rankOf = [&distinct](char16_t u) {
    return static_cast<std::size_t>(std::lower_bound(distinct.begin(), distinct.end(), u) -
                                    distinct.begin());
  };

  using MinHeap =
      std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<std::size_t>>;
  std::vector<MinHeap> positions(distinct.size());
  std::vector<std::size_t> rank(n);
  for (std::size_t p = 0; p < n; ++p) {
    rank[p] = rankOf(units[p]);
    positions[rank[p]].push(p);
  }

  std::size_t smallest = 0;  // the smallest rank still present from i on never decreases
  for (std::size_t i = 0; i < n; ++i) {
    while (positions[smallest].empty()) ++smallest;
    const std::size_t m = positions[smallest].top();
    positions[smallest].pop();
    if (m != i) {
      // Position i is the lowest one left, so it is on top of its own heap.
      const std::size_t displaced = rank[i];
      positions[displaced].pop();
      positions[displaced].push(m);
      std::swap(table[i], table[m]);
      std::swap(rank[i], rank[m]);
    }
  }
}

void BuildLetterIndex() {
  LetterIndex.fill(0);
  bool havePrevious = false;
  char16_t previous = 0;
  for (std::size_t p = 0; p < SinhalaTable.size(); ++p) {
    const char16_t first = SortUnit(SinhalaTable[p]);
    if (!havePrevious || first != previous) {
      const int slot = SlotOf(first);
      if (slot >= 0) LetterIndex[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(p);
    }
    havePrevious = true;
    previous = first;
  }
  RebuildTableIndex();  // the table is final from here on
}

std::int32_t FirstIndex(const Text& text) {
  if (text.empty()) return 0;
  const int slot = SlotOf(text[0]);
  return slot < 0 ? 0 : LetterIndex[static_cast<std::size_t>(slot)];
}

}  // namespace tivolen
