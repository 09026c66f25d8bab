// The frame clock's advance.
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {

// Splits the measured frame time into a real delta that runs on through pauses, an unscaled one
// that pauses zero, and a scaled one, and sums each.
void Time::BeginFrame(float unscaledDelta) {
  float delta = std::max(0.0f, unscaledDelta);
  realDeltaTime_ = std::min(delta, maximumDeltaTime);
  realtime_ += realDeltaTime_;
  if (paused_ || skipNextDelta_) delta = 0;
  skipNextDelta_ = false;
  unscaledDeltaTime_ = delta;
  // A 0.5 s frame at timeScale 2 gives 1/3 * 2 = 0.667 here, while unscaledDeltaTime_ keeps 0.5.
  deltaTime_ = std::min(delta, maximumDeltaTime) * std::max(0.0f, timeScale);
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

void Time::SetPaused(bool paused) {
  if (paused_ && !paused) skipNextDelta_ = true;
  paused_ = paused;
}

void Time::Reset() {
  time_ = unscaledTime_ = realtime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = realDeltaTime_ = 0;
  frameCount_ = 0;
  paused_ = skipNextDelta_ = false;
  timeScale = 1;
  maximumDeltaTime = 1.0f / 3;
}

}  // namespace Engine
