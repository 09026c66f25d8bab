// IAnalyticsService: the analytics manager as start-up and game screens call it; no-op default.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/services/IService.h"
#include "app/services/NotAvailable.h"

namespace Tamsel {

class IAnalyticsService : public IService {
 public:
  using EventParameters = std::vector<std::pair<std::string, std::string>>;

  // Whether an AnalyticsManager instance is present.
  virtual bool ManagerExists() const = 0;
  // Installs a new FirebaseAnalyticsNetwork through AnalyticsManager.SetActiveNetwork. Throws when
  // the build has no such network.
  virtual void InstallFirebase() = 0;
  // AnalyticsManager.LogEvent.
  virtual void LogEvent(std::string_view name, const EventParameters& parameters) = 0;
  // AnalyticsManager.LogEvent with one number parameter ("puzzle_solved" with its "time").
  virtual void LogEvent(std::string_view name, std::string_view parameter, float value) = 0;
  void LogEvent(std::string_view name) { LogEvent(name, EventParameters{}); }
};

// No manager: no network is installed and no event is sent.
class NoAnalyticsService : public IAnalyticsService {
 public:
  using IAnalyticsService::LogEvent;
  bool ManagerExists() const override { return false; }
  void InstallFirebase() override {
    throw NotAvailableInThisBuild("Analytics network", "Firebase");
  }
  void LogEvent(std::string_view, const EventParameters&) override {}
  void LogEvent(std::string_view, std::string_view, float) override {}
};

}  // namespace Tamsel
