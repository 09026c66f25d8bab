// FirebaseRemoteConfig: remote configuration read through the analytics and configuration SDK.
#pragma once

#include <memory>

#include "services/remote_config/IRemoteConfig.h"

namespace Tamsel {

// Creating it starts the SDK's setup. Readers give the default while the SDK is not available and
// for keys with no value from any source. FetchAndUpdate runs once the SDK is available (never when
// its setup failed): optional minimum interval, fetch, then activate whatever the fetch gave;
// ConfigUpdated is raised on the main thread after a successful activation.
class FirebaseRemoteConfig final : public IRemoteConfig {
 public:
  FirebaseRemoteConfig();
  ~FirebaseRemoteConfig() override;

  ServiceEvent<>& ConfigUpdated() override { return _configUpdated; }
  std::optional<std::string> FindString(const std::string& key) const override;
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
  double GetDouble(const std::string& key, double defaultValue) const override;
  bool GetBoolean(const std::string& key, bool defaultValue) const override;
  void FetchAndUpdate(std::optional<Duration> forceInterval = std::nullopt) override;

 private:
  void FetchNow(std::optional<Duration> forceInterval);

  ServiceEvent<> _configUpdated;
  // Continuations that arrive after destruction find this expired and are dropped.
  std::shared_ptr<FirebaseRemoteConfig*> _self;
};

}  // namespace Tamsel
