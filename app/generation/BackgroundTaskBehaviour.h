// BackgroundTaskBehaviour<TParam>: a task with one parameter run on a worker, reported on the main
// thread.
#pragma once

#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"

namespace Tamsel {

// The part that does not depend on the parameter: the worker, the flags and the events.
//
// Run starts the task on a new worker thread (or on the calling thread with RunOnSameThread).
// When it ends, the worker writes the failure (if any), clears IsActive and, last, sets the
// completion flag with release ordering; the per-frame step reads the flag with acquire
// ordering and raises TaskCompleted, then ExceptionThrown for a failure. Cancellation is
// cooperative: Cancel sets a flag that the task reads through CheckCancellationRequested, and
// a cancelled task ends with a warning in the log and TaskCompleted only.
class BackgroundTaskBase : public Engine::Component {
 public:
  class CancellationRequestedException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  Tamsel::ServiceEvent<> TaskCompleted;
  Tamsel::ServiceEvent<std::exception_ptr> ExceptionThrown;
  bool RunOnSameThread = false;

  bool IsActive() const { return _isActive.load(std::memory_order_acquire); }
  void Cancel() { _cancellationRequested.store(true, std::memory_order_release); }

  ~BackgroundTaskBase() override;

 protected:
  BackgroundTaskBase() = default;
  // A copy has the settings, no task and no listeners.
  BackgroundTaskBase(const BackgroundTaskBase& other)
      : Component(other), RunOnSameThread(other.RunOnSameThread) {}

  bool CancellationRequested() const {
    return _cancellationRequested.load(std::memory_order_acquire);
  }
  // For the task body: throws CancellationRequestedException "Cancellation requested" once
  // Cancel has been called since the task started.
  void CheckCancellationRequested() const;

  // Run's first part: fails with "This instance is already running a background task" while
  // active (changing nothing); reports a previous task's completion that no frame has reported
  // yet, so each task is reported once; then marks the task active.
  void BeginRun();
  // Run's last part: `body` on this thread or on a new worker.
  template <class Body>
  void Launch(Body body) {
    if (RunOnSameThread) {
      Wrap(body);
      return;
    }
    _worker = std::thread([this, body = std::move(body)]() mutable { Wrap(body); });
  }
  // Asks a running task to stop and waits for its worker. The destruction step does it, so no
  // task outlives its component.
  void WaitForTask();

  void Update() override;
  void OnDestroy() override;

 private:
  template <class Body>
  void Wrap(Body& body) {
    try {
      body();
    } catch (const CancellationRequestedException& e) {
      LogCancellation(e);
    } catch (...) {
      KeepFailure(std::current_exception());
    }
    _isActive.store(false, std::memory_order_release);
    _taskCompleted.store(true, std::memory_order_release);
  }
  static void LogCancellation(const CancellationRequestedException& e);
  void KeepFailure(std::exception_ptr error);
  void ReportCompletion();

  std::thread _worker;
  std::atomic<bool> _isActive{false};
  std::atomic<bool> _cancellationRequested{false};
  std::atomic<bool> _taskCompleted{false};
  std::exception_ptr _exceptionThrown;  // written by the worker before _taskCompleted
};

// A subclass supplies RunTask (the work, on the worker) and may supply TaskWillStart (on the
// calling thread, just before the task starts).
template <class TParam>
class BackgroundTaskBehaviour : public BackgroundTaskBase {
 public:
  // Waits for a task still running when the component goes without its destruction step
  // (it never woke).
  ~BackgroundTaskBehaviour() override { WaitForTask(); }

  void Run(TParam param) {
    BeginRun();
    _param = std::move(param);
    TaskWillStart(_param);
    Launch([this] { RunTask(_param); });
  }

 protected:
  BackgroundTaskBehaviour() = default;
  BackgroundTaskBehaviour(const BackgroundTaskBehaviour& other) : BackgroundTaskBase(other) {}
  virtual void RunTask(TParam& param) = 0;
  virtual void TaskWillStart(TParam& param) { (void)param; }

 private:
  TParam _param{};
};

}  // namespace Tamsel
