// GridInputHandler: the primary pointer turned into drag start, move and end calls on the grid
// view.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

class IGridSurface;
class LetterCell;

// On the grid object, beside the grid view (its IGridSurface), which enables it only while a puzzle
// is shown. A press on a letter cell starts a selection at once (no threshold); presses over
// interface elements are ignored. Each frame exactly one of press, release or move is handled.
class GridInputHandler : public Engine::Component {
 public:
  GridInputHandler() = default;
  // A copy starts without callbacks and without a drag.
  GridInputHandler(const GridInputHandler& other) : Engine::Component(other) {}

  std::function<void(LetterCell&)> onDragStarted;
  // Returns true when the drag is over (a word was found).
  std::function<bool(LetterCell&, Engine::Vector3)> onDrag;
  std::function<void()> onDragFinished;
  // Raised on every press and release.
  std::function<void()> onInputActiveStateChanged;

  // The letter cell under a screen point (pixels, origin bottom-left), or null.
  LetterCell* ScreenPointToCell(Engine::Vector2 screenPosition) const;
  // The letter cell containing a position in the grid object's space, or null.
  LetterCell* WorldPointToCell(Engine::Vector3 gridSpacePosition) const;

  // The cell the current drag started on; null when no drag is active.
  LetterCell* initialCell() const { return _initialCell; }

  // The steps the frame runs; positions are screen pixels, origin bottom-left, y up.
  void OnPress(Engine::Vector2 screenPosition);
  void OnMove(Engine::Vector2 screenPosition);
  void OnRelease(Engine::Vector2 screenPosition);

 protected:
  void Awake() override;
  void Update() override;

 private:
  IGridSurface* surface() const;
  // The mouse pointer, or the first touch's finger when there are touches, is over an element.
  static bool IsPointerOverUI();

  mutable IGridSurface* _surface = nullptr;
  Engine::GameObject* _gridRoot = nullptr;
  LetterCell* _initialCell = nullptr;
};
