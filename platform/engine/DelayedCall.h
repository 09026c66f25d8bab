// Calls made after a delay of frame time, each cancellable through its handle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Component;

struct DelayedCallHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const DelayedCallHandle&) const = default;
};

// Owned by a Scene, which ticks it once per frame after the routines. A call is due in the
// first frame whose clock has reached its time, never in the frame it was scheduled in.
class DelayedCalls {
 public:
  // `owner`, when given, drops the call if that component is destroyed first.
  DelayedCallHandle Add(float seconds, std::function<void()> action,
                        const Component* owner = nullptr, bool unscaledTime = false);
  // True if the call was still pending.
  bool Cancel(DelayedCallHandle handle);
  bool IsPending(DelayedCallHandle handle) const;
  void CancelOwnedBy(const Component* owner);
  int pendingCount() const;

  // Runs the calls that are due, in the order of their due times (then of scheduling).
  void Tick();

 private:
  struct Call {
    std::uint64_t id;
    double due;
    bool unscaled;
    std::int64_t frame;
    const Component* owner;
    std::function<void()> action;
  };
  std::vector<Call> calls_;
  std::uint64_t nextId_ = 1;
};

}  // namespace Engine
