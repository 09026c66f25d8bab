// BackgroundTaskBase: the per-frame report, cancellation and the worker's end.
#include "app/generation/BackgroundTaskBehaviour.h"

#include <typeinfo>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel {

// Runs one task at a time: BeginRun claims the component, the worker ends by raising a completion
// flag, and Update or the next BeginRun turns that flag into events outside the worker.
// WaitForTask cancels and joins, so the thread is gone before the members it uses.
BackgroundTaskBase::~BackgroundTaskBase() {
  WaitForTask();
}

void BackgroundTaskBase::CheckCancellationRequested() const {
  if (CancellationRequested()) throw CancellationRequestedException("Cancellation requested");
}

void BackgroundTaskBase::BeginRun() {
  if (IsActive()) throw std::logic_error("This instance is already running a background task");
  // The join must come before the flag is read: the worker clears _isActive first and sets
  // _taskCompleted after it, so without the join that completion could be missed.
  if (_worker.joinable()) _worker.join();  // the previous task has ended; its thread is finishing
  if (_taskCompleted.load(std::memory_order_acquire)) ReportCompletion();
  _cancellationRequested.store(false, std::memory_order_release);
  _isActive.store(true, std::memory_order_release);
}

void BackgroundTaskBase::LogCancellation(const CancellationRequestedException& e) {
  Engine::Log::Warning(e.what());
}

void BackgroundTaskBase::KeepFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Engine::Log::Exception(FullTypeName(typeid(e)), e.what());
  } catch (...) {
    Engine::Log::Exception("unknown", "a background task failed with a non-standard error");
  }
  _exceptionThrown = std::move(error);
}

void BackgroundTaskBase::Update() {
  if (_taskCompleted.load(std::memory_order_acquire)) ReportCompletion();
}

void BackgroundTaskBase::ReportCompletion() {
  // Flag and failure are both taken out before the events, so a handler may call Run: BeginRun
  // then finds nothing left to report, and the new task's failure cannot replace this one.
  _taskCompleted.store(false, std::memory_order_relaxed);
  std::exception_ptr error = std::exchange(_exceptionThrown, nullptr);
  TaskCompleted.Raise();
  if (error) ExceptionThrown.Raise(error);
}

void BackgroundTaskBase::OnDestroy() {
  WaitForTask();
}

void BackgroundTaskBase::WaitForTask() {
  if (IsActive()) Cancel();
  if (_worker.joinable()) _worker.join();
}

}  // namespace Tamsel
