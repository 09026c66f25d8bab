// Delayed calls: scheduling, cancellation and the per-frame run of the due ones.
#include "platform/engine/DelayedCall.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace Engine {

// Ids start at 1 and only grow, so 0 stays free for the empty handle. The due time is kept on the
// chosen clock: 0.5 s added at 2.0 is due at 2.5.
DelayedCallHandle DelayedCalls::Add(float seconds, std::function<void()> action,
                                    const Component* owner, bool unscaledTime) {
  const double now = unscaledTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  calls_.push_back(
      Call{nextId_, now + seconds, unscaledTime, Time::frameCount(), owner, std::move(action)});
  return DelayedCallHandle{nextId_++};
}

bool DelayedCalls::Cancel(DelayedCallHandle handle) {
  for (Call& call : calls_) {
    if (call.id == handle.id && call.action) {
      // An empty action marks a call as cancelled or already run; the entry itself stays until
      // Tick sweeps it out.
      call.action = nullptr;
      return true;
    }
  }
  return false;
}

bool DelayedCalls::IsPending(DelayedCallHandle handle) const {
  return handle && std::any_of(calls_.begin(), calls_.end(),
                               [&](const Call& c) { return c.id == handle.id && c.action; });
}

void DelayedCalls::CancelOwnedBy(const Component* owner) {
  for (Call& call : calls_) {
    if (call.owner == owner) call.action = nullptr;
  }
}

int DelayedCalls::pendingCount() const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [](const Call& c) { return c.action != nullptr; }));
}

void DelayedCalls::Tick() {
  const std::int64_t frame = Time::frameCount();
  // The due ones are picked first: an action may schedule or cancel others.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const Call& c : calls_) {
    const double now = c.unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    // The frame test holds back even a zero delay until a later frame.
    if (c.action && c.frame < frame && now >= c.due - Time::kDueTolerance)
      due.emplace_back(c.due, c.id);
  }
  // Calls are collected in scheduling order, so a stable sort on the due time alone keeps that
  // order for ties.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [time, id] : due) {
    // Found again by id, because an earlier action may have added calls and moved the vector's
    // storage.
    auto it =
        std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
    if (it == calls_.end() || !it->action) continue;  // cancelled by an earlier action
    // Moved out before running: the action may add calls and reallocate the vector, which would
    // invalidate the iterator and the function being run. With the entry emptied first, cancelling
    // its own handle from inside returns false.
    std::function<void()> action = std::move(it->action);
    it->action = nullptr;
    action();
  }
  std::erase_if(calls_, [](const Call& c) { return !c.action; });
}

}  // namespace Engine
