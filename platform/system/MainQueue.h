// The main-thread queue: work posted from any thread, run by the frame loop once per frame.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/system/ActionQueue.h"

namespace Engine {

// The process-wide ActionQueue that the frame loop drains before each scene step. Worker threads
// (HTTP answers, simulated SDK callbacks) hand their results to the main thread only through it.
class MainQueue {
 public:
  static void Post(std::function<void()> action) { Queue().Post(std::move(action)); }
  // Called by the frame loop on the main thread; see ActionQueue::Drain.
  static std::size_t Drain() { return Queue().Drain(); }
  static bool IsEmpty() { return Queue().IsEmpty(); }

  // The queue itself, for the application's dispatcher to wrap.
  static ActionQueue& Queue();
};

}  // namespace Engine
