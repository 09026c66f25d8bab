// AdsManager: the placements, the interstitial policy, the banner and the room reserved for it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/layout/IBannerPlaceholderSource.h"
#include "app/services/ServiceSlots.h"
#include "platform/base/ServiceEvent.h"
#include "platform/engine/AwakeSingleton.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Math.h"
#include "services/ads/AdTypes.h"

namespace Engine {
class Camera;
}

namespace Tamsel {
class IRemoteConfig;
}

namespace Tamsel::Ads {

// The single place where the game asks for advertising. Main thread only; callbacks from the
// binders are re-posted to the main thread before any user callback runs.
class AdsManager : public AwakeSingleton<AdsManager>, public Utils::IBannerPlaceholderSource {
 public:
  static constexpr float EnsureInterstitialDismissedDelay = 3.0f;

  // ---- authored settings ----
  std::vector<AdPlacement> AdPlacements;
  std::vector<Engine::Camera*> gameCameras;
  Engine::Camera* placeholderCamera = nullptr;
  bool useSafeAreaFitterAsPlaceholder = false;
  AdmobSettings admob;
  IronSourceSettings ironSource;
  bool muteAds = false;
  AdsSettings settings;
  std::int32_t extraBannerMargin = 0;  // DIP
  // The shared service objects: remote configuration, consent binder and binder factory.
  std::shared_ptr<ServiceSlots> slots = std::make_shared<ServiceSlots>();

  AdsManager();
  ~AdsManager() override;
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  // Raised after the reserved banner room changed (class-wide: there is one manager).
  static ServiceEvent<>& PlaceholderHeightChanged();

  void SetDisplayedBannerAd(const std::string& placementId);
  void UpdateBannerAd();
  void PreloadInterstitialAd(const std::string& placementId);
  // Throws for an unknown placement, a placement of another type or an empty timings list.
  bool CanShowInterstitialAd(const std::string& placementId);
  bool ShowInterstitialAdIfReady(const std::string& placementId,
                                 std::function<void()> willDisplayInterstitial,
                                 std::function<void(bool shown)> onDismiss);
  bool PreloadRewardedVideoAd(const std::string& placementId);
  bool CanShowRewardedVideoAd(const std::string& placementId, bool forDisplayNow);
  bool ShowRewardedVideoAd(const std::string& placementId,
                           std::function<void(bool hasReward)> callback);
  void UpdateSettingsFromRemoteConfig();

  std::optional<BannerLocation> CurrentBannerLocation() const;
  float CurrentPlaceholderHeight() const { return _currentPlaceholderHeight; }
  float MaxPlaceholderHeight() const { return _maxPlaceholderHeight; }
  float SafeAreaFitterPlaceholderHeight() const override {
    return _safeAreaFitterPlaceholderHeight;
  }
  bool IsInitialized() const { return _isInitialized; }
  const AdSessionData& SessionData() const { return _sessionData; }
  // Whether banners may be shown now (density, consent, screen size).
  bool CanShowBanners() const;
  // Whether a banner is on its way whose room is not reserved yet: banners may show now, and the
  // displayed banner is enabled with its room not taken, or none is displayed yet and the start's
  // preload will display one.
  bool IsBannerRoomPending() const;
  // Initialization, as the first public placement operation runs it.
  void EnsureInitialized();
  // The placement named `placementId`; throws "Ad placement <id> not found" or "... not of type
  // <type>".
  AdPlacement& GetPlacementById(const std::string& placementId, AdType adType, bool updateAdUnit);

  // IBannerPlaceholderSource, for the safe-area fitter.
  std::optional<BannerEdge> BannerPlaceholderEdge() const override;
  Subscription SubscribePlaceholderHeightChanged(std::function<void()> handler) override;

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
  void Start() override;

  virtual bool RunPreloadInterstitialCustomConditions(AdPlacement& placement);
  virtual bool RunShowInterstitialCustomConditions(AdPlacement& placement);
  virtual void DoUpdateSettingsFromRemoteConfig(const IRemoteConfig& remoteConfig);
  // Moves the cameras to leave the banner room; true when anything changed.
  virtual bool ResizeBannerAdPlaceholder();

 private:
  std::shared_ptr<IAdNetworkBinder> GetOrCreateAdNetworkBinder(AdNetwork network);
  void UpdateAdUnitUsedForPlacement(AdPlacement& placement);
  void UpdateAdUnitsOfAllPlacements();
  // A new privacy status may switch placements to their alternative units; an interstitial that
  // switched is preloaded on its new network at once.
  void OnPrivacyStatusChanged();
  void UpdateBannerAdPlaceholderHeight();
  Engine::Routine DelayedPreload();
  void DeliverInterstitialDismissal();
  void OnBinderDismissedInterstitial();
  AdPlacement* DisplayedBanner();
  const AdPlacement* DisplayedBanner() const;
  // Runs `action` on the main thread through the dispatcher (dropped if this manager is gone).
  void PostToMainThread(std::function<void()> action);

  float _currentPlaceholderHeight = 0;
  float _maxPlaceholderHeight = 0;
  float _safeAreaFitterPlaceholderHeight = 0;
  bool _isInitialized = false;
  AdSessionData _sessionData;
  std::map<AdNetwork, std::shared_ptr<IAdNetworkBinder>> _activeNetworkBinders;
  std::function<void(bool)> _interstitialDismissCallback;
  std::optional<Engine::Rect> _placeholderRect;
  std::optional<Engine::Rect> _mainCameraRect;
  bool _noPlaceholderHeightUpdate = false;
  std::optional<std::string> _bannerPlacementId;
  Engine::DelayedCallHandle _safetyDelivery;

  // Cleared when the manager goes, so work posted from SDK threads finds nothing to touch.
  std::shared_ptr<AdsManager*> _alive;
  Subscription _remoteConfigSubscription;
  Subscription _newSessionSubscription;
  Subscription _sizeSubscription;
  Subscription _consentSubscription;
  Subscription _privacySubscription;
  // The last creation failure of each network: a failure that repeats is not reported again.
  std::map<AdNetwork, std::string> _binderFailures;
};

}  // namespace Tamsel::Ads
