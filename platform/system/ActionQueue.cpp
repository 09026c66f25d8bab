// The action queue: FIFO under a recursive mutex, drained completely by its owner thread.
#include "platform/system/ActionQueue.h"

#include <exception>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"

namespace Engine {

// Runs posted callables in arrival order under one recursive mutex, keeping an atomic count beside
// the deque so emptiness can be tested without locking; empty actions are dropped before that
// count changes.
void ActionQueue::Post(Action action) {
  if (!action) return;
  std::lock_guard lock(_mutex);
  _actions.push_back(std::move(action));
  _count.fetch_add(1, std::memory_order_release);
}

std::size_t ActionQueue::Drain() {
  if (IsEmpty()) return 0;
  std::lock_guard lock(_mutex);
  if (_draining) return 0;
  _draining = true;
  // Clears the flag on scope exit; declared after the lock, it is destroyed first, while the mutex
  // is still held.
  struct EndDrain {
    bool& draining;
    ~EndDrain() { draining = false; }
  } endDrain{_draining};
  std::size_t ran = 0;
  while (!_actions.empty()) {
    Action action = std::move(_actions.front());
    _actions.pop_front();
    _count.fetch_sub(1, std::memory_order_release);
    ++ran;
    try {
      action();
    } catch (const std::exception& e) {
      Log::Exception(Tamsel::FullTypeName(typeid(e)), e.what());
    } catch (...) {
      Log::Exception("unknown", "an action of the main-thread queue threw a non-standard error");
    }
  }
  return ran;
}

}  // namespace Engine
