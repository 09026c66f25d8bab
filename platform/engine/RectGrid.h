// A rectangular grid of integer points holding one value each, and the point<->position map.
#pragma once

#include <stdexcept>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// Points (x, y) with 0 <= x < width and 0 <= y < height, each holding a T.
template <class T>
class RectGrid {
 public:
  RectGrid() = default;
  RectGrid(int width, int height)
      : width_(width < 0 ? 0 : width),
        height_(height < 0 ? 0 : height),
        cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(Vector2Int p) const {
    return p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_;
  }

  // Throws std::out_of_range for a point outside the grid.
  T& operator[](Vector2Int p) { return cells_[Index(p)]; }
  const T& operator[](Vector2Int p) const { return cells_[Index(p)]; }

  // Every point, row by row: x fastest, y from 0 up.
  std::vector<Vector2Int> Points() const {
    std::vector<Vector2Int> points;
    points.reserve(cells_.size());
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) points.push_back({x, y});
    return points;
  }

 private:
  std::size_t Index(Vector2Int p) const {
    if (!Contains(p)) throw std::out_of_range("point outside the grid");
    return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(p.x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

// Maps grid points to local positions and back: cells of `cellSize` along x (right) and y (up),
// the block of gridSize cells centred on `origin`, positions at cell centres (z = 0).
class RectMap {
 public:
  RectMap() = default;
  RectMap(Vector2 cellSize, Vector2Int gridSize, Vector2 origin = {});

  Vector2 cellSize() const { return cellSize_; }
  Vector2Int gridSize() const { return gridSize_; }

  // Centre of cell `p`; points outside the grid continue the same spacing.
  Vector3 GridToLocal(Vector2Int p) const;
  // The point of the cell containing `local` (a cell owns its lower and left edges); may lie
  // outside the grid, which the caller checks with RectGrid::Contains.
  Vector2Int LocalToGrid(Vector3 local) const;

 private:
  Vector2 cellSize_{1, 1};
  Vector2Int gridSize_;
  Vector2 origin_;
};

}  // namespace Engine
