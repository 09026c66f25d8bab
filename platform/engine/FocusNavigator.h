// Keyboard focus over the interface: Tab and Shift+Tab move a focus ring over the controls the
// pointer could reach; Enter or Space clicks the focused one.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

// One per scene, beside the event system. A control is an active object with a click handler
// that a press at the centre of one of its raycast graphics would reach: a dialog's blocking
// backdrop therefore keeps the controls beneath it out of the order, and what is clipped out of
// a scroll view is out too, and so is a backdrop as large as the screen. Controls are visited in
// reading order: rows from the top of the screen down, left to right within a row.
//
// The ring shows from the first Tab until a pointer press, or until the focused control can no
// longer be reached (it closed, or a dialog came over it). Only while it shows do Enter and
// Space click the focused control, through its click handlers as a pointer click would; the
// keys are then taken (KeyTaken) so that nothing else acts on them in the same frame.
class FocusNavigator : public Component {
 public:
  struct Control {
    GameObject* object = nullptr;
    Rect bounds;    // screen pixels, origin bottom-left, y up: the union of its graphics
    Vector2 point;  // where a press reaches it
  };

  // The most recently enabled navigator, or nullptr.
  static FocusNavigator* current();
  // True when the focus took this frame's Enter or Space (the ring shows on a control).
  static bool KeyTaken();

  float ringWidth = 3;   // pixels, of each of the ring's two bands
  float ringMargin = 2;  // pixels between the control and the ring
  int ringSortingOrder = 30000;

  // The reachable controls now, in focus order.
  std::vector<Control> Controls() const;
  // The focused control while the ring shows, else nullptr.
  GameObject* focused() const;
  bool ringVisible() const { return showRing_; }
  // Moves the focus one control on (or back), wrapping; shows the ring.
  void MoveFocus(bool forward);
  // Clicks the focused control; false when the ring is hidden or nothing is focused.
  bool ActivateFocused();
  // Hides the ring until the next Tab (the grid cursor took the keyboard).
  void HideRing();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowRing(const Control* control);

  GameObject* focused_ = nullptr;  // checked against the live controls before every use
  bool showRing_ = false;
  GameObject* ring_ = nullptr;
};

}  // namespace Engine
