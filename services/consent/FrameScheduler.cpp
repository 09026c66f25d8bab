// Delayed actions on the frame loop through a host component.
#include "services/consent/FrameScheduler.h"

#include <utility>

namespace Tamsel::Consent {

bool FrameScheduler::After(float seconds, std::function<void()> action) {
  if (!_host) return false;
  _host->Invoke(seconds, std::move(action));
  return true;
}

void FrameSchedulerHost::Awake() {
  if (scheduler) scheduler->_host = this;
}

void FrameSchedulerHost::OnDestroy() {
  if (scheduler && scheduler->_host == this) scheduler->_host = nullptr;
}

}  // namespace Tamsel::Consent
