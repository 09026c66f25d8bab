// The second SDK's stand-in: loads answered later, test ads shown through the presenter.
#include "services/ads/sdk/IronSourceSdk.h"

#include "services/ads/sdk/AdSdkStandIn.h"

namespace Tamsel::Ads::Sdk {

// Handlers are copied on the calling thread: the worker never reads a handler the owner may be
// assigning at the same moment.
void IronSourceSdk::Raise(const std::function<void()>& event, bool isLoad) {
  std::weak_ptr<IronSourceSdk> self = weak_from_this();
  AnswerLater(
      [self, event] {
        if (auto sdk = self.lock())
          if (event) event();
      },
      false, isLoad);
}

void IronSourceSdk::Init(const std::string& appKey, std::vector<AdUnitKind> units) {
  _appKey = appKey;
  bool rewarded = false;
  for (AdUnitKind unit : units) rewarded |= unit == AdUnitKind::RewardedVideo;
  const bool fill = StandInOptions::fill.load() == FillMode::Ok;
  const bool answers = StandInOptions::fill.load() != FillMode::Never;
  std::weak_ptr<IronSourceSdk> self = weak_from_this();
  // Rewarded videos load by themselves once the SDK is up: their answer follows the
  // initialization's.
  AnswerLater(
      [self, rewarded, fill, answers, completed = OnInitializationCompleted,
       availability = fill ? OnRewardedVideoAvailable : OnRewardedVideoUnavailable] {
        auto sdk = self.lock();
        if (!sdk) return;
        if (completed) completed();
        if (!rewarded || !answers) return;
        sdk->_rewardedAvailable = fill;
        if (availability) availability();
      },
      false, false);
}

void IronSourceSdk::LoadInterstitial() {
  ++_interstitialLoads;
  const bool fill = StandInOptions::fill.load() == FillMode::Ok;
  std::weak_ptr<IronSourceSdk> self = weak_from_this();
  AnswerLater(
      [self, fill, event = fill ? OnInterstitialReady : OnInterstitialLoadFailed] {
        auto sdk = self.lock();
        if (!sdk) return;
        sdk->_interstitialReady = fill;
        if (event) event();
      },
      false, true);
}

void IronSourceSdk::ShowInterstitial() {
  if (!_interstitialReady) {
    Raise(OnInterstitialShowFailed, false);
    return;
  }
  // One load pays for one show: a second call without a new load in between raises
  // OnInterstitialShowFailed.
  _interstitialReady = false;
  auto ad = std::make_shared<TestFullscreenAd>(Name, "DefaultInterstitial", false);
  std::weak_ptr<IronSourceSdk> self = weak_from_this();
  // Going through Raise makes the closing another delayed answer, so the handler does not run
  // inside the ad's own callback.
  ad->OnContentClosed = [self] {
    if (auto sdk = self.lock()) sdk->Raise(sdk->OnInterstitialClosed, false);
  };
  ad->Show();
}

void IronSourceSdk::ShowRewardedVideo() {
  if (!_rewardedAvailable) {
    Raise(OnRewardedVideoShowFailed, false);
    return;
  }
  _rewardedAvailable = false;
  auto ad = std::make_shared<TestFullscreenAd>(Name, "DefaultRewardedVideo", true);
  std::weak_ptr<IronSourceSdk> self = weak_from_this();
  ad->OnUserEarnedReward = [self] {
    if (auto sdk = self.lock()) sdk->Raise(sdk->OnRewardedVideoRewarded, false);
  };
  ad->Show();
}

void IronSourceSdk::LoadBanner(BannerLocation location) {
  ++_bannerLoads;
  // Drawing waits for PresentLoadedBanner. With a fill mode other than Ok no event follows, as
  // there is none for a failed banner.
  _banner = std::make_shared<TestBannerView>(Name, "DefaultBanner", location, 50);
  // Like the real SDK, a banner destroyed while loading may still report its load.
  if (StandInOptions::fill.load() == FillMode::Ok) Raise(OnBannerLoaded, true);
}

// The banner may have been destroyed between its load report and this call; then nothing is drawn.
void IronSourceSdk::PresentLoadedBanner() {
  if (_banner) _banner->Present();
}

void IronSourceSdk::DestroyBanner() {
  if (_banner) _banner->Destroy();
  _banner.reset();
}

bool IronSourceSdk::bannerVisible() const {
  return _banner && _banner->visible();
}

}  // namespace Tamsel::Ads::Sdk
