// WordDragDriver: the press, the per-cell moves and the release of a drag, one per frame.
#include "game/input/WordDragDriver.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "platform/Backend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "puzzle/Word.h"

// Plays a word selection as pointer input, one backend event per QueueNext call. Begin sets the
// end cells and the length, then QueueNext sends the press, one move per cell and the release. Run
// does both and calls step after each event, which lets the caller process it before the next is
// queued.
WordDragDriver::WordDragDriver(Engine::Backend& backend, CellToScreen cellToScreen)
    : _backend(backend), _cellToScreen(std::move(cellToScreen)) {}

WordDragDriver::CellToScreen WordDragDriver::CellsOf(const WordGrid& grid,
                                                     const Engine::Camera& camera) {
  // The function holds references, so the grid and the camera must outlive it.
  return [&grid, &camera](Engine::Vector2Int cell) {
    const LetterCell* letter = grid.grid()[{cell.x, cell.y}];
    if (!letter)
      throw std::out_of_range("no letter cell at " + std::to_string(cell.x) + "," +
                              std::to_string(cell.y));
    const Engine::Vector3 screen = camera.WorldToScreenPoint(letter->transform().position());
    return Engine::Vector2{screen.x, screen.y};
  };
}

void WordDragDriver::Begin(Engine::Vector2Int from, Engine::Vector2Int to) {
  _from = from;
  _to = to;
  // The longer axis counts the steps: from (2,3) to (5,6) the length is 3, which makes five events
  // in all.
  _length = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  _next = 0;
}

void WordDragDriver::Begin(const Tamsel::WordSearch::Word& word) {
  if (!word.FirstCell() || !word.LastCell())
    throw std::invalid_argument("a word without cells cannot be dragged");
  Begin({word.FirstCell()->X, word.FirstCell()->Y}, {word.LastCell()->X, word.LastCell()->Y});
}

bool WordDragDriver::QueueNext() {
  // The release sets _next to -1, so further calls queue nothing until Begin runs again.
  if (_next < 0) return false;
  if (_next == 0) {
    _backend.PointerDown(_cellToScreen(_from));
  } else if (_next <= _length) {
    // For length 3 the moves land at 1/3, 2/3 and 1 of the way. Length 0 goes from press straight
    // to release, so this never divides by zero.
    const float f = static_cast<float>(_next) / static_cast<float>(_length);
    const Engine::Vector2 a = _cellToScreen(_from);
    const Engine::Vector2 b = _cellToScreen(_to);
    _backend.PointerMove(a + (b - a) * f);
  } else {
    _backend.PointerUp(_cellToScreen(_to));
    _next = -1;
    return true;
  }
  ++_next;
  return true;
}

void WordDragDriver::Run(Engine::Vector2Int from, Engine::Vector2Int to,
                         const std::function<void()>& step) {
  Begin(from, to);
  while (QueueNext()) step();
}

void WordDragDriver::Run(const Tamsel::WordSearch::Word& word, const std::function<void()>& step) {
  Begin(word);
  while (QueueNext()) step();
}
