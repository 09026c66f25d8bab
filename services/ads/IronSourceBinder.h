// IronSourceBinder: the second ad network's adapter; mirrors its SDK's load states.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/services/ServiceSlots.h"
#include "platform/base/ServiceEvent.h"
#include "services/ads/AdTypes.h"

namespace Tamsel::Ads {

namespace Sdk {
// Declares the ironSource adapter that the ads manager drives through the common binder interface.
// Settings decide which ad formats it claims to support, while the SDK decides whether a
// full-screen ad can be shown now. Requests made before initialization wait in optional members,
// and callbacks wait until an SDK event consumes them.
class IronSourceSdk;
}

class IronSourceBinder final : public IAdNetworkBinder {
 public:
  // The consent comes from the CMPBinder slot of `slots` when it is filled.
  explicit IronSourceBinder(IronSourceSettings settings,
                            std::shared_ptr<Sdk::IronSourceSdk> sdk = nullptr,
                            std::shared_ptr<ServiceSlots> slots = nullptr);
  ~IronSourceBinder() override;

  AdNetwork Network() const override { return AdNetwork::IronSource; }
  bool SupportsBanners() const override { return _settings.UseBanners; }
  bool SupportsInterstitials() const override { return _settings.UseInterstitials; }
  bool SupportsRewardedVideos() const override { return _settings.UseRewardedVideos; }
  // Throws "No ironSource AppID defined for <platform>" without a key for this platform.
  void Initialize() override;
  void ShowBanner(const std::string& adIdentifier, BannerLocation location, bool show) override;
  // A fixed height, returned whether or not a banner is loaded.
  std::int32_t BannerHeightDip() const override { return 50; }
  void PreloadInterstitial(const std::string& adIdentifier) override;
  bool CanShowInterstitial(const std::string& adIdentifier) override;
  bool ShowInterstitial(const std::string& adIdentifier,
                        std::function<void()> dismissCallback) override;
  // Empty because rewarded videos are not requested one by one; availability events drive
  // RewardedVideoStatus.
  void PreloadRewardedVideo(const std::string&) override {}
  bool CanShowRewardedVideo(const std::string& adIdentifier) override;
  bool ShowRewardedVideo(const std::string& adIdentifier,
                         std::function<void(bool)> callback) override;

  FullscreenAdStatus InterstitialStatus = FullscreenAdStatus::NotLoaded;
  FullscreenAdStatus RewardedVideoStatus = FullscreenAdStatus::NotLoaded;
  bool isInitialized() const { return _isInitialized; }
  Sdk::IronSourceSdk& sdk() { return *_sdk; }
  // Whether the user's consent may be reported: the consent question settled in the user's favour.
  bool ConsentGiven() const;

 private:
  struct BannerDetails {
    std::string AdIdentifier;
    BannerLocation Location;
  };
  void Subscribe();
  void ReportConsent();
  std::function<void()> OnMainThread(std::function<void()> action);

  IronSourceSettings _settings;
  std::shared_ptr<Sdk::IronSourceSdk> _sdk;
  std::shared_ptr<ServiceSlots> _slots;
  // Set as soon as a load is requested, so it does not prove that a banner is visible.
  std::optional<BannerLocation> _currentBannerLocation;
  std::function<void()> _interstitialDismissCallback;
  std::function<void(bool)> _rewardedVideoCallback;
  bool _isInitialized = false;
  std::optional<std::string> _requestPreloadInterstitialID;
  std::optional<BannerDetails> _requestShowBanner;
  // Tells the load handler to discard a banner that arrives after it was hidden.
  bool _bannerDestroyed = false;
  // Shared with queued actions; the destructor nulls the pointer inside, which they check before
  // running.
  std::shared_ptr<IronSourceBinder*> _alive;
  Subscription _consentSubscription;
};

}  // namespace Tamsel::Ads
