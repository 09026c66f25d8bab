// Interface events: pointer event data and the pointer handler interfaces.
#pragma once

#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

// The mouse pointer's id; touches use their finger id (0 and up).
constexpr int kMousePointerId = -1;

// One pointer's state as the event system sends it. Positions are screen pixels with the
// origin at the bottom-left, y up.
struct PointerEventData {
  int pointerId = kMousePointerId;
  Vector2 position;
  Vector2 delta;                          // since the previous event of this pointer
  Vector2 pressPosition;                  // where the press began
  GameObject* pointerEnter = nullptr;     // the element under the pointer
  GameObject* pointerPress = nullptr;     // the element that took the press
  GameObject* rawPointerPress = nullptr;  // the element under the press, handler or not
  GameObject* pointerDrag = nullptr;      // the element that takes the drag
  bool eligibleForClick = false;
  bool dragging = false;
  // Clear it in OnInitializePotentialDrag to start dragging at the first move.
  bool useDragThreshold = true;
  int clickCount = 0;
};

// Implemented by components that take pointer events. The event system sends each event to
// the nearest object at or above the element under the pointer that has a handler for it.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Implemented by components that narrow where the graphic on their object takes the pointer: a
// point the graphic's rectangle holds is a hit only when every enabled filter there allows it.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace Engine
