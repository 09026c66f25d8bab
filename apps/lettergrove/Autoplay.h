// Autoplay: finds the displayed puzzle's words one by one with pointer drags, as a player would.
#pragma once

#include <string>

#include "game/input/WordDragDriver.h"

class WordGrid;
namespace Engine {
class Backend;
class Camera;
}  // namespace Engine

// Driven once before each frame. Every drag goes in through WordDragDriver as pointer events
// (press on the word's first letter, moves across each cell, release on its last letter) into
// the backend's input queue, so the grid sees what a player's drag gives it. A dialog over the
// game (an in-app message, the consent form, an alert) is answered first, as a player would:
// a press and release on its first button, with one log line saying so.
class Autoplay {
 public:
  // `wordCount` < 0: every word of the puzzle. None is owned.
  Autoplay(WordGrid& grid, Engine::Camera& camera, Engine::Backend& backend, int wordCount);

  // Queues this frame's pointer event, if any.
  void BeforeFrame();
  // The words asked for are found (or the puzzle had fewer).
  bool done() const { return _done; }
  int wordsFound() const { return _found; }
  // A drag over a hidden word did not find it, three times in a row, or a dialog stayed open
  // after three presses on its first button.
  bool failed() const { return _failed; }
  int dialogsAnswered() const { return _dialogsAnswered; }

 private:
  // Queues the press on the open dialog's first button (the release follows next frame); false
  // when no dialog is open.
  bool AnswerOpenDialog();
  // Begins the drag over the first word not found yet; false when no puzzle takes input.
  bool BeginNextWord();
  int FoundCount() const;

  WordGrid& _grid;
  Engine::Backend& _backend;
  WordDragDriver _drag;
  int _wanted;
  int _found = 0;
  bool _done = false;
  int _settleFrames = 0;
  int _foundBefore = 0;
  int _failures = 0;
  bool _failed = false;
  // The press on a dialog's button waiting for its release, and where.
  bool _buttonHeld = false;
  Engine::Vector2 _buttonPoint{};
  // The dialog last pressed, and how many presses it took so far.
  const void* _lastDialog = nullptr;
  std::string _lastDialogText;
  int _dialogPresses = 0;
  int _dialogsAnswered = 0;
  // A dialog was open while the current drag went in: a miss then is the dialog's doing.
  bool _dialogDuringDrag = false;
};
