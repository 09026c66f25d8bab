// WordDragDriver: a player's drag over the grid, from one letter cell to another, as pointer
// events.
#pragma once

#include <functional>

#include "platform/engine/Math.h"

namespace Engine {
class Backend;
class Camera;
}  // namespace Engine
namespace Tamsel::WordSearch {
class Word;
}
class WordGrid;

// One pointer event per frame, into the backend's input queue, so the grid takes the drag in
// through the same input path as a player's: the press on the first cell, one move per cell
// along the straight line to the last one, the release on the last cell. Cell positions are
// read again for every event, so a grid that moves under the drag is followed.
//
// Frame by frame (a driver called before each frame):
//     drag.Begin(from, to);  ...  each frame: drag.QueueNext();  until !drag.active()
// or at once, stepping the frames itself:
//     drag.Run(from, to, [&] { backend.Step(); });
class WordDragDriver {
 public:
  // The screen point (pixels, origin bottom-left, y up) of a letter cell's centre.
  using CellToScreen = std::function<Engine::Vector2(Engine::Vector2Int cell)>;

  // Neither is owned; both must outlive the driver.
  WordDragDriver(Engine::Backend& backend, CellToScreen cellToScreen);

  // The centres of `grid`'s letter cells as `camera` shows them.
  static CellToScreen CellsOf(const WordGrid& grid, const Engine::Camera& camera);

  // Starts a drag (the press goes in with the next QueueNext), dropping one in progress.
  void Begin(Engine::Vector2Int from, Engine::Vector2Int to);
  // From a hidden word's first letter to its last.
  void Begin(const Tamsel::WordSearch::Word& word);
  // Queues the drag's next pointer event. False when the release has gone in already (or no
  // drag was begun) and nothing was queued.
  bool QueueNext();
  // A drag was begun and its release has not been queued yet.
  bool active() const { return _next >= 0; }

  // The whole drag, calling `step` after every event (each event gets a frame of its own).
  void Run(Engine::Vector2Int from, Engine::Vector2Int to, const std::function<void()>& step);
  void Run(const Tamsel::WordSearch::Word& word, const std::function<void()>& step);

 private:
  Engine::Backend& _backend;
  CellToScreen _cellToScreen;
  Engine::Vector2Int _from{}, _to{};
  int _length = 0;  // moves: one per cell after the first
  int _next = -1;   // 0: the press; 1.._length: the moves; _length + 1: the release
};
