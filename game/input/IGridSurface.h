// IGridSurface: what the grid input needs of the view it sits on (its camera and its cells).
#pragma once

#include "platform/engine/Math.h"

namespace Engine {
class Camera;
}
class LetterCell;

// Implemented by the grid view, on the same object as the GridInputHandler.
class IGridSurface {
 public:
  virtual ~IGridSurface() = default;
  // The camera the grid is drawn with; null: the main camera.
  virtual Engine::Camera* gridCamera() const = 0;
  // The letter cell containing a position in the grid object's space; null outside the grid or
  // without a puzzle.
  virtual LetterCell* CellAtLocal(Engine::Vector3 gridSpacePosition) const = 0;
};
