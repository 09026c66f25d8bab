// LoopMoveObject: moves its object from a start position by an offset, over and over.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace Tamsel {

// Each frame, from the game time t since launch and the period P = duration + delay: forward
// only, the move takes `duration` and rests at the end for the delay; with moveInReverse it goes
// out and back, resting at the start for twice the delay around each return. Driven by the frame
// clock alone, so every copy with the same settings moves in step.
class LoopMoveObject : public Engine::Component {
 public:
  Engine::Ease ease = Engine::Ease::Linear;
  float duration = 1;
  float delayBetweenIterations = 0;
  Engine::Vector3 initialPosition;
  Engine::Vector3 moveBy;
  bool moveInReverse = false;

  // The local time of the move at game time t.
  float LocalTime(double t) const;
  Engine::Vector3 PositionAt(double t) const;

 protected:
  void Update() override;
};

}  // namespace Tamsel
