// TSLData: the launch count, the version check, usage sessions and the stored values.
#include "services/usage/TSLData.h"

#include <limits>

#include "app/startup/NativeUtils.h"
#include "puzzle/TSRandom.h"

namespace Tamsel {

// Keeps the usage record in a preferences store and decides when a new session starts. The entry
// accessors pair a key with its default and go through Prefs(), which opens the store on first
// use. Pause and focus notifications both end in WentAway or CameBack, which share _lastPausedAt;
// a long enough absence counts a launch and raises the session event.
TSLData::~TSLData() = default;

Stowen::STWPrefs& TSLData::Prefs() {
  if (!_prefs) {
    Stowen::STWPrefs::Settings settings;
    settings.Autosave = Stowen::STWPrefs::AutosaveMode::Async;
    settings.IgnoreExceptions = true;
    settings.DiscardFileOnInvalidData = true;
    _prefs = std::make_unique<Stowen::STWPrefs>(StoreIdentifier, settings);
  }
  return *_prefs;
}

Stowen::DataEntry<std::int32_t>& TSLData::LaunchCount() {
  return Prefs().Entry<std::int32_t>(LaunchCountKey, 0);
}
Stowen::DataEntry<std::int64_t>& TSLData::FirstLaunchDate() {
  return Prefs().Entry<std::int64_t>(FirstLaunchDateKey, 0);
}
Stowen::DataEntry<std::string>& TSLData::LastVersionName() {
  return Prefs().Entry<std::string>(LastVersionNameKey, std::string());
}
Stowen::DataEntry<bool>& TSLData::RejectedSocialAuth() {
  return Prefs().Entry<bool>(RejectedSocialAuthKey, false);
}
Stowen::DataEntry<std::string>& TSLData::LastClickedNotificationData() {
  return Prefs().Entry<std::string>(LastClickedNotificationDataKey, std::string());
}
Stowen::DataEntry<std::int32_t>& TSLData::NotificationPermissionRequestsCount() {
  return Prefs().Entry<std::int32_t>(NotificationPermissionRequestsKey, 0);
}
Stowen::DataEntry<std::int32_t>& TSLData::AskedConsentCount() {
  return Prefs().Entry<std::int32_t>(AskedConsentCountKey, 0);
}
Stowen::DataEntry<std::int32_t>& TSLData::TotalInterstitialsDisplayed() {
  return Prefs().Entry<std::int32_t>(TotalInterstitialsKey, 0);
}

double TSLData::UniqueInstallID() {
  Stowen::DataEntry<double>& entry = Prefs().Entry<double>(UniqueInstallIdKey, 0.0);
  // 0.0 stands for an id not drawn yet. A stored value of another type is reset to 0.0 first and
  // so gets a new id as well.
  if (ReadOrReset(entry, 0.0) == 0.0) entry.SetValue(Utils::TSRandom::Default().Sample());
  return entry.Value();
}

bool TSLData::CheckAndUpdateVersionName() {
  const std::string installed = NativeUtils::AppVersionName();
  Stowen::DataEntry<std::string>& entry = LastVersionName();
  // Any difference counts, so going back to an older version also returns true.
  if (ReadOrReset(entry, std::string()) == installed) return false;
  entry.SetValue(installed);
  return true;
}

void TSLData::OnSingletonAwake() {
  AddLaunch();
}

void TSLData::AddLaunch() {
  Stowen::DataEntry<std::int32_t>& count = LaunchCount();
  // A count stored with another type restarts at 0, so this launch becomes number 1.
  const std::int32_t launches = ReadOrReset(count, 0);
  // A count that reached the top stays there rather than wrapping to a negative number.
  if (launches < std::numeric_limits<std::int32_t>::max()) count.SetValue(launches + 1);
}

void TSLData::OnApplicationPause(bool paused) {
  if (paused)
    WentAway();
  else
    CameBack();
}

// Focus has the opposite sense of pause: true means the application is back.
void TSLData::OnApplicationFocus(bool focused) {
  if (focused)
    CameBack();
  else
    WentAway();
}

void TSLData::WentAway() {
  // A further notification overwrites the mark, so the absence is measured from the latest one.
  _lastPausedAt = utcNow();
}

// A return usually brings both a resume and a focus notification: the first clears the mark,
// so the second does nothing.
void TSLData::CameBack() {
  if (!_lastPausedAt) return;
  const Clock::time_point pausedAt = *_lastPausedAt;
  // Cleared before the length test, so short absences do not add up: two of 1000 seconds start no
  // session at the default 1800.
  _lastPausedAt.reset();
  // The limit itself counts: by default 1799 seconds returns here and 1800 starts a session. A
  // clock set back gives a negative difference and also returns.
  if (utcNow() - pausedAt < std::chrono::seconds(ResetSessionAfterSeconds)) return;
  AddLaunch();
  // Raised after AddLaunch, so handlers already read the new launch count.
  _newSessionStarted.Raise();
}

}  // namespace Tamsel
