// AppAdsManager: the game's ads manager, showing interstitials only after enough solved puzzles.
#pragma once

#include <cstdint>

#include "services/ads/AdsManager.h"

// Adds two solved-puzzle minimums to the base manager through its two override hooks.
class AppAdsManager final : public Tamsel::Ads::AdsManager {
 public:
  // The remote configuration must use exactly these key strings; a mismatched key just leaves the
  // current value in force.
  static constexpr const char* MinLifetimePuzzlesSolvedKey =
      "interstitial_min_lifetime_puzzles_solved";
  static constexpr const char* MinSessionPuzzlesSolvedKey =
      "interstitial_min_session_puzzles_solved";
  static constexpr const char* TimingsKey = "interstitial_timings";
  static constexpr const char* FirstLifetimeDelayKey = "interstitial_first_lifetime_delay";
  static constexpr const char* MaxSessionDisplaysKey = "interstitial_max_session_displays";

  // At 0 a minimum blocks nothing. AddAdsManager sets both, and remote values may replace them
  // later.
  std::int32_t interstitialsMinSessionPuzzlesSolved = 0;
  std::int32_t interstitialsMinLifetimePuzzlesSolved = 0;

 protected:
  bool RunShowInterstitialCustomConditions(Tamsel::Ads::AdPlacement& placement) override;
  void DoUpdateSettingsFromRemoteConfig(const Tamsel::IRemoteConfig& remoteConfig) override;
};
