// Reading, fetching and activating through the remote-configuration SDK, back on the main thread.
#include "services/remote_config/FirebaseRemoteConfig.h"

#include "platform/diagnostics/CrashReporter.h"
#include "platform/system/MainQueue.h"
#include "services/analytics/FirebaseHelper.h"
#include "services/remote_config/RemoteConfigSdk.h"

namespace Tamsel {

namespace {

// Reads remote values from the SDK and runs its fetch and activation steps in sequence. Every
// reader goes through Lookup, which treats an unavailable SDK and a value of Static source alike
// as no value, so the caller's default applies. FetchAndUpdate waits for availability, then
// FetchNow chains the optional interval change, the fetch and the activation.
std::optional<Firebase::ConfigValue> Lookup(const std::string& key) {
  if (!FirebaseHelper::IsAvailable()) return std::nullopt;
  Firebase::ConfigValue value = Firebase::RemoteConfigSdk().GetValue(key);
  if (value.source == Firebase::ValueSource::Static) return std::nullopt;
  return value;
}

}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig()
    : _self(std::make_shared<FirebaseRemoteConfig*>(this)) {
  FirebaseHelper::SetupIfNeeded();
}

FirebaseRemoteConfig::~FirebaseRemoteConfig() = default;

std::optional<std::string> FirebaseRemoteConfig::FindString(const std::string& key) const {
  const auto value = Lookup(key);
  if (!value) return std::nullopt;
  return value->text;
}

std::int64_t FirebaseRemoteConfig::GetLong(const std::string& key,
                                           std::int64_t defaultValue) const {
  const auto value = Lookup(key);
  return value ? value->LongValue() : defaultValue;
}

double FirebaseRemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
  const auto value = Lookup(key);
  return value ? value->DoubleValue() : defaultValue;
}

bool FirebaseRemoteConfig::GetBoolean(const std::string& key, bool defaultValue) const {
  const auto value = Lookup(key);
  return value ? value->BooleanValue() : defaultValue;
}

void FirebaseRemoteConfig::FetchAndUpdate(std::optional<Duration> forceInterval) {
  std::weak_ptr<FirebaseRemoteConfig*> self = _self;
  // The callback may run after this object is gone, so it holds a weak pointer instead of `this`.
  FirebaseHelper::RunOnceAvailable([self, forceInterval] {
    if (const auto alive = self.lock()) (*alive)->FetchNow(forceInterval);
  });
}

void FirebaseRemoteConfig::FetchNow(std::optional<Duration> forceInterval) {
  std::weak_ptr<FirebaseRemoteConfig*> self = _self;
  // Each SDK answer comes back through the main-thread queue before the next step, so the SDK is
  // only ever called, and the event raised, on the main thread. Activation follows the fetch
  // whatever its outcome.
  auto activate = [self] {
    Firebase::RemoteConfigSdk().Activate([self](bool activated) {
      if (!activated) return;
      Engine::MainQueue::Post([self] {
        // Locking keeps alive only the small cell that holds the pointer, not the object itself.
        // The check therefore holds because the object is destroyed on the main thread too.
        if (const auto alive = self.lock())
          CrashReporter::TryOrReport([&] { (*alive)->_configUpdated.Raise(); });
      });
    });
  };
  auto fetch = [forceInterval, activate] {
    std::optional<std::chrono::milliseconds> expiration;
    if (forceInterval)
      expiration = std::chrono::duration_cast<std::chrono::milliseconds>(*forceInterval);
    // This step and the activation capture no object, so they still run if the config is destroyed
    // meanwhile; only the event is dropped.
    Firebase::RemoteConfigSdk().Fetch(expiration,
                                      [activate](bool) { Engine::MainQueue::Post(activate); });
  };
  // The fetch starts from the interval's answer, so the new minimum is handled first; 60 seconds
  // is passed as 60000 milliseconds.
  if (forceInterval) {
    Firebase::RemoteConfigSdk().SetMinimumFetchInterval(
        std::chrono::duration_cast<std::chrono::milliseconds>(*forceInterval),
        [fetch](bool) { Engine::MainQueue::Post(fetch); });
  } else {
    fetch();
  }
}

}  // namespace Tamsel
