// The frame clock's advance.
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {

// Turns each measured frame time into scaled and unscaled clock totals; a paused frame, and the
// first one after a resume, count as zero length.
void Time::BeginFrame(float unscaledDelta) {
  float delta = std::max(0.0f, unscaledDelta);
  if (paused_ || skipNextDelta_) delta = 0;
  skipNextDelta_ = false;
  unscaledDeltaTime_ = delta;
  // The cap comes before the scale: a 2 s stall at timeScale 2 adds 2/3 s.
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
  time_ = unscaledTime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  frameCount_ = 0;
  paused_ = skipNextDelta_ = false;
  timeScale = 1;
  maximumDeltaTime = 1.0f / 3;
}

}  // namespace Engine
