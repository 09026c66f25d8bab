// Fuzz target: arbitrary sequences of pointer, finger and key events fed frame by frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "platform/engine/Input.h"
#include "platform/engine/InputQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::InputQueue queue;
  queue.Reset();
  std::set<std::int64_t> down;  // fingers down as the events say
  std::size_t frames = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::uint8_t op = data[i] % 9;
    const std::int64_t finger = data[i + 1] % 6;
    const Engine::Vector2 p{static_cast<float>(data[i + 1]), static_cast<float>(data[i] >> 3)};
    switch (op) {
      case 0:
        queue.PointerDown(p);
        break;
      case 1:
        queue.PointerMove(p);
        break;
      case 2:
        queue.PointerUp(p);
        break;
      case 3:
        queue.FingerDown(finger, p);
        down.insert(finger);
        break;
      case 4:
        queue.FingerMove(finger, p);
        break;
      case 5:
        queue.FingerUp(finger, p, (data[i + 1] & 0x80) != 0);
        down.erase(finger);
        break;
      case 6:
        queue.KeyDown(static_cast<Engine::KeyCode>(data[i + 1] % 5));  // Escape to Space
        break;
      default:
        queue.FeedFrame();
        ++frames;
        // Touches are fingers that are down, or that left in this frame: never more than six.
        if (Engine::Input::touchCount() > 6) std::abort();
        std::set<int> ids;
        for (int t = 0; t < Engine::Input::touchCount(); ++t)
          ids.insert(Engine::Input::GetTouch(t).fingerId);
        if (static_cast<int>(ids.size()) != Engine::Input::touchCount())
          std::abort();  // ids are unique
        if (Engine::Input::GetMouseButtonDown(0) && Engine::Input::GetMouseButtonUp(0))
          std::abort();
        int keys = 0;  // at most one key press a frame
        for (int k = 0; k < 5; ++k)
          keys += Engine::Input::GetKeyDown(static_cast<Engine::KeyCode>(k)) ? 1 : 0;
        if (keys > 1) std::abort();
        break;
    }
  }
  // Every queued event is fed within a bounded number of frames once input stops.
  for (int f = 0; f < 1000 && queue.Pending(); ++f) queue.FeedFrame();
  if (queue.Pending()) std::abort();
  queue.Reset();
  (void)frames;
  return 0;
}
