// FrameTimer: the game clock, accumulating frame time and ticking once per whole second.
#pragma once

#include <chrono>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"

namespace Tamsel {

// While running, each frame adds Time::deltaTime to elapsedTime and raises Tick when the
// whole-second part (truncated toward zero) changed; a frame that jumps over several seconds
// ticks once.
class FrameTimer : public Engine::Component {
 public:
  using TimeSpan = std::chrono::duration<double>;

  Tamsel::ServiceEvent<> Tick;
  bool isRunning = false;
  float elapsedTime = 0;  // seconds

  void Resume() { isRunning = true; }
  void Stop() { isRunning = false; }
  // Back to zero without a tick.
  void Reset() { elapsedTime = 0; }
  // Back to zero with one tick (even when already at zero), then running.
  void ResetAndStart();
  // Adds the span without a tick.
  void Add(TimeSpan span);
  TimeSpan ElapsedTimeSpan() const { return TimeSpan(elapsedTime); }

 protected:
  void Update() override;
};

}  // namespace Tamsel
