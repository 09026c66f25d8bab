// GestureHandler: press, move and release rules, the pixel threshold and the over-element test.
#include "game/input/GestureHandler.h"

#include "app/layout/ScreenUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"

namespace Tamsel::Utils {

// Turns the pointer into one gesture at a time: Update hands the frame's press, release or move to
// OnPress, OnRelease or OnMove, which share the press position, the threshold flag and the drag
// state. OnPress must come first, since it decides _canMove, and without that flag both moves and
// releases are dropped. From then on _dragThresholdReached separates a click from a drag, and
// _dragState tells whether the drag is still running or was cancelled by a handler.
GestureHandler::GestureHandler(const GestureHandler& other)
    : Engine::Component(other), GestureHandlerSettings(other) {}

// Clearing _canMove also silences the coming release: OnRelease returns early, so no DragFinished,
// Clicked or MouseUp follows.
void GestureHandler::ResetState() {
  _dragState = DragState::Finished;
  _canMove = false;
}

float GestureHandler::PixelDragThreshold() const {
  // At 160 dots per inch one unit is one pixel; at 320 the default 12 gives 320 * 12 / 160 = 24
  // pixels.
  return ScreenUtils::ScreenDpi() * dipDragThreshold / 160.0f;
}

void GestureHandler::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) {
    OnPress(Engine::Input::mouseDownPosition());
  } else if (Engine::Input::GetMouseButtonUp(0)) {
    OnRelease(Engine::Input::mouseUpPosition());
  } else if (Engine::Input::GetMouseButton(0)) {
    OnMove(Engine::Input::mousePosition());
  }
}

void GestureHandler::OnPress(Engine::Vector2 screenPosition) {
  _dragThresholdReached = false;
  _dragState = DragState::Waiting;
  _startScreenPosition = screenPosition;
  _startWorldPosition = ScreenToWorld(screenPosition);
  if (MouseDown.SubscriberCount() == 0) {
    _canMove = true;
    return;
  }
  _mouseDownArgs.WorldPosition = _startWorldPosition;
  // The record is reused, so a refusal left from an earlier press has to be cleared before
  // handlers see it.
  _mouseDownArgs.CancelUntilNextClick = false;
  MouseDown.Raise(_mouseDownArgs);
  _canMove = !_mouseDownArgs.CancelUntilNextClick;
}

void GestureHandler::OnMove(Engine::Vector2 screenPosition) {
  if (!_canMove) return;
  const Engine::Vector3 world = ScreenToWorld(screenPosition);
  MouseMove.Raise(world);
  if (!_dragThresholdReached) {
    const bool passed =
        !allowClicks || (screenPosition - _startScreenPosition).Length() > PixelDragThreshold();
    // Over an element the start is only postponed: the flag stays false, so a later move off the
    // element can still start the drag.
    if (!passed || (preventMouseDownOverUI && IsPointerOverUI())) return;
    // Stays set even when a handler cancels the start, so later moves don't raise DragStarted
    // again and the release doesn't become a click.
    _dragThresholdReached = true;
    _dragStartedArgs.WorldPosition = _startWorldPosition;
    _dragStartedArgs.Cancel = false;
    DragStarted.Raise(_dragStartedArgs);
    _dragState = _dragStartedArgs.Cancel ? DragState::Finished : DragState::Dragging;
  }
  if (_dragState != DragState::Dragging) return;
  _draggingArgs.StartWorldPosition = _startWorldPosition;
  _draggingArgs.CurrentWorldPosition = world;
  _draggingArgs.Cancel = false;
  Dragging.Raise(_draggingArgs);
  if (_draggingArgs.Cancel) _dragState = DragState::Finished;
}

void GestureHandler::OnRelease(Engine::Vector2 screenPosition) {
  if (!_canMove) return;
  const Engine::Vector3 world = ScreenToWorld(screenPosition);
  if (_dragThresholdReached) {
    // Brings Dragging handlers to the release point first; they may cancel there, so the state is
    // tested again before DragFinished.
    OnMove(screenPosition);
    if (_dragState == DragState::Dragging) DragFinished.Raise();
  } else if (allowClicks && !(preventMouseDownOverUI && IsPointerOverUI())) {
    Clicked.Raise(world);
  }
  MouseUp.Raise(world);
  _dragState = DragState::Finished;
  _startScreenPosition = {};
  _startWorldPosition = {};
}

Engine::Vector3 GestureHandler::ScreenToWorld(Engine::Vector2 screenPosition) const {
  const Engine::Camera* camera = targetCamera ? targetCamera : Engine::Camera::main();
  // With no camera at all, the pixel position itself serves as the world position.
  if (!camera) return Engine::Vector3(screenPosition);
  return camera->ScreenToWorldPoint(Engine::Vector3(screenPosition.x, screenPosition.y, 0));
}

bool GestureHandler::IsPointerOverUI() {
  const Engine::EventSystem* events = Engine::EventSystem::current();
  if (!events) return false;
  if (Engine::Input::touchCount() == 0) return events->IsPointerOverGameObject();
  return events->IsPointerOverGameObject(0);
}

}  // namespace Tamsel::Utils
