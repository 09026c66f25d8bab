// Per-frame feeding of pointer, touch and key events (rules in InputQueue.h).
#include "platform/engine/InputQueue.h"

#include <algorithm>

namespace Engine {

// Events of all kinds share one queue, so their order across mouse, fingers and keys is kept.
// Nothing reaches InputFeed until FeedFrame applies them.
void InputQueue::PointerMove(Vector2 p) {
  _events.push_back({Kind::PointerMove, 0, p});
}
void InputQueue::PointerDown(Vector2 p) {
  _events.push_back({Kind::PointerDown, 0, p});
}
void InputQueue::PointerUp(Vector2 p) {
  _events.push_back({Kind::PointerUp, 0, p});
}
void InputQueue::FingerDown(std::int64_t f, Vector2 p) {
  _events.push_back({Kind::FingerDown, f, p});
}
void InputQueue::FingerMove(std::int64_t f, Vector2 p) {
  _events.push_back({Kind::FingerMove, f, p});
}
void InputQueue::FingerUp(std::int64_t f, Vector2 p, bool canceled) {
  _events.push_back({canceled ? Kind::FingerCancel : Kind::FingerUp, f, p});
}
void InputQueue::KeyDown(KeyCode key) {
  _events.push_back({Kind::Key, 0, {}, key});
}
// Empty text is dropped here because applying it would use up a frame's key turn for nothing. The
// Escape is only a filler: Apply never reads the key of a Text event.
void InputQueue::Text(std::string text) {
  if (!text.empty()) _events.push_back({Kind::Text, 0, {}, KeyCode::Escape, std::move(text)});
}
void InputQueue::Wheel(Vector2 steps) {
  _events.push_back({Kind::Wheel, 0, steps});
}

// _holderFinger may keep its old value, as it is read only while _holder is Finger.
void InputQueue::Reset() {
  _events.clear();
  _touches.clear();
  _holder = Holder::None;
  _pressedThisFrame = _releasedThisFrame = _keyThisFrame = false;
  InputFeed::Reset();
}

// The pointer is into _touches, so adding or erasing a touch invalidates it.
InputQueue::TrackedTouch* InputQueue::Find(std::int64_t finger) {
  auto it = std::find_if(_touches.begin(), _touches.end(),
                         [&](const TrackedTouch& t) { return t.finger == finger; });
  return it == _touches.end() ? nullptr : &*it;
}

// Ends at the latest with the number of tracked touches as the id. A lifted finger keeps its id
// until the next FeedFrame erases it: with 0 and 1 down and 1 just lifted, a finger landing in the
// same frame gets 2.
int InputQueue::FreeFingerId() const {
  for (int id = 0;; ++id) {
    if (std::none_of(_touches.begin(), _touches.end(),
                     [&](const TrackedTouch& t) { return t.touch.fingerId == id; })) {
      return id;
    }
  }
}

// Events are applied until one is refused, which stays at the front. Every refusal rests on a flag
// cleared here, so the first event of a frame is always accepted and the queue cannot stall.
// Press, release, press queued together take three frames.
void InputQueue::FeedFrame() {
  InputFeed::BeginFrame();
  _pressedThisFrame = _releasedThisFrame = _keyThisFrame = false;
  // These were reported by the previous frame's SetTouches, so their one frame is over.
  std::erase_if(_touches, [](const TrackedTouch& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (TrackedTouch& t : _touches) {
    t.touch.phase = TouchPhase::Stationary;
    t.beganThisFrame = false;
  }
  while (!_events.empty() && Apply(_events.front())) _events.pop_front();

  std::vector<Touch> touches;
  touches.reserve(_touches.size());
  for (const TrackedTouch& t : _touches) touches.push_back(t.touch);
  InputFeed::SetTouches(std::move(touches));
}

// A refused event is applied again next frame, so each case must return false before it changes
// any state.
bool InputQueue::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::PointerMove:
      if (_holder != Holder::Finger) InputFeed::PointerMove(e.position);
      return true;
    case Kind::PointerDown:
      // Dropped, not delayed: the pointer is already held.
      if (_holder != Holder::None) return true;
      if (_releasedThisFrame) return false;
      _holder = Holder::Mouse;
      _pressedThisFrame = true;
      InputFeed::PointerDown(e.position);
      return true;
    case Kind::PointerUp:
      if (_holder != Holder::Mouse) return true;
      if (_pressedThisFrame) return false;
      _holder = Holder::None;
      _releasedThisFrame = true;
      InputFeed::PointerUp(e.position);
      return true;
    case Kind::FingerDown: {
      if (Find(e.finger)) return true;  // a repeated down of a finger already down
      if (_holder == Holder::None && _releasedThisFrame)
        return false;  // it would press the pointer
      _touches.push_back({e.finger, Touch{FreeFingerId(), e.position, TouchPhase::Began}, true});
      if (_holder == Holder::None) {
        _holder = Holder::Finger;
        _holderFinger = e.finger;
        _pressedThisFrame = true;
        InputFeed::PointerDown(e.position);
      }
      return true;
    }
    case Kind::FingerMove: {
      TrackedTouch* t = Find(e.finger);
      if (!t) return true;
      t->touch.position = e.position;
      // Began stays Began, so a finger that lands and moves in one frame is still seen to start.
      if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
      if (_holder == Holder::Finger && _holderFinger == e.finger)
        InputFeed::PointerMove(e.position);
      return true;
    }
    case Kind::FingerUp:
    case Kind::FingerCancel: {
      TrackedTouch* t = Find(e.finger);
      if (!t) return true;
      // Ending it now would overwrite Began before the touches are sent. This holds for fingers
      // that don't drive the pointer too.
      if (t->beganThisFrame) return false;
      t->touch.position = e.position;
      t->touch.phase = e.kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      // A cancel releases the pointer as well. Fingers still down don't inherit it; the next new
      // press does.
      if (_holder == Holder::Finger && _holderFinger == e.finger) {
        _holder = Holder::None;
        _releasedThisFrame = true;
        InputFeed::PointerUp(e.position);
      }
      return true;
    }
    case Kind::Key:
      if (_keyThisFrame) return false;
      _keyThisFrame = true;
      InputFeed::KeyDown(e.key);
      return true;
    case Kind::Text:
      if (_keyThisFrame) return false;
      _keyThisFrame = true;
      InputFeed::Text(e.text);
      return true;
    case Kind::Wheel:
      // The steps travel in the position field and add up within a frame.
      InputFeed::Scroll(e.position);
      return true;
  }
  return true;
}

}  // namespace Engine
