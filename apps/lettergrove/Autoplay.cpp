// Autoplay: word choice, the drags through WordDragDriver and the found-word count.
#include "apps/lettergrove/Autoplay.h"

#include <string>
#include <utility>

#include "app/native/PluginPopupHost.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "platform/Log.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace {

constexpr int kDialogPressLimit = 3;

// Null when there is no popup host or no dialog on it; callers use it as a plain yes or no as
// well.
Engine::GameObject* OpenDialog() {
  auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  return host ? host->topDialog() : nullptr;
}

// The text of the dialog's child `name` (its title or message), or empty.
std::string TextOf(const Engine::GameObject& dialog, const std::string& name) {
  for (const Engine::Text* text : dialog.GetComponentsInChildren<Engine::Text>())
    if (text->gameObject().name == name) return text->text.get();
  return {};
}

}  // namespace

Autoplay::Autoplay(WordGrid& grid, Engine::Camera& camera, Engine::Backend& backend, int wordCount)
    : _grid(grid),
      _backend(backend),
      _drag(backend, WordDragDriver::CellsOf(grid, camera)),
      _wanted(wordCount) {}

// Takes the first unfound word in the puzzle's order, so a word whose drag missed is tried again
// next time.
bool Autoplay::BeginNextWord() {
  const auto& puzzle = _grid.puzzle();
  if (!puzzle || !_grid.isActiveAndEnabled()) return false;
  auto* input = _grid.gameObject().GetComponent<GridInputHandler>();
  if (!input || !input->isActiveAndEnabled()) return false;
  for (const auto& word : puzzle->Words()) {
    if (!word || word->Found() || !word->FirstCell() || !word->LastCell()) continue;
    const Engine::Vector2Int from{word->FirstCell()->X, word->FirstCell()->Y};
    const Engine::Vector2Int to{word->LastCell()->X, word->LastCell()->Y};
    // Cells outside the displayed grid start no drag; BeforeFrame asks again on the next frame.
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

bool Autoplay::AnswerOpenDialog() {
  Engine::GameObject* dialog = OpenDialog();
  if (!dialog) return false;
  const std::string title = TextOf(*dialog, "Title");
  const std::string message = TextOf(*dialog, "Message");
  // A new dialog may take the place of the last one in memory: its text tells them apart.
  const bool same = dialog == _lastDialog && title + '\n' + message == _lastDialogText;
  // The first press leaves the count at 0, the second makes it 1 and the third 2. Finding the same
  // dialog a fourth time makes it 3 and gives up.
  if (same && ++_dialogPresses >= kDialogPressLimit) {
    Engine::Log::Error("Autoplay: a press on the first button of the dialog did not close it");
    _failed = _done = true;
    return true;
  }
  if (!same) _dialogPresses = 0;
  // Kept for comparison only and never dereferenced, as the dialog may be gone by the next call.
  _lastDialog = dialog;
  _lastDialogText = title + '\n' + message;
  Engine::Button* button = dialog->GetComponentInChildren<Engine::Button>();
  const auto* rect = button ? button->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
  const Engine::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas) {
    Engine::Log::Error("Autoplay: the open dialog has no button to answer it with");
    _failed = _done = true;
    return true;
  }
  Engine::Vector2 centre{};
  // A quarter of each of the four corners adds up to their average, the middle of the button.
  for (const Engine::Vector2& corner : rect->GetCanvasCorners()) centre = centre + corner * 0.25f;
  // From canvas units to pointer coordinates: (100, 200) at a scale of 2 is pressed at (200, 400).
  _buttonPoint = centre * canvas->effectiveScaleFactor();
  Engine::Log::Info("Autoplay: answering the dialog \"" + (title.empty() ? message : title) +
                    "\" with its first button \"" + TextOf(button->gameObject(), "Label") + "\"");
  ++_dialogsAnswered;
  _backend.PointerDown(_buttonPoint);
  _buttonHeld = true;
  return true;
}

// Does at most one step per frame, in a fixed order: release a held button, continue a drag, let
// it settle, judge it, then answer a dialog or start the next word. Each early return lets the
// game run a frame on what was queued.
void Autoplay::BeforeFrame() {
  if (_done) return;
  if (_buttonHeld) {
    _backend.PointerUp(_buttonPoint);
    _buttonHeld = false;
    _settleFrames = 0;
    return;
  }
  if (_drag.active()) {
    if (OpenDialog()) _dialogDuringDrag = true;
    _drag.QueueNext();
    // The count of 2 lets two frames run after the release: the next call lowers it to 1 and
    // returns, the one after reaches 0 and judges the drag.
    if (!_drag.active()) _settleFrames = 2;  // the release went in
    return;
  }
  if (_settleFrames > 0) {
    if (--_settleFrames > 0) return;
    // The drag has been taken in: did it find the word?
    const bool dialogInTheWay = std::exchange(_dialogDuringDrag, false) || OpenDialog();
    if (FoundCount() > _foundBefore) {
      ++_found;
      _failures = 0;
      Engine::Log::Info("Autoplay: found word " + std::to_string(_found));
    } else if (dialogInTheWay) {
      // The dialog took the drag; it is answered below and the word dragged again.
    } else if (++_failures >= 3) {
      Engine::Log::Error("Autoplay: a drag over a hidden word did not find it");
      _failed = _done = true;
      return;
    }
  }
  // Tested before dialogs, so once enough words are found an open dialog is left alone. A negative
  // `_wanted` never ends here, only at the completed puzzle below.
  if (_wanted >= 0 && _found >= _wanted) {
    _done = true;
    return;
  }
  if (AnswerOpenDialog()) return;
  const auto& puzzle = _grid.puzzle();
  if (puzzle && _grid.isActiveAndEnabled() && puzzle->IsCompleted()) {
    _done = true;  // fewer words than asked for
    return;
  }
  if (!BeginNextWord()) return;  // no puzzle on screen yet
  // Taken before the press is queued, so that any rise seen after the drag has settled counts as
  // its success.
  _foundBefore = FoundCount();
  _drag.QueueNext();  // the press
}
