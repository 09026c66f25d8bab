// QXRemoteConfig: key/value settings fetched from the maker's API server and kept in the store
// "tsl_rms".
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "persistence/prefs/STWPrefs.h"
#include "services/remote_config/IRemoteConfig.h"

namespace Engine {
struct HttpResult;
}

namespace Tamsel {

class TSLogger;
struct RemoteSettingsAnswer;

// Every remote value is stored as text under its key; the reserved key holds the time of the last
// fetch attempt in whole seconds since 2000-01-01 00:00:00 UTC. A fetch is sent at most once per
// MinTimeIntervalBetweenFetches (or the forced interval): the attempt time is set in memory before
// the request, so a failed request holds further fetches back for the rest of the run, and it is
// written with the next save, which a successful answer makes. Main thread only.
class QXRemoteConfig final : public IRemoteConfig {
 public:
  using Clock = std::chrono::system_clock;

  static constexpr const char* StoreIdentifier = "tsl_rms";
  static constexpr const char* LastFetchTimeKey = "__tsl_pklstftch";
  static constexpr Duration MinTimeIntervalBetweenFetches = std::chrono::hours(12);
  static constexpr const char* RemoteSettingsPath = "remote-settings/id/";

  // `centile`: the device bucket 1..100 (default: from the device's normalized id); `versionName`
  // the application's (default: the platform's); `now` the UTC clock.
  explicit QXRemoteConfig(std::string appId, std::optional<int> centile = std::nullopt,
                          std::optional<std::string> versionName = std::nullopt,
                          std::function<Clock::time_point()> now = {});
  ~QXRemoteConfig() override;

  // floor(NormalizedUniqueDeviceId * 100) + 1 in single precision.
  static int DeviceCentile();
  // 2000-01-01 00:00:00 UTC.
  static Clock::time_point FetchEpoch();

  ServiceEvent<>& ConfigUpdated() override { return _configUpdated; }
  std::optional<std::string> FindString(const std::string& key) const override;
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
  double GetDouble(const std::string& key, double defaultValue) const override;
  bool GetBoolean(const std::string& key, bool defaultValue) const override;
  void FetchAndUpdate(std::optional<Duration> forceInterval = std::nullopt) override;

  const std::string& AppId() const { return _appId; }
  int Centile() const { return _centile; }

  // Takes a remote-settings result as a fetch does when it arrives (tests and fuzzing feed
  // results here). Main thread.
  void HandleResult(const Engine::HttpResult& result);

 private:
  std::function<void(const nlohmann::json&)> AnswerHandler() const;
  void OnAnswer(const RemoteSettingsAnswer& answer);
  void StoreFetchTime(Clock::time_point when);

  std::string _appId;
  int _centile;
  std::string _versionName;
  std::function<Clock::time_point()> _now;
  Stowen::STWPrefs _prefs;
  ServiceEvent<> _configUpdated;
  std::shared_ptr<TSLogger> _logger;
  // Answers that arrive after destruction find this expired and are dropped.
  std::shared_ptr<QXRemoteConfig*> _self;
};

}  // namespace Tamsel
