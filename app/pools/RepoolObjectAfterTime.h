// Gives its pooled object back a set time after each activation.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"

namespace Tamsel::Utils {

// Each time its object becomes active it schedules the return after `repoolAfterTime` seconds
// of frame time (PoolableObject::TryRepoolObject: a copy that came from no pool is destroyed
// then instead); becoming inactive cancels it.
class RepoolObjectAfterTime : public Engine::Component {
 public:
  float repoolAfterTime = 0;

  RepoolObjectAfterTime() = default;
  // A copy takes the delay, not the schedule.
  RepoolObjectAfterTime(const RepoolObjectAfterTime& other)
      : Engine::Component(other), repoolAfterTime(other.repoolAfterTime) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RepoolNow();

  Engine::DelayedCallHandle _scheduled;
};

}  // namespace Tamsel::Utils
