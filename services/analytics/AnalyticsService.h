// AnalyticsService: the analytics manager behind the analytics interface of start-up and screens.
#pragma once

#include "app/services/IAnalyticsService.h"

namespace Tamsel {

// Over AnalyticsManager, which AddToScene adds: whether a manager exists, installing a new
// FirebaseAnalyticsNetwork on it (std::logic_error without a manager), and logging events,
// queued until a network is ready.
class AnalyticsService final : public IAnalyticsService {
 public:
  using IAnalyticsService::LogEvent;
  void AddToScene(Engine::Scene& scene) override;
  bool ManagerExists() const override;
  void InstallFirebase() override;
  void LogEvent(std::string_view name, const EventParameters& parameters) override;
  void LogEvent(std::string_view name, std::string_view parameter, float value) override;
};

}  // namespace Tamsel
