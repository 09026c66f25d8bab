// Autoplay: word choice, the drags through WordDragDriver and the found-word count.
#include "apps/lettergrove/Autoplay.h"

#include <string>

#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"

// Plays the puzzle one drag at a time, with at most one pointer step per BeforeFrame call. A call
// continues the active drag, waits for a finished one to take effect, or judges it by comparing
// FoundCount with the count taken before the press, and then goes on to the next word. A missed
// word is still the first unfound one, so it is tried again until three misses in a row end the
// run.
Autoplay::Autoplay(WordGrid& grid, Engine::Camera& camera, Engine::Backend& backend, int wordCount)
    : _grid(grid), _drag(backend, WordDragDriver::CellsOf(grid, camera)), _wanted(wordCount) {}

bool Autoplay::BeginNextWord() {
  const auto& puzzle = _grid.puzzle();
  if (!puzzle || !_grid.isActiveAndEnabled()) return false;
  auto* input = _grid.gameObject().GetComponent<GridInputHandler>();
  if (!input || !input->isActiveAndEnabled()) return false;
  for (const auto& word : puzzle->Words()) {
    if (!word || word->Found() || !word->FirstCell() || !word->LastCell()) continue;
    const Engine::Vector2Int from{word->FirstCell()->X, word->FirstCell()->Y};
    const Engine::Vector2Int to{word->LastCell()->X, word->LastCell()->Y};
    if (!_grid.grid().Contains(from) || !_grid.grid().Contains(to)) return false;
    _drag.Begin(from, to);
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
  if (_drag.active()) {
    _drag.QueueNext();
    // With 2, the next call only counts down and the one after it checks, which leaves the grid a
    // full frame to take in the release.
    if (!_drag.active()) _settleFrames = 2;  // the release went in
    return;
  }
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
  // A negative _wanted skips this test, so the run ends on IsCompleted instead; 0 ends it on the
  // first idle call.
  if (_wanted >= 0 && _found >= _wanted) {
    _done = true;
    return;
  }
  const auto& puzzle = _grid.puzzle();
  if (puzzle && _grid.isActiveAndEnabled() && puzzle->IsCompleted()) {
    _done = true;  // fewer words than asked for
    return;
  }
  if (!BeginNextWord()) return;  // no puzzle on screen yet
  _foundBefore = FoundCount();
  _drag.QueueNext();  // the press
}
