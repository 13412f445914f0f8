// A window's designed layout grown where texts need more room: the design is
// the smallest size of every control; a control that needs more grows, the
// controls after it in its row (or column) move along, and the group box
// around it and the window grow with it. Edges that lined up at the far side
// of a group or the window keep lining up. Portable arithmetic on rectangles,
// used by Form for its controls at the window's DPI.
#pragma once

#include <vector>

namespace tivolen::ui {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

bool operator==(const Rect& a, const Rect& b);

// For each rectangle, the smallest of the group rectangles that holds it
// whole (not itself), or -1 for none: the group box it is shown in.
std::vector<int> ContainingGroups(const std::vector<Rect>& rects, const std::vector<bool>& isGroup);

class FitLayout {
 public:
  // design: the items' places in the window's client area; parent: the group
  // each lies in (-1: the window itself); padding: the most room a group or
  // the window keeps between its contents and its far edge when it grows
  // (less when the design has less).
  FitLayout(std::vector<Rect> design, std::vector<int> parent, int clientWidth, int clientHeight,
            int padding);

  // Each item at least needWidth[i] wide (0: no need); then the same for
  // heights, given the widths found (wrapped text needs them).
  void GrowWidths(const std::vector<int>& needWidth);
  void GrowHeights(const std::vector<int>& needHeight);

  const std::vector<Rect>& Places() const { return places_; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

 private:
  enum class Axis { Horizontal, Vertical };
  void Grow(Axis axis, const std::vector<int>& need);
  void GrowGroup(Axis axis, int group, const std::vector<Rect>& before,
                 const std::vector<int>& need);
  void Move(Axis axis, int item, int by);

  std::vector<Rect> places_;
  std::vector<int> parent_;
  int clientWidth_;
  int clientHeight_;
  int padding_;
};

}  // namespace tivolen::ui
