// The authored ad placements: an interstitial between puzzles and a bottom banner.
#include "game/ads/AdsSceneBuilder.h"

#include <string>

#include "game/ads/AppAdsManager.h"
#include "game/ads/TestAdViews.h"
#include "game/scene/SceneConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Config = SceneConfig;
using Tamsel::Ads::AdNetwork;
using Tamsel::Ads::AdPlacement;
using Tamsel::Ads::AdType;
using Tamsel::Ads::AdUnit;
using Tamsel::Ads::BannerLocation;
using Tamsel::Ads::TargetPlatform;

// The scene owns the manager through its game object; the caller gets only a reference, which must
// not outlive that object.
AppAdsManager& AddAdsManager(Engine::Scene& scene, Engine::Camera* gameCamera,
                             std::shared_ptr<Tamsel::ServiceSlots> slots) {
  // Registers a presenter that holds a reference to this scene. Its owner component clears the
  // registration when it is destroyed, so the presenter does not stay registered after the scene.
  UseTestAdViews(scene);
  AppAdsManager& ads = scene.CreateGameObject("AdsManager").AddComponent<AppAdsManager>();
  ads.slots = std::move(slots);
  AdPlacement interstitial;
  interstitial.Id = std::string(Config::InterstitialPlacementId);
  interstitial.Type = AdType::Interstitial;
  // The interstitial names units on two networks, while the banner below passes nullopt in the
  // second place and has only one.
  interstitial.Platforms.push_back(
      {TargetPlatform::GooglePlay,
       AdUnit{AdNetwork::Admob, std::string(Config::AdmobInterstitialUnit)},
       AdUnit{AdNetwork::IronSource, std::string(Config::IronSourceInterstitialUnit)}});
  AdPlacement banner;
  banner.Id = std::string(Config::BannerPlacementId);
  banner.Type = AdType::Banner;
  banner.Location = BannerLocation::Bottom;
  banner.Platforms.push_back({TargetPlatform::GooglePlay,
                              AdUnit{AdNetwork::Admob, std::string(Config::AdmobBannerUnit)},
                              std::nullopt});
  // The braces copy both placements, so later changes to the two locals would not reach the
  // manager.
  ads.AdPlacements = {interstitial, banner};
  ads.ironSource.Platforms = {
      {TargetPlatform::GooglePlay, std::string(Config::IronSourceAppKeyGooglePlay)}};
  // A null camera is left out instead of stored; the manager then gets no camera from here to
  // shrink for the banner.
  if (gameCamera) ads.gameCameras.push_back(gameCamera);
  ads.muteAds = Config::MuteAds;
  ads.extraBannerMargin = Config::ExtraBannerMargin;
  // The times are copied out of the configuration because the remote configuration may replace
  // them while the game runs.
  ads.settings.interstitialDisplayTimes.assign(Config::InterstitialTimings.begin(),
                                               Config::InterstitialTimings.end());
  // This cap and the delay below are starting values: AppAdsManager overwrites them when the
  // remote configuration gives zero or more.
  ads.settings.maxInterstitialsPerSession = Config::MaxInterstitialsPerSession;
  ads.settings.firstLaunchExtraInterstitialDelay = Config::FirstLaunchExtraInterstitialDelay;
  ads.settings.allowBannersAboveScreenWidthDIP = Config::AllowBannersAboveScreenWidthDip;
  ads.settings.allowBannersAboveScreenSizeRatio = Config::AllowBannersAboveScreenSizeRatio;
  // Both minimums must be met before an interstitial may show, and the values set here also serve
  // as the fallbacks for their remote keys.
  ads.interstitialsMinLifetimePuzzlesSolved = Config::InterstitialsMinLifetimePuzzlesSolved;
  ads.interstitialsMinSessionPuzzlesSolved = Config::InterstitialsMinSessionPuzzlesSolved;
  return ads;
}
