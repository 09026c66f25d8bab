// The grid view's pure arithmetic: free room, preferred and fitted cells, legibility.
#include <gtest/gtest.h>

#include "game/grid/GridGeometry.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector2Int;

// Checks the size calculations with tables of inputs and expected results. They need no scene or
// camera, because a View carries the world size, screen size and dpi factor as plain numbers, and
// ViewOf fills one. On the 4.8 x 8 view of a 480 x 800 screen one world unit is 100 pixels, which
// links letter sizes to cell sizes in the tables.
GridGeometry::View ViewOf(Vector2 world, double width, double height, double dpiFactor = 1) {
  GridGeometry::View view;
  view.world = world;
  view.screenWidth = width;
  view.screenHeight = height;
  view.dpiFactor = dpiFactor;
  return view;
}

TEST(GridGeometry, PuzzleBoundsKeepTheMarginsAndPadding) {
  struct Case {
    const char* name;
    Vector2 world;
    // The width and height fields hold the far edges as fractions of the view, not a size. {0,
    // 0.1, 1, 0.9} on a view 20 high runs from 2 to 18, so the height is 16.
    Rect margins;
    // A fraction of the room that the margins leave, taken twice on each axis: a height of 16 with
    // 0.02 padding gives 16 * 0.96 = 15.36.
    Vector2 padding;
    Rect bounds;
  };
  const Case cases[] = {
      {"whole view", {10, 20}, {0, 0, 1, 1}, {0, 0}, {0, 0, 10, 20}},
      {"bars above and below", {10, 20}, {0, 0.1f, 1, 0.9f}, {0, 0}, {0, 2, 10, 16}},
      {"padding on each side", {10, 20}, {0, 0, 1, 1}, {0.1f, 0.05f}, {0, 0, 8, 18}},
      {"bars and padding", {10, 20}, {0, 0.1f, 1, 0.9f}, {0.02f, 0.02f}, {0, 1.96f, 9.6f, 15.36f}},
      {"no room between the bars", {10, 20}, {0, 0.5f, 1, 0.5f}, {0, 0}, {0, 10, 10, 0}},
      {"a list at the right", {10, 20}, {0, 0.1f, 0.7f, 0.9f}, {0, 0}, {0, 2, 7, 16}},
      {"a list at the right and padding", {10, 20}, {0, 0, 0.5f, 1}, {0.1f, 0}, {0, 0, 4, 20}},
  };
  for (const Case& c : cases) {
    const Rect r = GridGeometry::PuzzleBounds(c.world, c.margins, c.padding);
    EXPECT_NEAR(r.x, c.bounds.x, 1e-4) << c.name;
    EXPECT_NEAR(r.y, c.bounds.y, 1e-4) << c.name;
    EXPECT_NEAR(r.width, c.bounds.width, 1e-4) << c.name;
    EXPECT_NEAR(r.height, c.bounds.height, 1e-4) << c.name;
  }
}

TEST(GridGeometry, PreferredCellsAndPuzzleSizes) {
  struct Case {
    const char* name;
    Rect bounds;  // world units of a 4.8 x 8 view on a 480 x 800 screen: 100 px a unit
    // At 100 px a unit, 40 dip make a cell of 0.4 units at factor 1 and 0.8 at factor 2, so the
    // room of 4.8 x 8 holds 12 x 20 or 6 x 10 cells.
    float letterDip;
    double dpiFactor;
    // The minimum can shrink the cell. 60 dip would be 0.6 units and give 8 columns; ten columns
    // need 4.8 / 10 = 0.48, and 8 / 0.48 rounds down to 16 rows.
    Vector2Int minSize;
    float cell;  // world units
    Vector2Int size;
  };
  const Case cases[] = {
      {"ample room", {0, 0, 4.8f, 8}, 40, 1, {10, 10}, 0.4f, {12, 20}},
      {"denser screen", {0, 0, 4.8f, 8}, 40, 2, {5, 5}, 0.8f, {6, 10}},
      {"smaller to fit the minimum", {0, 0, 4.8f, 8}, 60, 1, {10, 10}, 0.48f, {10, 16}},
      // A room that holds exactly the minimum puzzle is offered it, not a row less.
      {"exactly the minimum", {0, 0, 4, 4}, 50, 1, {10, 10}, 0.4f, {10, 10}},
      {"no height", {0, 0, 4.8f, 0}, 40, 1, {10, 10}, 0, {0, 0}},
      {"negative height", {0, 0, 4.8f, -1}, 40, 1, {10, 10}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const GridGeometry::View view = ViewOf({4.8f, 8}, 480, 800, c.dpiFactor);
    const GridGeometry::CellMeasure m =
        GridGeometry::MeasureCell(view, c.bounds, c.letterDip, c.minSize);
    EXPECT_EQ(GridGeometry::PreferredPuzzleSize(m), c.size) << c.name;
    // Without room the offered size must be (0, 0), and the cell size is left unchecked.
    if (c.size.x > 0) {
      EXPECT_NEAR(GridGeometry::PreferredCellSize(m), c.cell, 1e-4) << c.name;
    }
  }
}

TEST(GridGeometry, FittedCellShrinksToTheRoomAndIsZeroWithoutRoom) {
  struct Case {
    const char* name;
    Rect bounds;
    float preferred;
    Vector2Int size;
    // The smallest of the preferred cell, width over columns and height over rows: 5 / 10 and 4 /
    // 8 both give 0.5. A size of (0, 0) is taken as 1 x 1, so a room of 3 gives 3 and nothing is
    // divided by zero.
    float cell;
  };
  const Case cases[] = {
      {"preferred fits", {0, 0, 10, 10}, 1, {5, 5}, 1},
      {"width limits", {0, 0, 5, 10}, 1, {10, 5}, 0.5f},
      {"height limits", {0, 0, 10, 4}, 1, {5, 8}, 0.5f},
      {"no width", {0, 0, 0, 10}, 1, {5, 5}, 0},
      {"negative height", {0, 0, 10, -2}, 1, {5, 5}, 0},
      {"no preferred cell", {0, 0, 10, 10}, 0, {5, 5}, 0},
      {"empty size counts as one cell", {0, 0, 3, 3}, 10, {0, 0}, 3},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GridGeometry::FittedCellSize(c.bounds, c.preferred, c.size), c.cell) << c.name;
}

TEST(GridGeometry, LegibilityHasATolerance) {
  struct Case {
    const char* name;
    float cell;  // world units, 100 px a unit
    double dpiFactor;
    // A width of 0 leaves no scale from units to pixels, and the answer must then be false.
    Vector2 world;
    bool legible;
  };
  const Case cases[] = {
      {"well above", 0.4f, 1, {4.8f, 8}, true},
      {"exactly the minimum", 0.18f, 1, {4.8f, 8}, true},
      {"a pixel short", 0.17f, 1, {4.8f, 8}, false},
      {"dense screen needs more pixels", 0.3f, 2, {4.8f, 8}, false},
      {"no cell", 0, 1, {4.8f, 8}, false},
      {"no camera width", 0.4f, 1, {0, 8}, false},
  };
  for (const Case& c : cases) {
    const GridGeometry::View view = ViewOf(c.world, 480, 800, c.dpiFactor);
    // The minimum is 18 dip. A cell of 0.18 units is 18 px and must pass even if float rounding
    // lands a hair below. At factor 2 the minimum is 36 px, so 0.3 units, or 30 px, fail.
    EXPECT_EQ(GridGeometry::IsLegible(view, c.cell, 18), c.legible) << c.name;
  }
}

}  // namespace
