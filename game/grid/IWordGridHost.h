// IWordGridHost: what the grid view needs of the game screen (free space, end of the puzzle).
#pragma once

#include "platform/engine/Math.h"

// Implemented by the game screen; the grid view works without one (the whole camera view is
// free and a solved puzzle starts no end sequence).
class IWordGridHost {
 public:
  virtual ~IWordGridHost() = default;
  // Fractions of the game camera's viewport, measured downward from its top: x = 0, width = 1,
  // y = where the space free for the grid begins, height = where it ends (not its height).
  virtual Engine::Rect contentMarginsRatio() const = 0;
  // A dialog of the game screen has the keyboard: no cursor key reaches the grid.
  virtual bool KeyboardTakenFromGrid() const { return false; }
  // The last word was found in `seconds`: runs before the solve is recorded and the saved game
  // deleted.
  virtual void PuzzleSolving(float /*seconds*/) {}
  // Starts the end-of-puzzle sequence for a solve time in seconds.
  virtual void ShowGameOver(float newTime) = 0;
};
