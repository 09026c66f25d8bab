// FrameTimer: the per-frame advance and its whole-second tick.
#include "app/startup/FrameTimer.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace Tamsel {

// Accumulates frame time while running and raises Tick when the whole second changes.
void FrameTimer::ResetAndStart() {
  elapsedTime = 0;
  Tick.Raise();
  isRunning = true;
}

void FrameTimer::Add(TimeSpan span) {
  elapsedTime += static_cast<float>(span.count());
}

void FrameTimer::Update() {
  if (!isRunning) return;
  const float old = elapsedTime;
  elapsedTime += Engine::Time::deltaTime();
  // From 0.98 to 1.01 the truncated value goes from 0 to 1 and ticks.
  if (std::trunc(old) != std::trunc(elapsedTime)) Tick.Raise();
}

}  // namespace Tamsel
