// Point<->position map of a centred block of rectangular cells.
#include "platform/engine/RectGrid.h"

#include <cmath>

namespace Engine {

// Converts between grid points and local positions for a block of cells centred on an origin,
// relying in both directions on the positive cell sizes enforced here.
RectMap::RectMap(Vector2 cellSize, Vector2Int gridSize, Vector2 origin)
    : cellSize_(cellSize), gridSize_(gridSize), origin_(origin) {
  if (!(cellSize_.x > 0) || !(cellSize_.y > 0))
    throw std::invalid_argument("cell size must be positive");
}

Vector3 RectMap::GridToLocal(Vector2Int p) const {
  // Half of (count - 1) centres the block: four columns of width 10 sit at -15, -5, 5 and 15.
  const float x =
      (static_cast<float>(p.x) - (static_cast<float>(gridSize_.x) - 1) / 2) * cellSize_.x;
  const float y =
      (static_cast<float>(p.y) - (static_cast<float>(gridSize_.y) - 1) / 2) * cellSize_.y;
  return {origin_.x + x, origin_.y + y, 0};
}

Vector2Int RectMap::LocalToGrid(Vector3 local) const {
  // Measures in cells from the block's left edge, hence half the full count: with those four
  // columns, -15 gives -1.5 + 2 = 0.5, which floors to column 0.
  const float fx = (local.x - origin_.x) / cellSize_.x + static_cast<float>(gridSize_.x) / 2;
  const float fy = (local.y - origin_.y) / cellSize_.y + static_cast<float>(gridSize_.y) / 2;
  auto cell = [](float f) {
    // Far-away or non-finite positions land outside any grid instead of overflowing.
    if (!(f > -1e9f)) return -1000000000;
    if (!(f < 1e9f)) return 1000000000;
    return static_cast<int>(std::floor(f));
  };
  return {cell(fx), cell(fy)};
}

}  // namespace Engine
