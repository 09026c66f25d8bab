// The game's interstitial conditions and remote keys.
#include "game/ads/AppAdsManager.h"

#include "game/data/GameData.h"
#include "persistence/game_data/DataManager.h"
#include "platform/diagnostics/CrashReporter.h"
#include "services/remote_config/IRemoteConfig.h"
#include "services/remote_config/IRemoteConfigExtensions.h"

// The placement is not looked at, so the same two thresholds apply to whichever one is passed.
// Without game data both counts are 0, and the answer is yes only if both minimums are 0 or less.
bool AppAdsManager::RunShowInterstitialCustomConditions(Tamsel::Ads::AdPlacement&) {
  DataManager* data = GameData();
  const std::int32_t lifetime = data ? data->totalGridsSolved().Value() : 0;
  const std::int32_t session = data ? data->sessionGridsSolved : 0;
  return lifetime >= interstitialsMinLifetimePuzzlesSolved &&
         session >= interstitialsMinSessionPuzzlesSolved;
}

void AppAdsManager::DoUpdateSettingsFromRemoteConfig(const Tamsel::IRemoteConfig& rc) {
  using X = Tamsel::IRemoteConfigExtensions;
  // The base class goes first, so the game's own keys below have the last word on settings both of
  // them write.
  AdsManager::DoUpdateSettingsFromRemoteConfig(rc);
  // The current value is the fallback, so a missing key leaves the threshold as it was.
  interstitialsMinLifetimePuzzlesSolved =
      X::GetInt(rc, MinLifetimePuzzlesSolvedKey, interstitialsMinLifetimePuzzlesSolved);
  interstitialsMinSessionPuzzlesSolved =
      X::GetInt(rc, MinSessionPuzzlesSolvedKey, interstitialsMinSessionPuzzlesSolved);
  Tamsel::CrashReporter::TryOrReport([&] {
    // Empty text counts as not set and keeps the current times.
    if (!rc.GetString(TimingsKey, "").empty())
      settings.interstitialDisplayTimes =
          X::GetStringAsIntArray(rc, TimingsKey, settings.interstitialDisplayTimes);
  });
  Tamsel::CrashReporter::TryOrReport([&] {
    // The fallback of -1 marks a missing key, since 0 is a real setting: a remote 0 removes the
    // extra delay, while a negative number changes nothing.
    const std::int32_t delay = X::GetInt(rc, FirstLifetimeDelayKey, -1);
    if (delay >= 0) settings.firstLaunchExtraInterstitialDelay = delay;
    const std::int32_t max = X::GetInt(rc, MaxSessionDisplaysKey, -1);
    if (max >= 0) settings.maxInterstitialsPerSession = max;
  });
}
