// Autoplay: finds the displayed puzzle's words one by one with pointer drags, as a player would.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Math.h"

class WordGrid;
namespace Engine {
class Camera;
}

// Driven once before each frame. Every drag goes in as pointer events (press on the word's
// first letter, moves across each cell, release on its last letter) into the backend's input
// queue, so the grid sees what a player's drag gives it.
class Autoplay {
 public:
  struct Pointer {
    std::function<void(Engine::Vector2)> down, move, up;
  };

  // `wordCount` < 0: every word of the puzzle.
  Autoplay(WordGrid& grid, Engine::Camera& camera, Pointer pointer, int wordCount);

  // Queues this frame's pointer event, if any.
  void BeforeFrame();
  // The words asked for are found (or the puzzle had fewer).
  bool done() const { return _done; }
  int wordsFound() const { return _found; }
  // A drag over a hidden word did not find it, three times in a row.
  bool failed() const { return _failed; }

 private:
  bool PickWord();
  int FoundCount() const;
  Engine::Vector2 ScreenOfCell(int x, int y) const;

  WordGrid& _grid;
  Engine::Camera& _camera;
  Pointer _pointer;
  int _wanted;
  int _found = 0;
  bool _done = false;
  // The drag in progress: cell positions from first to last, and the step reached.
  int _fromX = 0, _fromY = 0, _toX = 0, _toY = 0, _length = 0, _step = -1;
  int _settleFrames = 0;
  int _foundBefore = 0;
  int _failures = 0;
  bool _failed = false;
};
