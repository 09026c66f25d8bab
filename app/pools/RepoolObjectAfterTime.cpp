// RepoolObjectAfterTime: the scheduled return and its cancellation.
#include "app/pools/RepoolObjectAfterTime.h"

#include "app/pools/PoolableObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Tamsel::Utils {

// Holds at most one pending return: OnEnable replaces it, OnDisable cancels it and RepoolNow
// carries it out.
void RepoolObjectAfterTime::OnEnable() {
  if (_scheduled) scene().delayedCalls().Cancel(_scheduled);
  _scheduled = Invoke(repoolAfterTime, [this] { RepoolNow(); });
}

void RepoolObjectAfterTime::OnDisable() {
  if (_scheduled) scene().delayedCalls().Cancel(_scheduled);
  _scheduled = {};
}

void RepoolObjectAfterTime::RepoolNow() {
  // Cleared first because the return deactivates the object, and OnDisable would otherwise cancel
  // the call already running.
  _scheduled = {};
  PoolableObject::TryRepoolObject(gameObject());
}

}  // namespace Tamsel::Utils
