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
// A release whose pointer never went further than dipClickThreshold from the press is also a
// click: on the cell pressed, or off the grid when the press was on no cell.
class GridInputHandler : public Engine::Component {
 public:
  GridInputHandler() = default;
  // A copy starts without callbacks and without a drag.
  GridInputHandler(const GridInputHandler& other)
      : Engine::Component(other), dipClickThreshold(other.dipClickThreshold) {}

  // Density-independent pixels a press may move and still be a click.
  float dipClickThreshold = 12;

  std::function<void(LetterCell&)> onDragStarted;
  // Returns true when the drag is over (a word was found).
  std::function<bool(LetterCell&, Engine::Vector3)> onDrag;
  std::function<void()> onDragFinished;
  // Raised after the drag end of a click: the cell pressed, or null for a click off the grid.
  std::function<void(LetterCell*)> onClicked;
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
  // The press that may still turn out a click, and the cell it went down on.
  bool _clickPending = false;
  Engine::Vector2 _pressScreenPosition{};
  LetterCell* _pressCell = nullptr;
  // Screen pixels the pointer may move from the press and still click.
  float PixelClickThreshold() const;
  void TrackClick(Engine::Vector2 screenPosition);
};
