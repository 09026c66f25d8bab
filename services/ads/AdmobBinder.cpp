// The primary network's binder: early requests replayed, one loaded ad of each kind, one banner.
#include "services/ads/AdmobBinder.h"

#include <utility>

#include "app/layout/ScreenUtils.h"
#include "platform/Log.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/Screen.h"
#include "platform/system/MainQueue.h"
#include "services/ads/sdk/AdSdkStandIn.h"

namespace Tamsel::Ads {

namespace {
// Window width, in density-independent pixels, from which AdSize picks the 728x90 banner over the
// 320x50 one.
constexpr int LeaderboardWidthDip = 728;
}

// _alive is a shared cell holding this binder's address. SDK callbacks keep their own copy of the
// cell, so they can still read it after the binder is gone.
AdmobBinder::AdmobBinder(AdmobSettings settings, bool muteAds)
    : _settings(settings), _muteAds(muteAds), _alive(std::make_shared<AdmobBinder*>(this)) {}

// Clearing the cell turns every answer still queued into a no-op; the copies held by callbacks see
// the same null.
AdmobBinder::~AdmobBinder() {
  *_alive = nullptr;
  DestroyBanner();
}

std::function<void()> AdmobBinder::OnMainThread(std::function<void()> action) const {
  return OnMainThread(_alive, std::move(action));
}

std::function<void()> AdmobBinder::OnMainThread(std::shared_ptr<AdmobBinder*> alive,
                                                std::function<void()> action) {
  // Every answer goes through the queue, even when the SDK raised it on the main thread already:
  // `alive` is then only read and cleared on the main thread, and nothing the answer touches is
  // reached from the SDK's thread.
  return [alive = std::move(alive), action = std::move(action)] {
    // The cell is tested when the posted action runs, not when it is posted, so a binder destroyed
    // in between is noticed.
    Engine::MainQueue::Post([alive, action] {
      if (*alive) action();
    });
  };
}

void AdmobBinder::Initialize() {
  CrashReporter::TryOrReport(
      [this] { Sdk::AdmobSdk::Initialize(OnMainThread([this] { OnInitialized(); })); });
}

// Replays what was asked for before the SDK was ready. One request of each kind is kept, the
// latest: preloading "a" and then "b" early loads only "b".
void AdmobBinder::OnInitialized() {
  // Set before the replays, since each of them would otherwise just store its request again.
  _isInitialized = true;
  if (_muteAds) Mute();
  if (auto id = std::exchange(_requestPreloadInterstitialID, std::nullopt))
    PreloadInterstitial(*id);
  if (auto id = std::exchange(_requestPreloadRewardedVideoID, std::nullopt))
    PreloadRewardedVideo(*id);
  if (auto banner = std::exchange(_requestShowBanner, std::nullopt))
    ShowBanner(banner->AdIdentifier, banner->Location, true);
}

// These are static SDK settings, not per ad, so they are written again before each load while
// muteAds is on.
void AdmobBinder::Mute() {
  CrashReporter::TryOrReport([] {
    Sdk::AdmobSdk::muted = true;
    Sdk::AdmobSdk::volume = 0;
  });
}

// ---- interstitials ----

void AdmobBinder::PreloadInterstitial(const std::string& adIdentifier) {
  if (!_isInitialized) {
    _requestPreloadInterstitialID = adIdentifier;
    return;
  }
  const std::string id = _settings.UseAdmobBuiltinTestUnitIds ? TestInterstitialId : adIdentifier;
  // There is one slot: while an ad is held or loading, a further request is dropped, even for
  // another id. With the test ids on, the caller's id plays no part, so an empty one still loads.
  if (id.empty() || _interstitial || _isLoadingInterstitial) return;
  _isLoadingInterstitial = true;
  if (_muteAds) Mute();
  try {
    ++_interstitialLoads;
    _lastInterstitialLoadId = id;
    // The callback may run when the binder no longer exists, so it uses the static OnMainThread
    // with its captured cell and touches no member itself. The trailing call runs the wrapper at
    // once, which only posts the work.
    Sdk::AdmobSdk::LoadInterstitial(
        id, [this, alive = _alive](std::shared_ptr<Sdk::TestFullscreenAd> ad, std::string error) {
          OnMainThread(alive, [this, ad, error, alive] {
            _isLoadingInterstitial = false;
            if (!ad) {
              Engine::Log::Warning("Admob interstitial failed to load: " + error);
              return;
            }
            _interstitial = ad;
            // The ad stores the callbacks below, so a shared pointer in them would make the ad
            // keep itself alive.
            std::weak_ptr<Sdk::TestFullscreenAd> weak = ad;
            // Serves both a closed ad and one that failed to show, so the dismiss callback runs in
            // either case. It is read when the ad ends, and so is the one passed to
            // ShowInterstitial after this load.
            auto ended = [this, weak, alive] {
              if (!*alive) return;
              if (auto a = weak.lock()) a->Destroy();
              if (_interstitialDismissCallback) _interstitialDismissCallback();
            };
            ad->OnContentClosed = OnMainThread(ended);
            ad->OnFailedToShow = OnMainThread(ended);
          })();
        });
  } catch (...) {
    // When the load call throws, the flag must be cleared here or later preloads would be refused.
    _isLoadingInterstitial = false;
    CrashReporter::ReportAsNonFatal(std::current_exception());
  }
}

// The identifier is ignored, because the single loaded ad answers for any id.
bool AdmobBinder::CanShowInterstitial(const std::string&) {
  return _interstitial && _interstitial->CanShow();
}

// On false nothing was shown and dismissCallback is neither stored nor called.
bool AdmobBinder::ShowInterstitial(const std::string& adIdentifier,
                                   std::function<void()> dismissCallback) {
  if (!CanShowInterstitial(adIdentifier)) return false;
  _interstitialDismissCallback = std::move(dismissCallback);
  // The slot is emptied before Show, so a preload made from then on can start the next load.
  std::shared_ptr<Sdk::TestFullscreenAd> ad = std::move(_interstitial);
  _interstitial = nullptr;
  ad->Show();
  return true;
}

// ---- rewarded ads ----

void AdmobBinder::PreloadRewardedVideo(const std::string& adIdentifier) {
  if (!_isInitialized) {
    _requestPreloadRewardedVideoID = adIdentifier;
    return;
  }
  const std::string id = _settings.UseAdmobBuiltinTestUnitIds ? TestRewardedId : adIdentifier;
  if (id.empty() || _rewardedAd || _isLoadingRewardedAd) return;
  _isLoadingRewardedAd = true;
  if (_muteAds) Mute();
  try {
    Sdk::AdmobSdk::LoadRewarded(
        id, [this, alive = _alive](std::shared_ptr<Sdk::TestFullscreenAd> ad, std::string error) {
          OnMainThread(alive, [this, ad, error] {
            _isLoadingRewardedAd = false;
            if (!ad) {
              Engine::Log::Warning("Admob rewarded ad failed to load: " + error);
              return;
            }
            _rewardedAd = ad;
            std::weak_ptr<Sdk::TestFullscreenAd> weak = ad;
            // Touches only the ad and no member of the binder, so unlike the interstitial's
            // handler it needs no liveness cell.
            auto ended = [weak] {
              if (auto a = weak.lock()) a->Destroy();
            };
            ad->OnContentClosed = ended;
            ad->OnFailedToShow = ended;
          })();
        });
  } catch (...) {
    _isLoadingRewardedAd = false;
    CrashReporter::ReportAsNonFatal(std::current_exception());
  }
}

bool AdmobBinder::CanShowRewardedVideo(const std::string&) {
  return _rewardedAd && _rewardedAd->CanShow();
}

bool AdmobBinder::ShowRewardedVideo(const std::string& adIdentifier,
                                    std::function<void(bool)> callback) {
  if (!CanShowRewardedVideo(adIdentifier)) return false;
  std::shared_ptr<Sdk::TestFullscreenAd> ad = std::move(_rewardedAd);
  _rewardedAd = nullptr;
  ad->OnUserEarnedReward = [callback = std::move(callback)] {
    if (callback) callback(true);
  };
  ad->Show();
  return true;
}

// ---- banners ----

// Chosen again at every call from the window's width now: a window narrowed below the
// leaderboard's width (or widened past it) since the last choice takes the other size.
AdmobBinder::BannerSize AdmobBinder::AdSize() const {
  const float dpi = Utils::ScreenUtils::ScreenDpi();
  // Pixels become dips at 160 dpi to one: 1080 pixels at 480 dpi give 360 and the 320x50 banner,
  // 1600 pixels at 320 dpi give 800 and the 728x90 one.
  const int widthDip =
      static_cast<int>(static_cast<float>(Engine::Screen::width()) / (dpi / 160.0f));
  _cachedAdSize = widthDip < LeaderboardWidthDip ? BannerSize{320, 50} : BannerSize{728, 90};
  return *_cachedAdSize;
}

// The height a banner made now would have, 50 or 90, whether or not one is showing.
std::int32_t AdmobBinder::BannerHeightDip() const {
  return AdSize().height;
}

void AdmobBinder::ShowBanner(const std::string& adIdentifier, BannerLocation location, bool show) {
  if (!_isInitialized) {
    // Before initialization the last call wins: a show replaces the stored request and a hide
    // cancels it.
    if (show)
      _requestShowBanner = BannerDetails{adIdentifier, location};
    else
      _requestShowBanner.reset();
    return;
  }
  const std::string id = _settings.UseAdmobBuiltinTestUnitIds ? TestBannerId : adIdentifier;
  if (!show) {
    DestroyBanner();
    return;
  }
  // The same place and size: nothing to do. A resize that changes the size makes a new banner.
  if (_bannerView && _currentBannerLocation == location &&
      _bannerView->heightDip() == AdSize().height)
    return;
  // The old banner goes before the id is checked, so a show with an empty id that gets here
  // removes it and creates none.
  DestroyBanner();
  if (id.empty()) return;
  CrashReporter::TryOrReport([&] {
    _bannerView =
        std::make_unique<Sdk::TestBannerView>(Sdk::AdmobSdk::Name, id, location, AdSize().height);
    ++_bannerViewsCreated;
    // Kept to recognise this banner in the late answer. If it was replaced or hidden meanwhile,
    // the pointers differ and the answer is dropped without using the old view.
    Sdk::TestBannerView* view = _bannerView.get();
    _bannerView->Load(
        [this, view, alive = _alive](bool ok) {
          OnMainThread(alive, [this, view, ok] {
            if (_bannerView.get() != view) return;
            if (ok)
              view->Present();
            else
              Engine::Log::Warning("Admob banner failed to load");
          })();
        },
        false);
    // Recorded only after Load returns. If creation or Load throws, the location stays empty, so
    // the next show does not match and builds a new banner.
    _currentBannerLocation = location;
  });
}

// May be called with no banner. Clearing the location as well keeps it from outliving the view it
// describes.
void AdmobBinder::DestroyBanner() {
  if (_bannerView) {
    _bannerView->Hide();
    _bannerView->Destroy();
  }
  _bannerView.reset();
  _currentBannerLocation.reset();
}

}  // namespace Tamsel::Ads
