// The delayed worker: a time-ordered task list served by one thread.
#include "platform/system/DelayedWorker.h"

#include <exception>
#include <memory>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"

namespace Engine {

DelayedWorker::~DelayedWorker() {
  std::thread thread;
  {
    std::lock_guard lock(_shared->mutex);
    _shared->stopping = true;
    _shared->finish = _atEnd == AtEnd::Finish;
    thread = std::move(_thread);
  }
  _shared->wake.notify_all();
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    // The last owner let go inside a task: nothing may wait for this thread here.
    {
      std::lock_guard lock(_shared->mutex);
      _shared->finish = false;
    }
    thread.detach();
    return;
  }
  thread.join();
}

void DelayedWorker::Post(std::chrono::milliseconds delay, Task task) {
  if (!task) return;
  const Clock::time_point due = Clock::now() + delay;
  // Woken under the lock: once it is released, a task may already have destroyed this worker.
  std::lock_guard lock(_shared->mutex);
  _shared->tasks.emplace(due, std::move(task));
  if (!_thread.joinable() && !_shared->stopping) {
    ++_shared->threadsStarted;
    _thread = std::thread(Run, _shared);
  }
  _shared->wake.notify_all();
}

std::size_t DelayedWorker::Pending() const {
  std::lock_guard lock(_shared->mutex);
  return _shared->tasks.size() + _shared->running;
}

std::uint64_t DelayedWorker::ThreadsStarted() const {
  std::lock_guard lock(_shared->mutex);
  return _shared->threadsStarted;
}

void DelayedWorker::Run(std::shared_ptr<Shared> shared) {
  std::unique_lock lock(shared->mutex);
  while (true) {
    if (shared->stopping && !shared->finish) {
      // Dropped tasks are destroyed outside the lock: their captures may post or log.
      std::multimap<Clock::time_point, Task> dropped;
      dropped.swap(shared->tasks);
      lock.unlock();
      return;
    }
    if (shared->tasks.empty()) {
      if (shared->stopping) return;
      shared->wake.wait(lock);
      continue;
    }
    const auto first = shared->tasks.begin();
    if (first->first > Clock::now()) {
      shared->wake.wait_until(lock, first->first);
      continue;
    }
    Task task = std::move(first->second);
    shared->tasks.erase(first);
    ++shared->running;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      Log::Exception(Tamsel::FullTypeName(typeid(e)), e.what());
    } catch (...) {
      Log::Exception("unknown", "a delayed task threw a non-standard error");
    }
    task = nullptr;
    lock.lock();
    --shared->running;
  }
}

}  // namespace Engine
