// Pointer, touch and key input as the frame sees it; the backend feeds it between frames.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom-left, y up
  TouchPhase phase = TouchPhase::Began;
};

// Escape is the back key; BackTab is Tab with Shift held; the arrows move the grid cursor.
enum class KeyCode {
  Escape,
  Tab,
  BackTab,
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
  // The number pad's corner keys: one cell along a diagonal.
  UpLeft,
  UpRight,
  DownLeft,
  DownRight,
  Home,
  End,
  PageUp,
  PageDown,
  // Deletes the character before a text field's caret.
  Backspace,
  Count  // the number of keys above; never pressed
};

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
  // How often the key went down this frame (a fast typist's presses can share a frame).
  static int GetKeyPresses(KeyCode key);
  // The text typed this frame (UTF-8, as the keyboard layout gives it), for text fields.
  static const std::string& inputString();
  // False makes every query above answer "nothing pressed" (input receivers switched off).
  static bool enabled;
};

// The back key's one use per frame. A view that closes on it and lies over the game (a dialog, a
// full-screen card, a form) takes it in Update; what is left reaches the game screen in
// LateUpdate, which closes its own panels and only then sends the game to the background. A back
// key that comes within CloseGuardSeconds (real time) of one that closed something never sends
// the game to the background: it was pressed for the view that had just closed.
class BackKey {
 public:
  static constexpr double CloseGuardSeconds = 0.5;

  // The back key went down this frame and nothing has taken it yet.
  static bool Pending();
  // Takes this frame's back key; `closedSomething` starts the guard. False when none is pending.
  static bool Take(bool closedSomething = true);
  // Takes the pending back key for the move to the background: false (and the key is still
  // taken) when it comes within the guard of a close.
  static bool TakeForBackground();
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
  static void Text(std::string_view utf8);
  static void Scroll(Vector2 steps);
  static void Reset();
};

}  // namespace Engine
