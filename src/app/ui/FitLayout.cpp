#include "app/ui/FitLayout.h"

#include <algorithm>
#include <utility>

namespace tivolen::ui {
namespace {

long long Area(const Rect& r) { return static_cast<long long>(r.width) * r.height; }

bool Holds(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

}  // namespace

bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

std::vector<int> ContainingGroups(const std::vector<Rect>& rects,
                                  const std::vector<bool>& isGroup) {
  std::vector<int> parent(rects.size(), -1);
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t g = 0; g < rects.size(); ++g) {
      // Strictly larger: two groups in one place do not hold each other.
      if (g == i || !isGroup[g] || !Holds(rects[g], rects[i]) || Area(rects[g]) <= Area(rects[i]))
        continue;
      if (parent[i] < 0 || Area(rects[g]) < Area(rects[static_cast<size_t>(parent[i])]))
        parent[i] = static_cast<int>(g);
    }
  }
  return parent;
}

FitLayout::FitLayout(std::vector<Rect> design, std::vector<int> parent, int clientWidth,
                     int clientHeight, int padding)
    : places_(std::move(design)),
      parent_(std::move(parent)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      padding_(padding) {}

void FitLayout::GrowWidths(const std::vector<int>& needWidth) { Grow(Axis::Horizontal, needWidth); }

void FitLayout::GrowHeights(const std::vector<int>& needHeight) {
  Grow(Axis::Vertical, needHeight);
}

namespace {

int& Start(Rect& r, bool horizontal) { return horizontal ? r.left : r.top; }
int& Size(Rect& r, bool horizontal) { return horizontal ? r.width : r.height; }
int Start(const Rect& r, bool horizontal) { return horizontal ? r.left : r.top; }
int Size(const Rect& r, bool horizontal) { return horizontal ? r.width : r.height; }
int End(const Rect& r, bool horizontal) { return Start(r, horizontal) + Size(r, horizontal); }

// Whether two items share a row (for a horizontal pass) or a column.
bool Across(const Rect& a, const Rect& b, bool horizontal) {
  return Start(a, !horizontal) < End(b, !horizontal) && Start(b, !horizontal) < End(a, !horizontal);
}

}  // namespace

void FitLayout::Grow(Axis axis, const std::vector<int>& need) {
  const std::vector<Rect> before = places_;
  const auto depth = [this](int item) {
    int d = 0;
    for (int p = parent_[static_cast<size_t>(item)]; p >= 0; p = parent_[static_cast<size_t>(p)])
      ++d;
    return d;
  };
  // Groups from the innermost out, the window last: a group's size is known
  // before its own row is laid out.
  std::vector<int> groups;
  for (int p : parent_) {
    if (p >= 0 && std::find(groups.begin(), groups.end(), p) == groups.end()) groups.push_back(p);
  }
  std::stable_sort(groups.begin(), groups.end(), [&](int a, int b) { return depth(a) > depth(b); });
  for (int group : groups) GrowGroup(axis, group, before, need);
  GrowGroup(axis, -1, before, need);
}

void FitLayout::GrowGroup(Axis axis, int group, const std::vector<Rect>& before,
                          const std::vector<int>& need) {
  const bool h = axis == Axis::Horizontal;
  const auto holdsOthers = [this](int item) {
    return std::find(parent_.begin(), parent_.end(), item) != parent_.end();
  };
  std::vector<int> items;
  for (size_t i = 0; i < places_.size(); ++i) {
    if (parent_[i] == group) items.push_back(static_cast<int>(i));
  }
  const auto at = [](const std::vector<Rect>& rects, int i) -> const Rect& {
    return rects[static_cast<size_t>(i)];
  };
  const auto place = [this](int i) -> Rect& { return places_[static_cast<size_t>(i)]; };

  // Each item as large as its text needs; groups grew with their contents.
  for (int i : items) {
    if (!holdsOthers(i)) {
      Size(place(i), h) = std::max(Size(at(before, i), h), need[static_cast<size_t>(i)]);
    }
  }
  // An item moves on by everything that grew before it in its row.
  std::sort(items.begin(), items.end(), [&](int a, int b) {
    return std::make_pair(Start(at(before, a), h), End(at(before, a), h)) <
           std::make_pair(Start(at(before, b), h), End(at(before, b), h));
  });
  std::vector<int> shift(places_.size(), 0);
  for (int k : items) {
    for (int i : items) {
      if (i == k || End(at(before, i), h) > Start(at(before, k), h) ||
          !Across(at(before, i), at(before, k), h))
        continue;
      const int grown = Size(place(i), h) - Size(at(before, i), h);
      shift[static_cast<size_t>(k)] =
          std::max(shift[static_cast<size_t>(k)], shift[static_cast<size_t>(i)] + grown);
    }
  }
  for (int k : items) Move(axis, k, shift[static_cast<size_t>(k)]);

  // The group (or the window) keeps its design size, or grows to hold its
  // contents with the room it had after them, up to padding_ (padding_ for
  // contents placed beyond its design).
  const int groupStart = group < 0 ? 0 : Start(at(before, group), h);
  const int groupEnd = group < 0 ? (h ? clientWidth_ : clientHeight_) : End(at(before, group), h);
  int contentEnd = groupStart;
  int newContentEnd = groupStart;
  for (int i : items) {
    contentEnd = std::max(contentEnd, End(at(before, i), h));
    newContentEnd = std::max(newContentEnd, End(place(i), h));
  }
  const int keep = groupEnd < contentEnd ? padding_ : std::min(groupEnd - contentEnd, padding_);
  int end = std::max(groupEnd, newContentEnd + keep);
  if (group >= 0) {
    end = std::max(end, groupStart + need[static_cast<size_t>(group)]);
    Size(place(group), h) = end - groupStart;
  } else {
    (h ? clientWidth_ : clientHeight_) = end;
  }
  // Far edges that lined up in the design line up again (one pixel of
  // rounding apart): groups stretch, other controls move.
  if (items.empty() || newContentEnd <= contentEnd) return;
  for (int i : items) {
    if (End(at(before, i), h) < contentEnd - 1) continue;
    const int behind = newContentEnd - End(place(i), h);
    if (behind <= 0) continue;
    if (holdsOthers(i)) {
      Size(place(i), h) += behind;
    } else {
      Move(axis, i, behind);
    }
  }
}

void FitLayout::Move(Axis axis, int item, int by) {
  if (by == 0) return;
  const bool h = axis == Axis::Horizontal;
  for (size_t j = 0; j < places_.size(); ++j) {
    int p = static_cast<int>(j);
    while (p >= 0 && p != item) p = parent_[static_cast<size_t>(p)];
    if (p == item) Start(places_[j], h) += by;
  }
}

}  // namespace tivolen::ui
