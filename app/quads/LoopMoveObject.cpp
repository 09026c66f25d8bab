// LoopMoveObject: the local time of the loop and the eased position.
#include "app/quads/LoopMoveObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Tamsel {

float LoopMoveObject::LocalTime(double t) const {
  const double P = static_cast<double>(duration) + delayBetweenIterations;
  if (!moveInReverse) return static_cast<float>(std::min(std::fmod(t, P), double{duration}));
  const double a = std::fmod(t, 2 * P);
  const double there = a <= P ? a : 2 * P - a;
  return static_cast<float>(std::max(there - delayBetweenIterations, 0.0));
}

Engine::Vector3 LoopMoveObject::PositionAt(double t) const {
  const float x = std::clamp(LocalTime(t) / duration, 0.0f, 1.0f);
  // Overshoot 0: the back ease is then a plain cubic ease-in.
  const float e = ease == Engine::Ease::InBack ? x * x * x : Engine::Evaluate(ease, x);
  return initialPosition + moveBy * e;
}

void LoopMoveObject::Update() {
  if (duration > 0) transform().localPosition = PositionAt(Engine::Time::timeAsDouble());
}

}  // namespace Tamsel
