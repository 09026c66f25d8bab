// AdmobBinder: the primary ad network's adapter over its SDK (here the test-ad stand-in).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/diagnostics/TSLogger.h"
#include "services/ads/AdTypes.h"

namespace Tamsel::Ads {

namespace Sdk {
// Only declared here, so code that destroys the `unique_ptr` to the banner view must see the full
// type; that is why the destructor is defined in the source file.
class TestFullscreenAd;
class TestBannerView;
}  // namespace Sdk

// Holds at most one interstitial, one rewarded ad and one banner. The CanShow methods therefore
// ignore the identifier they are given and answer for the ad held now.
class AdmobBinder final : public IAdNetworkBinder {
 public:
  // These three ids replace the caller's when `UseAdmobBuiltinTestUnitIds` is on.
  static constexpr const char* TestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* TestRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* TestBannerId = "ca-app-pub-3940256099942544/6300978111";

  AdmobBinder(AdmobSettings settings, bool muteAds);
  ~AdmobBinder() override;

  AdNetwork Network() const override { return AdNetwork::Admob; }
  bool SupportsBanners() const override { return true; }
  bool SupportsInterstitials() const override { return true; }
  bool SupportsRewardedVideos() const override { return true; }
  void Initialize() override;
  void ShowBanner(const std::string& adIdentifier, BannerLocation location, bool show) override;
  std::int32_t BannerHeightDip() const override;
  void PreloadInterstitial(const std::string& adIdentifier) override;
  bool CanShowInterstitial(const std::string& adIdentifier) override;
  bool ShowInterstitial(const std::string& adIdentifier,
                        std::function<void()> dismissCallback) override;
  void PreloadRewardedVideo(const std::string& adIdentifier) override;
  bool CanShowRewardedVideo(const std::string& adIdentifier) override;
  bool ShowRewardedVideo(const std::string& adIdentifier,
                         std::function<void(bool)> callback) override;

  bool isInitialized() const { return _isInitialized; }
  // The banner created now (tests).
  const Sdk::TestBannerView* bannerView() const { return _bannerView.get(); }
  // Counts views built, so a show request that keeps the present banner does not raise it.
  int bannerViewsCreated() const { return _bannerViewsCreated; }
  // Interstitial loads started (tests).
  int interstitialLoadsStarted() const { return _interstitialLoads; }
  const std::string& lastInterstitialLoadId() const { return _lastInterstitialLoadId; }

 private:
  // A banner request made before initialization, kept until it can be replayed.
  struct BannerDetails {
    std::string AdIdentifier;
    BannerLocation Location;
  };
  struct BannerSize {
    int width;
    int height;
  };

  void OnInitialized();
  void Mute();
  void DestroyBanner();
  BannerSize AdSize() const;
  // Hands an SDK answer to the main-thread queue, whatever thread the SDK chose; it runs only while
  // the binder lives.
  std::function<void()> OnMainThread(std::function<void()> action) const;
  // The same for an answer built where `this` may already be gone: `alive` is read only on the
  // main thread.
  static std::function<void()> OnMainThread(std::shared_ptr<AdmobBinder*> alive,
                                            std::function<void()> action);

  AdmobSettings _settings;
  bool _muteAds;
  // Replaced by each successful `ShowInterstitial` and run when that ad closes or fails to show.
  std::function<void()> _interstitialDismissCallback;
  // Mutable because the const `AdSize` fills it on first use; a later change of screen width does
  // not alter it.
  mutable std::optional<BannerSize> _cachedAdSize;
  // Empty whenever no banner is up; compared to decide whether a show request needs a new view.
  std::optional<BannerLocation> _currentBannerLocation;
  // Set once a load succeeds and emptied when the ad is shown, which allows the next load.
  std::shared_ptr<Sdk::TestFullscreenAd> _interstitial;
  std::shared_ptr<Sdk::TestFullscreenAd> _rewardedAd;
  std::unique_ptr<Sdk::TestBannerView> _bannerView;
  bool _isInitialized = false;
  // True from the start of a load until its answer, so that loads do not overlap.
  bool _isLoadingInterstitial = false;
  bool _isLoadingRewardedAd = false;
  // The requests made too early, one slot for each kind; `OnInitialized` empties them.
  std::optional<std::string> _requestPreloadInterstitialID;
  std::optional<std::string> _requestPreloadRewardedVideoID;
  std::optional<BannerDetails> _requestShowBanner;
  // Shared with pending SDK callbacks and set to null by the destructor. It outlives the binder as
  // long as a callback holds it.
  std::shared_ptr<AdmobBinder*> _alive;
  int _bannerViewsCreated = 0;
  int _interstitialLoads = 0;
  std::string _lastInterstitialLoadId;
};

}  // namespace Tamsel::Ads
