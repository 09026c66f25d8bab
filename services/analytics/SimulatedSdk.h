// SimulatedSdk: the desktop stand-in of the analytics SDK, recording every event it receives.
#pragma once

#include <mutex>
#include <string>

#include "platform/system/DelayedWorker.h"
#include "services/analytics/FirebaseSdk.h"

namespace Tamsel::Firebase {

// Answers the dependency check from a thread of its own, as the SDK does, with the status of its
// settings. Every event call is appended, in the order received and with the types the call
// carried, as one JSON line to `eventsFileName` in the persistent data folder:
//   {"event":"puzzle_solved","call":"parameter","parameters":[{"name":"time","type":"double","value":12.5}],"app_version":"0.1.0"}
// "app_version" is the application version the SDK stamps on every event; "call" is "name",
// "parameter" (one typed parameter) or "parameters" (the array form); "type" is "string", "int32",
// "int64" or "double"; a non-finite double is written as the text "NaN", "Infinity" or "-Infinity".
// A failed write is logged once per SDK object and the event is still taken as sent, as a real SDK
// would take it.
class SimulatedSdk final : public ISdk {
 public:
  struct Settings {
    // What the dependency check answers; anything but Available keeps the SDK unavailable.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // File name inside the data folder; empty records nothing.
    std::string eventsFileName = "analytics_events.jsonl";
    // The application version stamped on every event; empty: the build's version name.
    std::string appVersion;
  };

  SimulatedSdk() : SimulatedSdk(Settings{}) {}
  explicit SimulatedSdk(Settings settings);
  // Waits for a dependency check still answering.
  ~SimulatedSdk() override;
  SimulatedSdk(const SimulatedSdk&) = delete;
  SimulatedSdk& operator=(const SimulatedSdk&) = delete;

  const Settings& GetSettings() const { return _settings; }
  // The file the events go to, in the current data folder; empty when recording is off.
  std::string EventsFilePath() const;

  void CheckDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
  std::shared_ptr<AppInstance> DefaultApp() override;

  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::string_view parameterName,
                std::string_view value) override;
  void LogEvent(std::string_view name, std::string_view parameterName, std::int32_t value) override;
  void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) override;
  void LogEvent(std::string_view name, std::string_view parameterName, double value) override;
  void LogEvent(std::string_view name, std::span<const Parameter> parameters) override;

 private:
  void Append(const std::string& line);

  Settings _settings;
  std::shared_ptr<AppInstance> _app;
  std::mutex _mutex;  // guards the write-failure flag
  bool _writeFailureLogged = false;
  Engine::DelayedWorker _checks;  // last: answers still on their way finish before the rest goes
};

}  // namespace Tamsel::Firebase
