// A first-in first-out queue of actions posted from any thread and run by the thread that drains
// it.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Engine {

// Posting takes the lock; draining holds the (re-entrant) lock for the whole run, so an action may
// post more work, which runs in the same drain, after everything queued before it. Posts from
// other threads wait until the drain is over and run in the next one. Because of that, an action
// must never wait for a thread that might be posting to this queue.
class ActionQueue {
 public:
  using Action = std::function<void()>;

  // Appends `action` (an empty one is ignored). Any thread.
  void Post(Action action);

  // Runs queued actions in order until the queue is empty; returns how many ran. An action that
  // throws is logged as an exception and the drain goes on. A drain started from inside an action
  // of this queue does nothing, so actions never nest and finish in queue order.
  std::size_t Drain();

  // Cheap tests that never touch the container; a post racing with them may or may not be seen.
  bool IsEmpty() const { return _count.load(std::memory_order_acquire) == 0; }
  std::size_t Count() const { return _count.load(std::memory_order_acquire); }

 private:
  mutable std::recursive_mutex _mutex;
  std::deque<Action> _actions;
  std::atomic<std::size_t> _count{0};
  bool _draining = false;  // guarded by _mutex
};

}  // namespace Engine
