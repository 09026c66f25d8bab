// IRemoteConfig: values that can change without a release, read by key with typed defaults.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/ServiceEvent.h"

namespace Tamsel {

// One source per run, registered in the RemoteConfig slot of the registry (ServiceSlots) at
// start-up. Readers are called on the main thread; ConfigUpdated is raised there after a fetch made
// new values readable.
class IRemoteConfig {
 public:
  using Duration = std::chrono::seconds;

  virtual ~IRemoteConfig() = default;

  virtual ServiceEvent<>& ConfigUpdated() = 0;
  // The value, or nothing when the source has none.
  virtual std::optional<std::string> FindString(const std::string& key) const = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
  virtual double GetDouble(const std::string& key, double defaultValue) const = 0;
  virtual bool GetBoolean(const std::string& key, bool defaultValue) const = 0;
  // Starts fetching new values; `forceInterval` replaces the source's minimum time between fetches.
  virtual void FetchAndUpdate(std::optional<Duration> forceInterval = std::nullopt) = 0;

  std::string GetString(const std::string& key, const std::string& defaultValue) const {
    return FindString(key).value_or(defaultValue);
  }
};

}  // namespace Tamsel
