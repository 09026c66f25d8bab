// Routines: coroutines started on a component that wait a frame, seconds or a condition.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct WaitFrame {};
struct WaitSeconds {  // seconds of scaled frame time (Time::deltaTime)
  float seconds = 0;
};
struct WaitSecondsRealtime {  // seconds of unscaled frame time
  float seconds = 0;
};
struct WaitUntil {  // checked once per frame, after the per-frame steps
  std::function<bool()> condition;
};

// The return type of a routine body: `Routine Blink() { co_await WaitSeconds{0.5f}; ... }`.
// A routine may also `co_await` another Routine, which then runs to its end first.
// The body outlives the call that made it: take parameters by value (a member function's
// `this` is fine while its component lives), and never write a routine as a capturing lambda,
// whose captures die with the lambda object.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    enum class Kind { None, Frame, Seconds, SecondsRealtime, Until, Nested };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // frame in which the wait began
    double until = 0;        // for the timed kinds, on the matching clock
    std::function<bool()> condition;
  };

  struct promise_type {
    Wait wait;
    Handle nested;  // the routine being awaited, owned by this frame
    std::exception_ptr error;

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
      if (nested) nested.destroy();
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitFrame);
    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(WaitSecondsRealtime wait);
    std::suspend_always await_transform(WaitUntil wait);
    std::suspend_always await_transform(Routine&& nested);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Gives the coroutine frame to the caller (the runner).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started routine; a default one names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
