// The server-backed remote configuration: fetch rule, answer handling and the readers' parse rules.
#include "services/remote_config/QXRemoteConfig.h"

#include <cmath>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/net/Http.h"
#include "platform/system/Application.h"
#include "services/remote_config/IRemoteConfigExtensions.h"
#include "services/remote_config/QXServerApi.h"
#include "services/remote_config/RemoteSettingsAnswer.h"
#include "services/usage/DeviceUtils.h"

namespace Tamsel {

namespace {}  // namespace

// Keeps remote settings as text in a local store, refreshes them from the API server and parses
// them when read. FetchAndUpdate checks the stored attempt time, then sends the request; the
// answer runs through AnswerHandler into OnAnswer, which replaces the stored set and raises the
// update event. Readers go straight to the store, so they see the last stored set until a new
// answer lands. The attempt time shares that store with the settings.
QXRemoteConfig::QXRemoteConfig(std::string appId, std::optional<int> centile,
                               std::optional<std::string> versionName,
                               std::function<Clock::time_point()> now)
    : _appId(std::move(appId)),
      _centile(centile ? *centile : DeviceCentile()),
      _versionName(versionName ? *versionName : Engine::Application::VersionName()),
      _now(now ? std::move(now) : [] { return Clock::now(); }),
      _prefs(StoreIdentifier, Stowen::STWPrefs::Settings::ServiceStore()),
      _logger(TSLogger::Create("QXRemoteConfig")),
      _self(std::make_shared<QXRemoteConfig*>(this)) {}

QXRemoteConfig::~QXRemoteConfig() = default;

int QXRemoteConfig::DeviceCentile() {
  const float normalized = Utils::DeviceUtils::NormalizedUniqueDeviceId();
  // A normalized id of 0.374 gives 37.4, floor 37, bucket 38; an id of 0 gives bucket 1.
  return static_cast<int>(std::floor(normalized * 100.0f)) + 1;
}

QXRemoteConfig::Clock::time_point QXRemoteConfig::FetchEpoch() {
  // 946684800 s after the Unix epoch.
  return Clock::time_point(std::chrono::seconds(946684800));
}

std::optional<std::string> QXRemoteConfig::FindString(const std::string& key) const {
  // Tells a missing key from one stored with empty text, which comes back as a present, empty
  // string.
  if (!_prefs.HasKey(key)) return std::nullopt;
  try {
    return _prefs.Get<std::string>(key, std::string());
  } catch (const std::exception&) {
    return std::nullopt;  // a stored value of another type (the reserved key) reads as none
  }
}

std::int64_t QXRemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) const {
  std::int64_t value = 0;
  return RemoteValueText::ParseInt64(GetString(key, ""), value) ? value : defaultValue;
}

double QXRemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
  double value = 0;
  return RemoteValueText::ParsePlainDecimal(GetString(key, ""), value) ? value : defaultValue;
}

bool QXRemoteConfig::GetBoolean(const std::string& key, bool defaultValue) const {
  const std::optional<std::string> text = FindString(key);
  if (!text) return defaultValue;
  // The match is exact: "True" or "yes" reads as false, not as defaultValue, which is used only
  // when FindString finds no text.
  return *text == "true" || *text == "1";
}

void QXRemoteConfig::StoreFetchTime(Clock::time_point when) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(when - FetchEpoch()).count();
  _prefs.Set<std::int64_t>(LastFetchTimeKey, seconds);
}

void QXRemoteConfig::FetchAndUpdate(std::optional<Duration> forceInterval) {
  if (_appId.empty()) return;
  std::int64_t storedSeconds = 0;
  try {
    storedSeconds = _prefs.Get<std::int64_t>(LastFetchTimeKey, std::int64_t{0});
  } catch (const std::exception&) {
    storedSeconds = 0;
  }
  const Clock::time_point now = _now();
  const auto last = FetchEpoch() + std::chrono::seconds(storedSeconds);
  // With the last attempt at second 1000, the 12-hour hold ends at 44200, and a call at exactly
  // that second goes through. forceInterval replaces the 12 hours and is not added to them.
  if (now < last + forceInterval.value_or(MinTimeIntervalBetweenFetches)) return;
  // Set before sending, so a second call while the request is under way is held back too.
  StoreFetchTime(now);

  QXServerApi::MakeJsonRequest(
      RemoteSettingsPath + _appId,
      {{"lang", "en"}, {"ct", std::to_string(_centile)}, {"appvn", _versionName}}, AnswerHandler());
}

std::function<void(const nlohmann::json&)> QXRemoteConfig::AnswerHandler() const {
  std::weak_ptr<QXRemoteConfig*> self = _self;
  return [self](const nlohmann::json& body) {
    // Parsed before the lifetime check, so a malformed answer still throws to
    // QXServerApi::HandleResult, which reports it.
    const RemoteSettingsAnswer answer = RemoteSettingsAnswer::FromJson(body);
    // The lock keeps the shared pointer cell alive, not the object; that is enough because answers
    // and destruction share the main thread.
    if (const auto alive = self.lock()) (*alive)->OnAnswer(answer);
  };
}

void QXRemoteConfig::HandleResult(const Engine::HttpResult& result) {
  QXServerApi::HandleResult(RemoteSettingsPath + _appId, result, AnswerHandler());
}

void QXRemoteConfig::OnAnswer(const RemoteSettingsAnswer& answer) {
  // Without a list the stored values stay and no event is raised; the save writes out the attempt
  // time. An empty list is different: it clears the old values.
  if (!answer.settings) {
    _prefs.Save();
    return;
  }
  // The attempt time survives the replacement, so the hold applies after a success too.
  const std::int64_t fetchSeconds = _prefs.Get<std::int64_t>(LastFetchTimeKey, std::int64_t{0});
  _prefs.Clear();
  for (const auto& setting : *answer.settings) _prefs.Set<std::string>(setting.k, setting.v);
  // Written after the loop, so a setting named like the reserved key cannot replace the time.
  _prefs.Set<std::int64_t>(LastFetchTimeKey, fetchSeconds);
  _prefs.Save();
  _logger->Log("Stored " + std::to_string(answer.settings->size()) + " remote values");
  _configUpdated.Raise();
}

}  // namespace Tamsel
