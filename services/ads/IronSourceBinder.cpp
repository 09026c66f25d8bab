// The second network's binder: consent only when settled, replayed early requests, late banners
// destroyed.
#include "services/ads/IronSourceBinder.h"

#include <stdexcept>
#include <utility>

#include "platform/Log.h"
#include "platform/system/MainQueue.h"
#include "services/ads/PrivacyStatus.h"
#include "services/ads/sdk/IronSourceSdk.h"
#include "services/consent/CMPBinder.h"

namespace Tamsel::Ads {

// Puts an ad SDK that raises events on a worker thread behind the common ad-binder calls.
// Initialize picks the platform's key, reports consent, installs the handlers and starts the SDK;
// interstitial and banner requests made earlier are kept and replayed once it reports completion.
// SDK events pass through OnMainThread, so the statuses, callbacks and banner flags they touch
// belong to the main thread. The shared _alive cell tells events still queued at destruction that
// the binder is gone.
IronSourceBinder::IronSourceBinder(IronSourceSettings settings,
                                   std::shared_ptr<Sdk::IronSourceSdk> sdk,
                                   std::shared_ptr<ServiceSlots> slots)
    : _settings(std::move(settings)),
      _sdk(sdk ? std::move(sdk) : std::make_shared<Sdk::IronSourceSdk>()),
      _slots(slots ? std::move(slots) : std::make_shared<ServiceSlots>()),
      _alive(std::make_shared<IronSourceBinder*>(this)) {}

IronSourceBinder::~IronSourceBinder() {
  *_alive = nullptr;
  _sdk->DestroyBanner();
}

// The returned function runs on the SDK's thread and only posts. The cell is tested when the
// posted action runs, because the binder may be destroyed while it waits.
std::function<void()> IronSourceBinder::OnMainThread(std::function<void()> action) {
  return [alive = _alive, action = std::move(action)] {
    Engine::MainQueue::Post([alive, action] {
      if (*alive) action();
    });
  };
}

bool IronSourceBinder::ConsentGiven() const {
  // A filled slot decides alone: the privacy status is not consulted, even when it is known.
  if (_slots->CMPBinder)
    return _slots->CMPBinder->GetAskedConsentState() == AskedConsentState::NotRequired;
  // Without a slot, a gdpr flag of false gives true; a flag of true or an unknown status gives
  // false.
  const std::optional<bool> gdpr = CurrentPrivacyGdpr();
  return gdpr.has_value() && !*gdpr;
}

void IronSourceBinder::ReportConsent() {
  _sdk->SetConsent(ConsentGiven());
}

void IronSourceBinder::Initialize() {
  // The key first: a binder that cannot start leaves no subscription and no SDK handler behind.
  std::string key;
  // There is no break, so of several entries for one platform the last one's AppId wins.
  for (const auto& entry : _settings.Platforms)
    if (entry.Platform == PlatformUtils::CurrentPlatform) key = entry.AppId;
  if (key.empty())
    throw std::runtime_error("No ironSource AppID defined for " +
                             std::string(ToString(PlatformUtils::CurrentPlatform)));
  ReportConsent();
  if (_slots->CMPBinder)
    _consentSubscription =
        _slots->CMPBinder->AskedConsentStateChanged().Subscribe([this] { ReportConsent(); });
  // Must come before Init, which copies the completion and rewarded-video handlers when called;
  // handlers assigned afterwards would miss that answer.
  Subscribe();
  std::vector<Sdk::IronSourceSdk::AdUnitKind> units;
  if (_settings.UseBanners) units.push_back(Sdk::IronSourceSdk::AdUnitKind::Banner);
  if (_settings.UseInterstitials) units.push_back(Sdk::IronSourceSdk::AdUnitKind::Interstitial);
  if (_settings.UseRewardedVideos) units.push_back(Sdk::IronSourceSdk::AdUnitKind::RewardedVideo);
  _sdk->Init(key, units);
}

void IronSourceBinder::Subscribe() {
  _sdk->OnInitializationCompleted = OnMainThread([this] {
    // Set before the replay below, or both calls would just store their requests again.
    _isInitialized = true;
    // The SDK loads rewarded videos by itself, so the status waits at Loading for an availability
    // event.
    RewardedVideoStatus =
        _settings.UseRewardedVideos ? FullscreenAdStatus::Loading : FullscreenAdStatus::NotLoaded;
    if (auto id = std::exchange(_requestPreloadInterstitialID, std::nullopt))
      PreloadInterstitial(*id);
    if (auto banner = std::exchange(_requestShowBanner, std::nullopt))
      ShowBanner(banner->AdIdentifier, banner->Location, true);
  });
  _sdk->OnBannerLoaded = OnMainThread([this] {
    // The load may be reported after ShowBanner has already removed the banner; it must not appear
    // then.
    if (_bannerDestroyed)
      _sdk->DestroyBanner();
    else
      _sdk->PresentLoadedBanner();
  });
  _sdk->OnInterstitialReady =
      OnMainThread([this] { InterstitialStatus = FullscreenAdStatus::Loaded; });
  _sdk->OnInterstitialLoadFailed = OnMainThread([this] {
    InterstitialStatus = FullscreenAdStatus::NotLoaded;
    Engine::Log::Warning("IronSource interstitial failed to load");
  });
  // The member is emptied before the call, so a callback runs once and may start another
  // interstitial without losing the new callback.
  auto dismissed = [this] {
    if (auto callback = std::exchange(_interstitialDismissCallback, nullptr)) callback();
  };
  _sdk->OnInterstitialShowFailed = OnMainThread(dismissed);
  _sdk->OnInterstitialClosed = OnMainThread(dismissed);
  _sdk->OnRewardedVideoAvailable =
      OnMainThread([this] { RewardedVideoStatus = FullscreenAdStatus::Loaded; });
  _sdk->OnRewardedVideoUnavailable =
      OnMainThread([this] { RewardedVideoStatus = FullscreenAdStatus::NotLoaded; });
  _sdk->OnRewardedVideoRewarded = OnMainThread([this] {
    if (auto callback = std::exchange(_rewardedVideoCallback, nullptr)) callback(true);
  });
  _sdk->OnRewardedVideoShowFailed = OnMainThread([this] {
    if (auto callback = std::exchange(_rewardedVideoCallback, nullptr)) callback(false);
  });
}

void IronSourceBinder::PreloadInterstitial(const std::string& adIdentifier) {
  if (!_isInitialized) {
    // A second early request overwrites the first, so start-up replays one load.
    _requestPreloadInterstitialID = adIdentifier;
    return;
  }
  if (InterstitialStatus == FullscreenAdStatus::Loaded && _sdk->IsInterstitialReady()) return;
  InterstitialStatus = FullscreenAdStatus::Loading;
  _sdk->LoadInterstitial();
}

bool IronSourceBinder::CanShowInterstitial(const std::string&) {
  // Asks the SDK rather than InterstitialStatus, which lags until the posted event has run.
  return _isInitialized && _sdk->IsInterstitialReady();
}

bool IronSourceBinder::ShowInterstitial(const std::string& adIdentifier,
                                        std::function<void()> dismissCallback) {
  // On false the callback is dropped without being called.
  if (!CanShowInterstitial(adIdentifier)) return false;
  InterstitialStatus = FullscreenAdStatus::NotLoaded;
  _interstitialDismissCallback = std::move(dismissCallback);
  _sdk->ShowInterstitial();
  return true;
}

bool IronSourceBinder::CanShowRewardedVideo(const std::string&) {
  return _isInitialized && _sdk->IsRewardedVideoAvailable();
}

bool IronSourceBinder::ShowRewardedVideo(const std::string& adIdentifier,
                                         std::function<void(bool)> callback) {
  if (!CanShowRewardedVideo(adIdentifier)) return false;
  RewardedVideoStatus = FullscreenAdStatus::Loading;
  _rewardedVideoCallback = std::move(callback);
  _sdk->ShowRewardedVideo();
  return true;
}

void IronSourceBinder::ShowBanner(const std::string& adIdentifier, BannerLocation location,
                                  bool show) {
  if (!_isInitialized) {
    // The last early call wins: a show followed by a hide before completion leaves nothing to
    // replay.
    if (show)
      _requestShowBanner = BannerDetails{adIdentifier, location};
    else
      _requestShowBanner.reset();
    return;
  }
  if (show && _currentBannerLocation == location) return;
  // Moving a banner is a removal and a new load: the old one is destroyed and its location
  // cleared, then the other location is loaded.
  if (_currentBannerLocation) {
    _sdk->DestroyBanner();
    _currentBannerLocation.reset();
    _bannerDestroyed = true;
  }
  if (show) {
    _sdk->LoadBanner(location);
    // Undoes the flag set by the removal above; left true, the new banner's load event would
    // destroy it.
    _bannerDestroyed = false;
    _currentBannerLocation = location;
  }
}

}  // namespace Tamsel::Ads
