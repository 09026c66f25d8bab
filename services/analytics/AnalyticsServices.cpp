// The analytics hooks for the application object's start-up.
#include "services/analytics/AnalyticsServices.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"

namespace Tamsel {

// Fills the start-up hooks with lambdas that capture nothing and look the manager up at each call,
// so the hooks can be made before a manager exists.
AppServices::Analytics AnalyticsServices() {
  AppServices::Analytics hooks;
  hooks.managerExists = [] { return AnalyticsManager::InstanceExists(); };
  hooks.installFirebase = [] {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    if (!manager) throw std::logic_error("AnalyticsManager not added in scene");
    manager->SetActiveNetwork(std::make_shared<FirebaseAnalyticsNetwork>());
  };
  // Copied into a string because the event may wait in the queue longer than the caller's text
  // lives.
  hooks.logEvent = [](std::string_view name) { AnalyticsManager::LogEvent(std::string(name)); };
  return hooks;
}

}  // namespace Tamsel
