// Pointer, touch and key events collected between frames and fed to InputFeed once per frame.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace Engine {

// Positions are screen pixels, origin bottom-left, y up (as Input answers them).
//
// A frame has at most one edge of the primary pointer: a release that arrives in the frame of
// its press (a touchpad tap, a quick touch), or a press in the frame of a release, waits for the
// next frame, and so does everything queued after it. A reader that checks "went down" before
// "went up" then misses neither.
//
// A frame has at most one key press too, so that two quick presses (Tab, Tab; Tab, Enter) are
// two steps in their order, not one.
//
// The first finger down while no mouse button is held also drives the primary pointer, the way
// a phone lets a touch act as the mouse; other fingers only appear as touches. Fingers get small
// ids, the lowest free one first, so the first finger on the screen is finger 0.
class InputQueue {
 public:
  void PointerMove(Vector2 position);
  void PointerDown(Vector2 position);
  void PointerUp(Vector2 position);
  void FingerDown(std::int64_t finger, Vector2 position);
  void FingerMove(std::int64_t finger, Vector2 position);
  void FingerUp(std::int64_t finger, Vector2 position, bool canceled = false);
  void KeyDown(KeyCode key);
  // Typed text (UTF-8); it takes a frame's key turn, so keys and text stay in their order.
  void Text(std::string text);
  void Wheel(Vector2 steps);

  // Starts the frame (InputFeed::BeginFrame) and feeds it the events that belong to it.
  void FeedFrame();
  // Forgets queued events and touches (and resets InputFeed).
  void Reset();

  bool Pending() const { return !_events.empty(); }

 private:
  enum class Kind {
    PointerMove,
    PointerDown,
    PointerUp,
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    Key,
    Text,
    Wheel
  };
  struct Event {
    Kind kind;
    std::int64_t finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::Escape;
    std::string text;
  };
  struct TrackedTouch {
    std::int64_t finger;  // the device's id
    Touch touch;
    bool beganThisFrame = false;
  };
  enum class Holder { None, Mouse, Finger };

  // False when the event must wait for the next frame.
  bool Apply(const Event& e);
  TrackedTouch* Find(std::int64_t finger);
  int FreeFingerId() const;

  std::deque<Event> _events;
  std::vector<TrackedTouch> _touches;
  Holder _holder = Holder::None;
  std::int64_t _holderFinger = 0;
  bool _pressedThisFrame = false;
  bool _releasedThisFrame = false;
  bool _keyThisFrame = false;
};

}  // namespace Engine
