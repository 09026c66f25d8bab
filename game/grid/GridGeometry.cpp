// GridGeometry: drag snapping and the sizes of the free room and of the cells.
#include "game/grid/GridGeometry.h"

#include <algorithm>
#include <cmath>

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;

namespace GridGeometry {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kQuarterPi = 0.7853982f;

// Nearest integer, halves to the even neighbour (whatever the floating-point environment).
float RoundHalfToEven(float v) {
  const float lower = std::floor(v);
  const float diff = v - lower;
  if (diff < 0.5f) return lower;
  if (diff > 0.5f) return lower + 1;
  return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

}  // namespace

int DirectionIndexForAngle(float angle) {
  if (angle < 0) angle += kTwoPi;
  return static_cast<int>(RoundHalfToEven(angle / kQuarterPi)) % 8;
}

int DragDirection(Vector3 start, Vector3 pointer) {
  const float dx = pointer.x - start.x;
  const float dyDown = start.y - pointer.y;
  return DirectionIndexForAngle(std::atan2(dyDown, dx));
}

int DragLength(Vector3 start, Vector3 pointer, int direction, float cellSize) {
  const float dx = pointer.x - start.x;
  const float dyUp = pointer.y - start.y;
  float n;
  if (direction == 0 || direction == 4)
    n = dx / cellSize;
  else if (direction == 2 || direction == 6)
    n = dyUp / cellSize;
  else
    n = std::sqrt(dx * dx + dyUp * dyUp) / std::sqrt(2 * cellSize * cellSize);
  return static_cast<int>(std::fabs(RoundHalfToEven(n)));
}

Rect PuzzleBounds(Vector2 world, Rect margins, Vector2 padding) {
  const float x0 = margins.x, r = margins.width, t = margins.y, b = margins.height;
  const float px = padding.x, py = padding.y;
  return {x0 * world.x * (1 - px), t * world.y * (1 - py), (r - x0) * world.x * (1 - 2 * px),
          (b - t) * world.y * (1 - 2 * py)};
}

CellMeasure MeasureCell(const View& view, Rect bounds, float letterDip, Vector2Int minPuzzleSize) {
  const auto columns = static_cast<double>(std::max(1, minPuzzleSize.x));
  const auto rows = static_cast<double>(std::max(1, minPuzzleSize.y));
  CellMeasure m;
  m.boundsPixels = {bounds.width / static_cast<double>(view.world.x) * view.screenWidth,
                    bounds.height / static_cast<double>(view.world.y) * view.screenHeight};
  m.pixels =
      std::min({static_cast<double>(letterDip) * view.dpiFactor,
                (m.boundsPixels[0] - 0.00001) / columns, (m.boundsPixels[1] - 0.00001) / rows});
  m.worldPerPixel = view.screenWidth > 0 ? static_cast<double>(view.world.x) / view.screenWidth : 0;
  return m;
}

float PreferredCellSize(const CellMeasure& m) {
  return static_cast<float>(m.worldPerPixel * m.pixels);
}

Vector2Int PreferredPuzzleSize(const CellMeasure& m) {
  // No free room (a window a few pixels tall): nothing fits, rather than a negative size.
  if (!(m.pixels > 0) || !(m.boundsPixels[0] > 0) || !(m.boundsPixels[1] > 0)) return {0, 0};
  // Counted in pixels on each axis: the camera's world width and height, in single precision,
  // disagree on the pixel size by more than the margin above.
  return {static_cast<int>(m.boundsPixels[0] / m.pixels),
          static_cast<int>(m.boundsPixels[1] / m.pixels)};
}

float FittedCellSize(Rect bounds, float preferred, Vector2Int size) {
  if (!(bounds.width > 0) || !(bounds.height > 0)) return 0;
  const float cell = std::min({preferred, bounds.width / static_cast<float>(std::max(1, size.x)),
                               bounds.height / static_cast<float>(std::max(1, size.y))});
  return cell > 0 ? cell : 0;
}

bool IsLegible(const View& view, float cell, float minLegibleDip) {
  if (!(cell > 0) || !(view.world.x > 0)) return false;
  const double pixels = static_cast<double>(cell) / view.world.x * view.screenWidth;
  // A hair of tolerance: a puzzle sized for exactly this cell must pass.
  return pixels + 1e-3 >= static_cast<double>(minLegibleDip) * view.dpiFactor;
}

}  // namespace GridGeometry
