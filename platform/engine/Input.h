// Pointer, touch and key input as the frame sees it; the backend feeds it between frames.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom-left, y up
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape };  // Escape is the back key

// Read by components during a frame. Positions are screen pixels with the origin at the
// bottom-left corner and y upwards.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vector2 mousePosition();
  // Where the primary button went down (up) in this frame's last press (release); the pointer
  // may have moved on since in the same frame. mousePosition() when there was none.
  static Vector2 mouseDownPosition();
  static Vector2 mouseUpPosition();
  // Wheel steps this frame (y > 0: away from the user, scrolling up).
  static Vector2 mouseScrollDelta();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);
  // False makes every query above answer "nothing pressed" (input receivers switched off).
  static bool enabled;
};

// Fed by a backend (or a test) before each frame; `BeginFrame` clears the per-frame edges.
class InputFeed {
 public:
  static void BeginFrame();
  static void PointerMove(Vector2 position);
  static void PointerDown(Vector2 position);
  static void PointerUp(Vector2 position);
  static void SetTouches(std::vector<Touch> touches);
  static void KeyDown(KeyCode key);
  static void Scroll(Vector2 steps);
  static void Reset();
};

}  // namespace Engine
