// Autoplay: word choice, the drag's pointer events and the found-word count.
#include "apps/lettergrove/Autoplay.h"

#include <algorithm>
#include <cstdlib>

#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

Autoplay::Autoplay(WordGrid& grid, Engine::Camera& camera, Pointer pointer, int wordCount)
    : _grid(grid), _camera(camera), _pointer(std::move(pointer)), _wanted(wordCount) {}

Engine::Vector2 Autoplay::ScreenOfCell(int x, int y) const {
  LetterCell* cell = _grid.grid()[{x, y}];
  const Engine::Vector3 screen = _camera.WorldToScreenPoint(cell->transform().position());
  return {screen.x, screen.y};
}

bool Autoplay::PickWord() {
  const auto& puzzle = _grid.puzzle();
  if (!puzzle || !_grid.isActiveAndEnabled()) return false;
  auto* input = _grid.gameObject().GetComponent<GridInputHandler>();
  if (!input || !input->isActiveAndEnabled()) return false;
  for (const auto& word : puzzle->Words()) {
    if (!word || word->Found() || !word->FirstCell() || !word->LastCell()) continue;
    _fromX = word->FirstCell()->X;
    _fromY = word->FirstCell()->Y;
    _toX = word->LastCell()->X;
    _toY = word->LastCell()->Y;
    _length = std::max(std::abs(_toX - _fromX), std::abs(_toY - _fromY));
    if (!_grid.grid().Contains({_fromX, _fromY}) || !_grid.grid().Contains({_toX, _toY})) return false;
    return true;
  }
  return false;
}

int Autoplay::FoundCount() const {
  int found = 0;
  if (const auto& puzzle = _grid.puzzle())
    for (const auto& word : puzzle->Words())
      if (word && word->Found()) ++found;
  return found;
}

void Autoplay::BeforeFrame() {
  if (_done) return;
  if (_settleFrames > 0) {
    if (--_settleFrames > 0) return;
    // The drag has been taken in: did it find the word?
    if (FoundCount() > _foundBefore) {
      ++_found;
      _failures = 0;
      Engine::Log::Info("Autoplay: found word " + std::to_string(_found));
    } else if (++_failures >= 3) {
      Engine::Log::Error("Autoplay: a drag over a hidden word did not find it");
      _failed = _done = true;
      return;
    }
  }
  if (_step < 0) {
    if (_wanted >= 0 && _found >= _wanted) {
      _done = true;
      return;
    }
    const auto& puzzle = _grid.puzzle();
    if (puzzle && _grid.isActiveAndEnabled() && puzzle->IsCompleted()) {
      _done = true;  // fewer words than asked for
      return;
    }
    if (!PickWord()) return;  // no puzzle on screen yet
    _foundBefore = FoundCount();
    _pointer.down(ScreenOfCell(_fromX, _fromY));
    _step = 0;
    return;
  }
  if (_step < _length) {
    ++_step;
    const float f = static_cast<float>(_step) / static_cast<float>(_length);
    const Engine::Vector2 a = ScreenOfCell(_fromX, _fromY);
    const Engine::Vector2 b = ScreenOfCell(_toX, _toY);
    _pointer.move(a + (b - a) * f);
    return;
  }
  _pointer.up(ScreenOfCell(_toX, _toY));
  _step = -1;
  _settleFrames = 2;
}
