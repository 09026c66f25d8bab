// The second ad SDK's stand-in: application key, load states, test ads, events from a worker
// thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdTypes.h"

namespace Tamsel::Ads::Sdk {

// Describes an ad SDK that takes requests through methods and answers through assignable
// callbacks. A caller sets the handlers, calls Init, then loads and shows, asking the ready flags
// in between. The flags are atomic because delayed answers write them on another thread, while the
// handlers, the key, the counters and the banner pointer have no such protection. The two ad types
// can stay incomplete here since the class holds only a shared_ptr to one of them.
class TestFullscreenAd;
class TestBannerView;

// Events are raised from a worker thread; the binder re-posts them to the main thread.
class IronSourceSdk : public std::enable_shared_from_this<IronSourceSdk> {
 public:
  static constexpr const char* Name = "IronSource";
  enum class AdUnitKind { Banner, Interstitial, RewardedVideo };

  // Assign the handlers before the first request: a worker thread reads them without a lock. An
  // empty handler is skipped.
  std::function<void()> OnInitializationCompleted;
  std::function<void()> OnBannerLoaded;
  std::function<void()> OnInterstitialReady;
  std::function<void()> OnInterstitialLoadFailed;
  std::function<void()> OnInterstitialShowFailed;
  std::function<void()> OnInterstitialClosed;
  std::function<void()> OnRewardedVideoAvailable;
  std::function<void()> OnRewardedVideoUnavailable;
  std::function<void()> OnRewardedVideoRewarded;
  std::function<void()> OnRewardedVideoShowFailed;

  void SetConsent(bool consent) { _consent = consent; }
  // Empty until SetConsent is called, which keeps "not answered" apart from a refusal.
  std::optional<bool> consent() const { return _consent; }
  void Init(const std::string& appKey, std::vector<AdUnitKind> units);
  const std::string& appKey() const { return _appKey; }

  void LoadInterstitial();
  bool IsInterstitialReady() const { return _interstitialReady; }
  void ShowInterstitial();
  bool IsRewardedVideoAvailable() const { return _rewardedAvailable; }
  void ShowRewardedVideo();
  void LoadBanner(BannerLocation location);
  // Draws the banner whose load was reported (main thread).
  void PresentLoadedBanner();
  void DestroyBanner();
  bool bannerVisible() const;
  // Counts requests, whether or not they were filled.
  int bannerLoads() const { return _bannerLoads; }
  int interstitialLoads() const { return _interstitialLoads; }
  void SetPaused(bool paused) { _paused = paused; }

 private:
  void Raise(const std::function<void()>& event, bool isLoad);

  std::atomic<std::optional<bool>> _consent{std::nullopt};
  std::string _appKey;
  std::atomic<bool> _interstitialReady{false};
  std::atomic<bool> _rewardedAvailable{false};
  std::atomic<bool> _paused{false};
  // Null before the first LoadBanner and after DestroyBanner; both count as not visible.
  std::shared_ptr<TestBannerView> _banner;
  int _bannerLoads = 0;
  int _interstitialLoads = 0;
};

}  // namespace Tamsel::Ads::Sdk
