// GridGeometry: the grid view's pure arithmetic: drag direction and length, free room, cell sizes.
#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace GridGeometry {

// The direction index of a drag at `angle` radians, measured with y downwards: the quotient by
// 45 degrees rounded with halves to even, modulo 8.
int DirectionIndexForAngle(float angle);
// The direction index 0-7 (0 right, 2 down, 4 left, 6 up on screen) of a drag from `start` to
// `pointer`, world positions with y upwards.
int DragDirection(Engine::Vector3 start, Engine::Vector3 pointer);
// The length in cells (without the start cell) of that drag along `direction`.
int DragLength(Engine::Vector3 start, Engine::Vector3 pointer, int direction, float cellSize);

// The free room for the grid in world units (x, y from the top-left of the view; width, height):
// the view of `world` size within `margins` (left, top, right, bottom as fractions of the view),
// less `padding` (fractions of the free width and height) on each side.
Engine::Rect PuzzleBounds(Engine::Vector2 world, Engine::Rect margins, Engine::Vector2 padding);

// The preferred cell size in screen pixels and the world units per pixel, in double precision:
// in single precision the 0.00001-pixel margin vanishes and a screen that holds exactly the
// minimum puzzle is offered one row or column less.
struct CellMeasure {
  std::array<double, 2> boundsPixels{};  // the free room, screen pixels
  double pixels = 0;
  double worldPerPixel = 0;
};

// What the screen sees of the camera: its world size and the screen in pixels.
struct View {
  Engine::Vector2 world;
  double screenWidth = 0;
  double screenHeight = 0;
  double dpiFactor = 1;  // pixels per density-independent pixel
};

// The preferred cell: `letterDip` at the screen's density, smaller when `minPuzzleSize` cells
// would not fit `bounds`.
CellMeasure MeasureCell(const View& view, Engine::Rect bounds, float letterDip,
                        Engine::Vector2Int minPuzzleSize);
// The preferred cell size in world units.
float PreferredCellSize(const CellMeasure& m);
// (columns, rows) of preferred cells that fit; (0, 0) without free room.
Engine::Vector2Int PreferredPuzzleSize(const CellMeasure& m);
// The cell size, world units, a puzzle of `size` cells is shown with: `preferred`, smaller when
// the puzzle needs more room than `bounds`. 0 when there is no free room.
float FittedCellSize(Engine::Rect bounds, float preferred, Engine::Vector2Int size);
// A cell of `cell` world units is at least `minLegibleDip` on the screen.
bool IsLegible(const View& view, float cell, float minLegibleDip);

}  // namespace GridGeometry
