// GridInputHandler: press, move and release, the over-element rule and screen-to-cell lookup.
#include "game/input/GridInputHandler.h"

#include "app/layout/ScreenUtils.h"
#include "game/grid/LetterCell.h"
#include "game/input/IGridSurface.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

// Turns the pointer into selection callbacks for the grid and, alongside, decides whether the same
// press also counts as a click. Update routes each frame to OnPress, OnMove or OnRelease; a press
// is mapped through the camera and the grid object's transform to a cell of the IGridSurface.
// _initialCell lives only as long as the drag, while _clickPending and _pressCell last until the
// release, so a click can be reported even when no drag began.
void GridInputHandler::Awake() {
  _gridRoot = &gameObject();
  surface();
}

IGridSurface* GridInputHandler::surface() const {
  // Only a found surface is cached; after a null the lookup runs again on the next call, so it
  // also works before Awake.
  if (!_surface) _surface = gameObject().GetComponent<IGridSurface>();
  return _surface;
}

void GridInputHandler::Update() {
  // A press and the first movement can arrive in one frame: the selection starts where the
  // button went down, and the next frame's move takes it to where the pointer is.
  if (Engine::Input::GetMouseButtonDown(0)) {
    OnPress(Engine::Input::mouseDownPosition());
  } else if (Engine::Input::GetMouseButtonUp(0)) {
    OnRelease(Engine::Input::mouseUpPosition());
  } else if (Engine::Input::GetMouseButton(0)) {
    OnMove(Engine::Input::mousePosition());
  }
}

bool GridInputHandler::IsPointerOverUI() {
  const Engine::EventSystem* events = Engine::EventSystem::current();
  if (!events) return false;
  if (events->IsPointerOverGameObject()) return true;
  return Engine::Input::touchCount() > 0 &&
         events->IsPointerOverGameObject(Engine::Input::GetTouch(0).fingerId);
}

void GridInputHandler::OnPress(Engine::Vector2 screenPosition) {
  if (onInputActiveStateChanged) onInputActiveStateChanged();
  // Cleared before the element test, so a press over an element can't inherit the click or drag of
  // an earlier one.
  _clickPending = false;
  _initialCell = nullptr;
  if (IsPointerOverUI()) return;
  _initialCell = ScreenPointToCell(screenPosition);
  // Set even when no cell was hit, because a press off the grid can still end as a click with a
  // null cell.
  _clickPending = true;
  _pressScreenPosition = screenPosition;
  _pressCell = _initialCell;
  if (!_initialCell) return;
  if (onDragStarted) onDragStarted(*_initialCell);
}

float GridInputHandler::PixelClickThreshold() const {
  return Tamsel::Utils::ScreenUtils::ScreenDpi() * dipClickThreshold / 160.0f;
}

// The flag is only ever cleared here: a pointer that strays too far and comes back is no longer
// clicking. At 160 dots per inch and the default 12, a distance of exactly 12 pixels still counts.
void GridInputHandler::TrackClick(Engine::Vector2 screenPosition) {
  if (_clickPending && (screenPosition - _pressScreenPosition).Length() > PixelClickThreshold())
    _clickPending = false;
}

void GridInputHandler::OnMove(Engine::Vector2 screenPosition) {
  // Runs before the early return, so presses without a cell or a drag callback are measured too.
  TrackClick(screenPosition);
  if (!_initialCell || !onDrag) return;
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera && surface()) camera = surface()->gridCamera();
  if (!camera) return;
  const Engine::Vector3 world =
      camera->ScreenToWorldPoint(Engine::Vector3(screenPosition.x, screenPosition.y, 0));
  // Dropping the cell ends the drag: further moves no longer reach onDrag until a new press lands
  // on a cell.
  if (onDrag(*_initialCell, world)) _initialCell = nullptr;
}

void GridInputHandler::OnRelease(Engine::Vector2 screenPosition) {
  if (onInputActiveStateChanged) onInputActiveStateChanged();
  TrackClick(screenPosition);
  // Both values are copied and the members reset before the drag callbacks run, so the click below
  // depends only on the copies.
  const bool click = _clickPending;
  LetterCell* clicked = _pressCell;
  _clickPending = false;
  _pressCell = nullptr;
  if (_initialCell) {
    // Takes the selection to the release point before the drag is finished.
    OnMove(screenPosition);
    if (onDragFinished) onDragFinished();
    _initialCell = nullptr;
  }
  if (click && onClicked) onClicked(clicked);
}

LetterCell* GridInputHandler::ScreenPointToCell(Engine::Vector2 screenPosition) const {
  const IGridSurface* grid = surface();
  if (!grid) return nullptr;
  const Engine::Camera* camera = grid->gridCamera() ? grid->gridCamera() : Engine::Camera::main();
  if (!camera) return nullptr;
  const Engine::Vector3 world =
      camera->ScreenToWorldPoint(Engine::Vector3(screenPosition.x, screenPosition.y, 0));
  // _gridRoot is null until Awake has run; the component's own object stands in for it.
  const Engine::GameObject& root = _gridRoot ? *_gridRoot : gameObject();
  return WorldPointToCell(root.transform().InverseTransformPoint(world));
}

LetterCell* GridInputHandler::WorldPointToCell(Engine::Vector3 gridSpacePosition) const {
  const IGridSurface* grid = surface();
  return grid ? grid->CellAtLocal(gridSpacePosition) : nullptr;
}
