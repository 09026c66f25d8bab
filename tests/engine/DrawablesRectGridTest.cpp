// The point grid and the point<->local-position map of the letter grid, inside and outside.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/RectGrid.h"

using namespace Engine;

namespace {

// Checks a grid that stores values by integer point and a map that turns such points into local
// positions and back. The grid lists its points row by row and refuses access outside its size.
// The map centres its block of cells on an origin and answers for positions beyond the edges too,
// with points that continue the same spacing. The two work as a pair: LocalToGrid yields a point
// without clamping it, and Contains then decides whether that point may be used as an index.
TEST(DrawablesRectGrid, HoldsOneValuePerPoint) {
  RectGrid<int> grid(3, 2);
  EXPECT_EQ(grid.width(), 3);
  EXPECT_EQ(grid.height(), 2);
  const std::vector<Vector2Int> points = grid.Points();
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points.front(), (Vector2Int{0, 0}));
  EXPECT_EQ(points[1], (Vector2Int{1, 0})) << "row by row, x fastest";
  EXPECT_EQ(points.back(), (Vector2Int{2, 1}));
  int n = 0;
  // Writing 1 to 6 in listing order and reading two points back ties storage to the listing: the
  // first row ends with 3 at (2, 0), the second starts with 4 at (0, 1).
  for (Vector2Int p : points) grid[p] = ++n;
  EXPECT_EQ(grid[(Vector2Int{2, 0})], 3);
  EXPECT_EQ(grid[(Vector2Int{0, 1})], 4);

  // Each axis needs its own bounds check. With row by row numbering, (3, 0) would give 0 * 3 + 3 =
  // 3, the slot of (0, 1), so a check on the flat index alone would let it through.
  for (Vector2Int outside :
       {Vector2Int{-1, 0}, Vector2Int{3, 0}, Vector2Int{0, 2}, Vector2Int{0, -1}}) {
    EXPECT_FALSE(grid.Contains(outside));
    EXPECT_THROW(grid[outside], std::out_of_range);
  }
  EXPECT_TRUE(grid.Contains({2, 1}));
  // A negative width gives an empty grid instead of a huge allocation or an exception.
  EXPECT_EQ(RectGrid<int>(-2, 5).Points().size(), 0u);
}

TEST(DrawablesRectMap, CellCentresAroundTheOrigin) {
  struct Case {
    std::string name;
    Vector2Int size;
    float cell;
    Vector2Int point;
    Vector2 centre;
  };
  const std::vector<Case> cases = {
      {"odd width: middle cell at the origin", {5, 3}, 2, {2, 1}, {0, 0}},
      {"odd width: first cell", {5, 3}, 2, {0, 0}, {-4, -2}},
      {"even width: half a cell off", {4, 4}, 1, {2, 2}, {0.5f, 0.5f}},
      {"even width: last cell", {4, 4}, 1, {3, 3}, {1.5f, 1.5f}},
      {"outside to the left continues the spacing", {4, 4}, 1, {-1, 0}, {-2.5f, -1.5f}},
      {"outside above", {4, 4}, 1, {1, 6}, {-0.5f, 4.5f}},
      {"12 x 16 letter grid", {12, 16}, 0.5f, {11, 0}, {2.75f, -3.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RectMap map({c.cell, c.cell}, c.size);
    const Vector3 local = map.GridToLocal(c.point);
    EXPECT_FLOAT_EQ(local.x, c.centre.x);
    EXPECT_FLOAT_EQ(local.y, c.centre.y);
    EXPECT_FLOAT_EQ(local.z, 0);
    EXPECT_EQ(map.LocalToGrid(local), c.point) << "back from the centre";
  }
}

TEST(DrawablesRectMap, PositionsToTheCellThatContainsThem) {
  const RectMap map({1, 1}, {4, 2});  // x -2..2, y -1..1
  struct Case {
    Vector3 local;
    Vector2Int point;
    bool inside;
  };
  const std::vector<Case> cases = {
      {{-2, -1, 0}, {0, 0}, true},           // lower-left corner belongs to the first cell
      {{-1.999f, 0.999f, 5}, {0, 1}, true},  // z plays no part
      {{0, 0, 0}, {2, 1}, true},             // a shared corner goes up and right
      {{1.999f, -0.5f, 0}, {3, 0}, true},
      {{2, 0, 0}, {4, 1}, false},  // the right edge is the next (outside) column
      {{-2.001f, 0, 0}, {-1, 1}, false},
      {{0, -1.5f, 0}, {2, -1}, false},
      {{0, 7.2f, 0}, {2, 8}, false},
  };
  const RectGrid<char> grid(4, 2);
  for (const Case& c : cases) {
    const Vector2Int p = map.LocalToGrid(c.local);
    EXPECT_EQ(p, c.point) << c.local.x << "," << c.local.y;
    EXPECT_EQ(grid.Contains(p), c.inside) << c.local.x << "," << c.local.y;
  }
  // Far and non-finite positions land outside without overflow.
  EXPECT_FALSE(grid.Contains(map.LocalToGrid({1e30f, 0, 0})));
  // Converting NaN or an out-of-range float to int is undefined in C++, so the map must deal with
  // such values before a cast.
  EXPECT_FALSE(grid.Contains(map.LocalToGrid({std::numeric_limits<float>::quiet_NaN(), 0, 0})));
}

TEST(DrawablesRectMap, RectangularCellsAndAnOffsetOrigin) {
  // Three columns of 2 around x = 10 span 7..13, so the first centre is 8. For x = 11.2, (11.2 -
  // 7) / 2 = 2.1 falls in column 2.
  const RectMap map({2, 0.5f}, {3, 4}, {10, -1});
  EXPECT_EQ(map.GridToLocal({0, 0}), (Vector3{8, -1.75f, 0}));
  EXPECT_EQ(map.LocalToGrid({8, -1.75f, 0}), (Vector2Int{0, 0}));
  EXPECT_EQ(map.LocalToGrid({11.2f, -0.1f, 0}), (Vector2Int{2, 3}));  // the block spans y -2..0
  // A cell of zero width is rejected on construction, because positions could not be divided by
  // it.
  EXPECT_THROW(RectMap({0, 1}, {3, 3}), std::invalid_argument);
}

}  // namespace
