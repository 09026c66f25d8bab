// GestureHandler: a pointer gesture recogniser with a drag threshold, clicks and cancellable
// events.
#pragma once

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
}

namespace Tamsel::Utils {

// Handlers of MouseDown may refuse the whole press.
struct MouseDownEventArgs {
  Engine::Vector3 WorldPosition;
  bool CancelUntilNextClick = false;
};

// Handlers of DragStarted may cancel the drag before it begins.
struct DragStartedEventArgs {
  Engine::Vector3 WorldPosition;  // of the press
  bool Cancel = false;
};

// Handlers of Dragging may end the drag.
struct DraggingEventArgs {
  Engine::Vector3 StartWorldPosition;
  Engine::Vector3 CurrentWorldPosition;
  bool Cancel = false;
};

// Set with the scene; a copy of the handler copies it whole.
struct GestureHandlerSettings {
  // Screen-to-world conversion; the main camera when unset.
  Engine::Camera* targetCamera = nullptr;
  float dipDragThreshold = 12;
  // A release without a drag is a click; when false every move starts the drag at once.
  bool allowClicks = true;
  // No drag start and no click while the pointer is over an interface element.
  bool preventMouseDownOverUI = false;
};

// Reads the primary pointer once per frame (press, else release, else move while held). A press
// turns into a drag once the pointer has moved more than dipDragThreshold density-independent
// pixels from where it went down; a release before that is a click. The argument records are
// allocated once and reused for every event, so a handler must not keep a reference past its call.
class GestureHandler : public Engine::Component, public GestureHandlerSettings {
 public:
  enum class DragState { Waiting = 0, Dragging = 1, Finished = 2 };

  using Settings = GestureHandlerSettings;

  Tamsel::ServiceEvent<MouseDownEventArgs&> MouseDown;
  Tamsel::ServiceEvent<Engine::Vector3> MouseMove;
  Tamsel::ServiceEvent<Engine::Vector3> MouseUp;
  Tamsel::ServiceEvent<Engine::Vector3> Clicked;
  Tamsel::ServiceEvent<DragStartedEventArgs&> DragStarted;
  Tamsel::ServiceEvent<DraggingEventArgs&> Dragging;
  Tamsel::ServiceEvent<> DragFinished;

  GestureHandler() = default;
  // A copy takes the settings (one Settings value); its events start without handlers.
  GestureHandler(const GestureHandler& other);

  // Ends the gesture: state Finished, and no further moves until the next press.
  void ResetState();

  DragState dragState() const { return _dragState; }
  bool dragThresholdReached() const { return _dragThresholdReached; }
  // Screen dots per inch x dipDragThreshold / 160.
  float PixelDragThreshold() const;

  // The steps the frame runs, open for callers that drive the handler themselves. Positions are
  // screen pixels, origin bottom-left, y up.
  void OnPress(Engine::Vector2 screenPosition);
  void OnMove(Engine::Vector2 screenPosition);
  void OnRelease(Engine::Vector2 screenPosition);

 protected:
  void Update() override;

 private:
  Engine::Vector3 ScreenToWorld(Engine::Vector2 screenPosition) const;
  // With no touches the mouse pointer, otherwise touch 0.
  static bool IsPointerOverUI();

  Engine::Vector2 _startScreenPosition;
  Engine::Vector3 _startWorldPosition;
  bool _dragThresholdReached = false;
  bool _canMove = false;
  DragState _dragState = DragState::Finished;

  MouseDownEventArgs _mouseDownArgs;
  DragStartedEventArgs _dragStartedArgs;
  DraggingEventArgs _draggingArgs;
};

}  // namespace Tamsel::Utils
