// The interface event system: which element is under a pointer, and pointer events to handlers.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/UIEvents.h"

namespace Engine {

class UIGraphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  const UIGraphic* graphic = nullptr;
};

// One per scene. Each frame it reads the pointer input: the touches while there are any,
// the mouse's primary button otherwise, each pointer with its own state. A press goes to the
// nearest pointer-down handler at or above the topmost element under the pointer (the click
// handler there when there is none); moving past pixelDragThreshold begins a drag of the
// nearest drag handler, which cancels the pending click of another object; a release sends
// pointer-up, then a click when it ends over the object that took the press. The mouse also
// sends enter and exit as it moves; a touch enters on press and exits on release.
//
// An element is a graphic with raycastTarget set, under an enabled input receiver
// (GraphicRaycaster), not under a transparency group that stops blocking, and inside every
// mask above it.
class EventSystem : public Component {
 public:
  // The most recently enabled event system, or nullptr.
  static EventSystem* current();

  float pixelDragThreshold = 10;

  // Whether the mouse pointer is over an interface element now.
  bool IsPointerOverGameObject() const;
  // The same for the touch of `pointerId` (a finger id; kMousePointerId is the mouse); false
  // when that finger is not touching.
  bool IsPointerOverGameObject(int pointerId) const;
  // Elements under a screen point (pixels, origin bottom-left), topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

  GameObject* currentSelectedGameObject() const;
  // Deselects the current object (OnDeselect) and selects `object` (OnSelect); nullptr clears.
  void SetSelectedGameObject(GameObject* object);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
  };
  GameObject* TopElement(Vector2 screenPosition) const;
  void ProcessPress(PointerState& state, Vector2 position);
  void ProcessMove(PointerState& state, Vector2 position, bool hover);
  void ProcessRelease(PointerState& state, Vector2 position, bool hover);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ProcessMouse();
  void ProcessTouches();
  // Clears references to objects that are gone or going.
  void DropDeadReferences();
  void CancelPointer(PointerState& state);

  PointerState mouse_;
  bool mouseSeen_ = false;
  std::optional<Vector2> firstMousePosition_;
  std::map<int, PointerState> touches_;
  mutable GameObject* selected_ = nullptr;
};

}  // namespace Engine
