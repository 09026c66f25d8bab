// Routine waits and the runner that resumes routines frame by frame.
#include "platform/engine/Routine.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
// Suspends routines with a recorded wait and resumes them once it has passed. Each co_await stores
// a Wait, stamped with the current frame, in the promise; Advance finds the innermost nested
// routine, asks Ready about its wait and resumes it. The runner owns the coroutine frames through
// entries_, and running_ counts the passes in progress. Stopping only marks an entry, and Sweep
// destroys marked ones when no pass is running, so a routine may stop itself without losing its
// frame mid-run.
Routine::Wait MakeWait(Routine::Wait::Kind kind, double until = 0,
                       std::function<bool()> condition = {}) {
  Routine::Wait wait;
  wait.kind = kind;
  wait.frame = Time::frameCount();
  wait.until = until;
  wait.condition = std::move(condition);
  return wait;
}

void ReportRoutineError(const std::exception_ptr& error) {
  try {
    // Rethrowing is how the stored exception's type is recovered; typeid on the reference then
    // names the derived type.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(Tamsel::FullTypeName(typeid(e)),
                   std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Exception("unknown", "Routine ended by an exception");
  }
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
  wait = MakeWait(Wait::Kind::Frame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = MakeWait(Wait::Kind::Seconds, Time::timeAsDouble() + w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
  wait = MakeWait(Wait::Kind::SecondsRealtime, Time::unscaledTimeAsDouble() + w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = MakeWait(Wait::Kind::Until, 0, std::move(w.condition));
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& routine) {
  wait = MakeWait(Wait::Kind::Nested);
  if (nested) nested.destroy();
  // Ownership moves into this promise, so destroying the outer frame also destroys the routine it
  // awaits.
  nested = routine.Release();
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// --- RoutineRunner ---

RoutineRunner::~RoutineRunner() {
  ++running_;  // destroying a frame may run destructors that call Stop
  for (auto& entry : entries_) {
    if (entry->handle) entry->handle.destroy();
    entry->handle = {};
  }
}

RoutineHandle RoutineRunner::Start(const Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  // Each entry has its own allocation, so the reference below stays valid when the body starts
  // more routines and the vector grows.
  entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, owner, handle}));
  Entry& entry = *entries_.back();
  ++running_;
  // The body runs up to its first unfinished wait before Start returns. One that ends at once
  // yields an empty handle.
  bool ended = Advance(entry);
  --running_;
  if (ended) entry.stopped = true;
  // Read before Sweep, which may destroy the entry.
  RoutineHandle result{entry.stopped ? 0 : entry.id};
  if (running_ == 0) Sweep();
  return result;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& entry : entries_) {
    if (entry->id == handle.id) entry->stopped = true;
  }
  if (running_ == 0) Sweep();
}

void RoutineRunner::StopAllOwnedBy(const Component* owner) {
  for (auto& entry : entries_) {
    if (entry->owner == owner) entry->stopped = true;
  }
  if (running_ == 0) Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  return handle && std::any_of(entries_.begin(), entries_.end(),
                               [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

int RoutineRunner::count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Tick() {
  ++running_;
  // Routines started during this pass wait for the next frame anyway (their waits began now).
  const std::size_t n = entries_.size();
  // Indexes rather than iterators, because a resumed body may append entries and reallocate the
  // vector. Nothing is removed while running_ is above zero, so the first n stay in place.
  for (std::size_t i = 0; i < n; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    if (Advance(entry)) entry.stopped = true;
  }
  --running_;
  if (running_ == 0) Sweep();
}

bool RoutineRunner::Ready(const Routine::Wait& wait) {
  using Kind = Routine::Wait::Kind;
  if (wait.kind == Kind::None) return true;  // not yet started, or an awaited routine just ended
  // The frame in which the wait began never satisfies it, so even zero seconds or an already true
  // condition costs one frame.
  if (Time::frameCount() <= wait.frame) return false;
  switch (wait.kind) {
    case Kind::Frame:
      return true;
    case Kind::Seconds:
      return Time::timeAsDouble() >= wait.until - Time::kDueTolerance;
    case Kind::SecondsRealtime:
      return Time::unscaledTimeAsDouble() >= wait.until - Time::kDueTolerance;
    case Kind::Until:
      // An empty condition counts as met; calling an empty std::function would throw.
      return !wait.condition || wait.condition();
    case Kind::Nested:
    case Kind::None:
      break;
  }
  return false;
}

bool RoutineRunner::Advance(Entry& entry) {
  for (;;) {
    // Checked on every turn, since the body just resumed may have stopped its own routine.
    if (entry.stopped) return false;
    // The innermost awaited routine is the one that runs; its parent waits for it to end.
    Routine::Handle parent;
    Routine::Handle h = entry.handle;
    while (h.promise().nested) {
      parent = h;
      h = h.promise().nested;
    }
    if (h.done()) {
      if (!parent) return true;
      // The link is cleared before the child is destroyed so the parent never holds a dead handle.
      // Clearing the parent's wait then lets it continue in this same pass.
      parent.promise().nested = {};
      h.destroy();
      parent.promise().wait = {};
      continue;
    }
    if (!Ready(h.promise().wait)) return false;
    // Cleared before resuming, because the body stores its next wait during resume and clearing
    // afterwards would erase it.
    h.promise().wait = {};
    h.resume();
    // The promise is still readable after the body ends, as final_suspend keeps the frame alive.
    // Awaiting parents do not get to catch the error.
    if (h.promise().error) {
      ReportRoutineError(h.promise().error);
      return true;  // an exception ends the whole chain
    }
  }
}

void RoutineRunner::Sweep() {
  ++running_;
  // Ended entries leave entries_ before any frame is destroyed, since destructors in a frame may
  // call Stop and walk that vector. The raised running_ keeps such calls from sweeping again; what
  // they mark waits for a later Sweep.
  std::vector<std::unique_ptr<Entry>> ended;
  // The stable form keeps the surviving routines in the order they were started, which is the
  // order Tick runs them.
  auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                     [](const auto& e) { return !e->stopped; });
  ended.insert(ended.end(), std::make_move_iterator(split),
               std::make_move_iterator(entries_.end()));
  entries_.erase(split, entries_.end());
  for (auto& entry : ended) {
    if (entry->handle) entry->handle.destroy();
  }
  --running_;
}

}  // namespace Engine
