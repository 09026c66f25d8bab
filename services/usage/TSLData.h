// TSLData: the usage record (launches, first launch, version, sessions).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "persistence/format/STWExceptions.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/base/ServiceEvent.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/AwakeSingleton.h"

namespace Tamsel {

// Created by the application object in its creation step; its own creation step counts the
// launch. A usage session starts at launch and again when the application comes back after at
// least ResetSessionAfterSeconds in the background (which counts as a launch too). The values
// live in the store "tsl_appgdata", opened on first use and written on every change. Main thread
// only.
class TSLData final : public AwakeSingleton<TSLData> {
 public:
  using Clock = std::chrono::system_clock;

  static constexpr const char* StoreIdentifier = "tsl_appgdata";
  static constexpr const char* LaunchCountKey = "launch_count";
  static constexpr const char* FirstLaunchDateKey = "first_launch_date";
  static constexpr const char* LastVersionNameKey = "last_version_name";
  static constexpr const char* RejectedSocialAuthKey = "rejected_auth";
  static constexpr const char* LastClickedNotificationDataKey = "last_clicked_ntf_data";
  static constexpr const char* NotificationPermissionRequestsKey = "notification_permission_reqs";
  static constexpr const char* AskedConsentCountKey = "ask_consent_count";
  static constexpr const char* TotalInterstitialsKey = "total_interstitials";
  static constexpr const char* UniqueInstallIdKey = "uiid";

  // Seconds in the background after which the return starts a new session.
  std::int32_t ResetSessionAfterSeconds = 1800;
  // The current UTC time; replaceable so that a test can step it.
  std::function<Clock::time_point()> utcNow = [] { return Clock::now(); };

  // Raised when a session starts after an absence (not at launch).
  static ServiceEvent<>& NewSessionStarted() { return _newSessionStarted; }

  TSLData() = default;
  TSLData(const TSLData& other)
      : AwakeSingleton(other),
        ResetSessionAfterSeconds(other.ResetSessionAfterSeconds),
        utcNow(other.utcNow) {}
  ~TSLData() override;

  // Launches plus sessions started after an absence.
  Stowen::DataEntry<std::int32_t>& LaunchCount();
  // Unix seconds of the first launch; 0 until the application stores it.
  Stowen::DataEntry<std::int64_t>& FirstLaunchDate();
  Stowen::DataEntry<std::string>& LastVersionName();
  Stowen::DataEntry<bool>& RejectedSocialAuth();
  Stowen::DataEntry<std::string>& LastClickedNotificationData();
  Stowen::DataEntry<std::int32_t>& NotificationPermissionRequestsCount();
  // Consent forms completed.
  Stowen::DataEntry<std::int32_t>& AskedConsentCount();
  // Interstitials dismissed over the lifetime of the installation.
  Stowen::DataEntry<std::int32_t>& TotalInterstitialsDisplayed();

  // A random id in [0, 1) drawn from the shared generator on first use and kept.
  double UniqueInstallID();

  // True, after storing it, when the installed version name differs from the last one seen
  // (also on the very first launch, when none was seen).
  bool CheckAndUpdateVersionName();

  // The value of `entry`, or its default when the store holds another type under its key (a
  // damaged file): that is reported as non-fatal and the key is reset to the default, so the
  // record keeps working.
  template <class T>
  T ReadOrReset(Stowen::DataEntry<T>& entry, const T& defaultValue);

  Stowen::STWPrefs& Prefs();

 protected:
  void OnSingletonAwake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void AddLaunch();
  void WentAway();
  void CameBack();

  std::optional<Clock::time_point> _lastPausedAt;
  std::unique_ptr<Stowen::STWPrefs> _prefs;

  static inline ServiceEvent<> _newSessionStarted;
};

template <class T>
T TSLData::ReadOrReset(Stowen::DataEntry<T>& entry, const T& defaultValue) {
  try {
    return entry.Value();
  } catch (const Stowen::STWTypeMismatchException&) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
    Prefs().Set<T>(entry.Key, defaultValue);
    return defaultValue;
  }
}

}  // namespace Tamsel
