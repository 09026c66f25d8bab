// One worker thread that runs tasks after a delay, in the order they fall due.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Engine {

// The answering thread of a simulated SDK: however many answers are asked for, there is one
// thread, started on the first post and ended by the destructor. Tasks due at the same moment run
// in posting order; a task may post more. Tasks never run on the posting thread, so a caller's
// state is never touched inside its own call.
class DelayedWorker {
 public:
  using Clock = std::chrono::steady_clock;
  using Task = std::function<void()>;

  // What the destructor does with tasks not yet run.
  enum class AtEnd {
    Drop,    // forgets them: for a worker that lives until the process exits
    Finish,  // runs every one, including what they post, each when due
  };

  explicit DelayedWorker(AtEnd atEnd = AtEnd::Finish) : _atEnd(atEnd) {}
  // Ends the thread as `atEnd` says and joins it. Destroyed from one of its own tasks, it drops
  // what is left and lets the thread end by itself.
  ~DelayedWorker();
  DelayedWorker(const DelayedWorker&) = delete;
  DelayedWorker& operator=(const DelayedWorker&) = delete;

  // Runs `task` on the worker once `delay` has passed. Any thread; an empty task is ignored.
  void Post(std::chrono::milliseconds delay, Task task);

  // Tasks posted and not yet finished (tests).
  std::size_t Pending() const;
  // Whether the worker thread was ever started (tests: one thread however many posts).
  std::uint64_t ThreadsStarted() const;

 private:
  struct Shared;
  static void Run(std::shared_ptr<Shared> shared);

  AtEnd _atEnd;
  std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
  std::thread _thread;  // guarded by _shared->mutex until joined
};

struct DelayedWorker::Shared {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::multimap<Clock::time_point, Task> tasks;  // equal keys keep their posting order
  std::size_t running = 0;
  bool stopping = false;
  bool finish = false;
  std::uint64_t threadsStarted = 0;
};

}  // namespace Engine
