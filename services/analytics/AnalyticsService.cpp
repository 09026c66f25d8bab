// AnalyticsService: the analytics manager's calls for the start-up and the game screens.
#include "services/analytics/AnalyticsService.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"

namespace Tamsel {

// Adapts the analytics interface to AnalyticsManager and holds no state of its own: one call
// creates the manager's object in a scene, the others go through the manager class's static
// functions. InstallFirebase needs an existing manager, so AddToScene normally runs first. Both
// LogEvent overloads turn views into owned strings and raw values into AnalyticsValue before
// handing them on.
void AnalyticsService::AddToScene(Engine::Scene& scene) {
  scene.CreateGameObject("AnalyticsManager").AddComponent<AnalyticsManager>();
}

bool AnalyticsService::ManagerExists() const {
  return AnalyticsManager::InstanceExists();
}

void AnalyticsService::InstallFirebase() {
  AnalyticsManager* manager = AnalyticsManager::Instance();
  if (!manager) throw std::logic_error("AnalyticsManager not added in scene");
  manager->SetActiveNetwork(std::make_shared<FirebaseAnalyticsNetwork>());
}

void AnalyticsService::LogEvent(std::string_view name, const EventParameters& parameters) {
  // An event without parameters takes the name-only call instead of passing an empty list.
  if (parameters.empty()) {
    AnalyticsManager::LogEvent(std::string(name));
    return;
  }
  // Keeps the iteration order of `parameters`.
  std::vector<AnalyticsParameter> converted;
  converted.reserve(parameters.size());
  for (const auto& [key, value] : parameters) converted.emplace_back(key, AnalyticsValue(value));
  AnalyticsManager::LogEvent(std::string(name), std::move(converted));
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, float value) {
  AnalyticsManager::LogEvent(std::string(name), std::string(parameter), AnalyticsValue(value));
}

}  // namespace Tamsel
