// A designed layout grown where texts need more room: what moves, what
// grows, and what stays where the design put it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/ui/FitLayout.h"

namespace tivolen::ui {

void PrintTo(const Rect& r, std::ostream* out) {
  *out << '{' << r.left << ", " << r.top << ", " << r.width << ", " << r.height << '}';
}

namespace {

// A small window in the shape of the main one, 100 x 100:
//
//   [A ][B ][C]          a row of buttons; C ends at the far edge (92)
//   +-G1-----------+
//   | L (wrapped)  |
//   +--------------+
//   +-G2--+ +-G3---+     two groups side by side, G3 ending at 92
//   | r   | | c    |
//   +-----+ +------+
enum Item { A, B, C, G1, L, G2, r, G3, c, Count };

const std::vector<Rect> Design = {
    {8, 8, 30, 20},  {42, 8, 30, 20},  {76, 8, 16, 20},  {8, 32, 84, 30},  {14, 44, 70, 14},
    {8, 66, 40, 28}, {14, 78, 20, 12}, {52, 66, 40, 28}, {58, 78, 30, 12},
};
const std::vector<bool> IsGroup = {false, false, false, true, false, true, false, true, false};
constexpr int Padding = 8;

struct Grown {
  std::vector<Rect> places;
  int width;
  int height;
};

// Needs given as {item, width, height}; 0 is no need.
struct Need {
  Item item;
  int width;
  int height;
};

Grown Fit(const std::vector<Need>& needs) {
  std::vector<int> widths(Count, 0);
  std::vector<int> heights(Count, 0);
  for (const Need& n : needs) {
    widths[n.item] = n.width;
    heights[n.item] = n.height;
  }
  FitLayout layout(Design, ContainingGroups(Design, IsGroup), 100, 100, Padding);
  layout.GrowWidths(widths);
  layout.GrowHeights(heights);
  return {layout.Places(), layout.ClientWidth(), layout.ClientHeight()};
}

Rect Moved(Item item, int dx, int dy) {
  Rect rect = Design[item];
  rect.left += dx;
  rect.top += dy;
  return rect;
}

Rect Resized(Item item, int dw, int dh) {
  Rect rect = Design[item];
  rect.width += dw;
  rect.height += dh;
  return rect;
}

TEST(FitLayout, GroupsHoldWhatLiesInsideThem) {
  EXPECT_EQ(ContainingGroups(Design, IsGroup),
            (std::vector<int>{-1, -1, -1, -1, G1, -1, G2, -1, G3}));
  // Nested groups: the innermost holds; two groups in one place hold nothing.
  const std::vector<Rect> nested = {{0, 0, 50, 50}, {5, 5, 40, 40}, {10, 10, 5, 5}, {5, 5, 40, 40}};
  EXPECT_EQ(ContainingGroups(nested, {true, true, false, true}), (std::vector<int>{-1, 0, 1, 0}));
}

TEST(FitLayout, TextsThatFitLeaveTheDesign) {
  const Grown grown = Fit({{A, 30, 20}, {L, 70, 10}, {r, 12, 12}, {G3, 40, 10}});
  EXPECT_EQ(grown.places, Design);
  EXPECT_EQ(grown.width, 100);
  EXPECT_EQ(grown.height, 100);
}

TEST(FitLayout, AWiderControlMovesItsRowAndTheFarEdgesLineUpAgain) {
  const Grown grown = Fit({{A, 40, 0}});
  EXPECT_EQ(grown.places[A], Resized(A, 10, 0));
  EXPECT_EQ(grown.places[B], Moved(B, 10, 0));
  EXPECT_EQ(grown.places[C], Moved(C, 10, 0));
  // Other rows stay where they are; the groups that ended at the far edge
  // stretch to it, their contents stay.
  EXPECT_EQ(grown.places[G1], Resized(G1, 10, 0));
  EXPECT_EQ(grown.places[L], Design[L]);
  EXPECT_EQ(grown.places[G2], Design[G2]);
  EXPECT_EQ(grown.places[G3], Resized(G3, 10, 0));
  EXPECT_EQ(grown.places[c], Design[c]);
  EXPECT_EQ(grown.width, 110);  // the far margin of 8 kept
  EXPECT_EQ(grown.height, 100);
}

TEST(FitLayout, AControlOutgrowingItsGroupGrowsTheGroupAndMovesTheNextOne) {
  // r may take G2's room up to the padding: 14 + 26 + 8 = 48.
  const Grown within = Fit({{r, 26, 0}});
  EXPECT_EQ(within.places[r], Resized(r, 6, 0));
  EXPECT_EQ(within.places[G2], Design[G2]);
  EXPECT_EQ(within.width, 100);

  const Grown grown = Fit({{r, 36, 0}});
  EXPECT_EQ(grown.places[r], Resized(r, 16, 0));
  EXPECT_EQ(grown.places[G2], Resized(G2, 10, 0));
  EXPECT_EQ(grown.places[G3], Moved(G3, 10, 0));
  EXPECT_EQ(grown.places[c], Moved(c, 10, 0));  // with its group
  EXPECT_EQ(grown.places[C], Moved(C, 10, 0));
  EXPECT_EQ(grown.places[G1], Resized(G1, 10, 0));
  EXPECT_EQ(grown.width, 110);
}

TEST(FitLayout, ATallerLabelGrowsItsGroupAndMovesEverythingBelow) {
  const Grown grown = Fit({{L, 70, 24}});
  EXPECT_EQ(grown.places[L], Resized(L, 0, 10));
  EXPECT_EQ(grown.places[G1], Resized(G1, 0, 10));
  for (Item below : {G2, r, G3, c}) EXPECT_EQ(grown.places[below], Moved(below, 0, 10)) << below;
  for (Item above : {A, B, C}) EXPECT_EQ(grown.places[above], Design[above]) << above;
  EXPECT_EQ(grown.width, 100);
  EXPECT_EQ(grown.height, 110);
}

TEST(FitLayout, AGroupCaptionWiderThanItsGroupWidensIt) {
  const Grown grown = Fit({{G2, 60, 10}});
  EXPECT_EQ(grown.places[G2], Resized(G2, 20, 0));
  EXPECT_EQ(grown.places[r], Design[r]);
  EXPECT_EQ(grown.places[G3], Moved(G3, 20, 0));
  EXPECT_EQ(grown.width, 120);
}

// A group added below the design's last row (the window's design size left
// as it was) gets the window grown around it, with the padding after it.
TEST(FitLayout, ControlsPlacedBeyondTheDesignAreHeldWithThePadding) {
  std::vector<Rect> design = Design;
  std::vector<bool> isGroup = IsGroup;
  design.push_back({8, 98, 84, 20});
  isGroup.push_back(true);
  FitLayout layout(design, ContainingGroups(design, isGroup), 100, 100, Padding);
  layout.GrowWidths(std::vector<int>(design.size(), 0));
  layout.GrowHeights(std::vector<int>(design.size(), 0));
  EXPECT_EQ(layout.Places(), design);
  EXPECT_EQ(layout.ClientWidth(), 100);
  EXPECT_EQ(layout.ClientHeight(), 126);
}

// Growth in both directions at once, from several controls: each push
// counts once per row, the largest wins.
TEST(FitLayout, GrowthFromSeveralControlsAddsUpAlongARow) {
  const Grown grown = Fit({{A, 35, 0}, {B, 40, 0}, {c, 40, 16}});
  EXPECT_EQ(grown.places[B], Rect({47, 8, 40, 20}));
  EXPECT_EQ(grown.places[C], Moved(C, 15, 0));
  // c: 58 + 40 + 4 kept = 102 in G3, which ends at 92 + 10; then G1, G3
  // and C line up at the far edge, which B's row pushed to 107.
  EXPECT_EQ(grown.places[G3], (Rect{52, 66, 55, 32}));
  EXPECT_EQ(grown.places[c], (Rect{58, 78, 40, 16}));
  EXPECT_EQ(grown.places[G1], Resized(G1, 15, 0));
  EXPECT_EQ(grown.width, 115);
  EXPECT_EQ(grown.height, 104);
}

}  // namespace
}  // namespace tivolen::ui
