// IAnalyticsNetwork: an analytics service the manager hands events to.
#pragma once

#include <functional>

#include "services/analytics/AnalyticsEvent.h"

namespace Tamsel {

class IAnalyticsNetwork {
 public:
  virtual ~IAnalyticsNetwork() = default;
  // Prepares the network; `onComplete` runs once it is ready (possibly on another thread, and
  // never if the network cannot start).
  virtual void Setup(std::function<void()> onComplete) = 0;
  // Sends one event. An error raised here is the manager's to log.
  virtual void LogEvent(const AnalyticsEvent& evt) = 0;
};

}  // namespace Tamsel
