// IAdsService: the ad SDKs and the ads manager for start-up and game screen; no-ad default.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/startup/IAdNetworkBinderFactory.h"
#include "platform/base/ServiceEvent.h"

namespace Tamsel {

class IAdsService {
 public:
  virtual ~IAdsService() = default;

  // ---- the ad SDKs, for the start-up ----
  // Whether the build has the binder of `network` (Admob or IronSource).
  virtual bool ProvidesBinder(Ads::AdNetwork network) const = 0;
  // The binder of `network`, one ProvidesBinder accepts, from `adsManager`'s settings.
  virtual std::shared_ptr<Ads::IAdNetworkBinder> CreateBinder(Ads::AdNetwork network,
                                                              Ads::AdsManager* adsManager) = 0;
  // Tells the primary ad SDK to raise its ad events on the main thread.
  virtual void RaiseEventsOnMainThread() = 0;
  // The IronSource SDK's pause notification.
  virtual void SetPaused(bool paused) = 0;

  // ---- the ads manager, for the game screen ----
  // Whether an ads manager is in the build; without one no banner room is ever reported, so
  // the game screen does not wait for it.
  virtual bool IsAvailable() const = 0;
  // Shows an interstitial if the policy allows. `willDisplay` (optional) runs just before it is
  // shown; `onDismiss(shown)` (optional) runs exactly once: true after a shown interstitial
  // closed, false at once when none is shown.
  virtual bool ShowInterstitialAdIfReady(std::string_view placement,
                                         std::function<void()> willDisplay,
                                         std::function<void(bool shown)> onDismiss) = 0;
  // Room in pixels currently reserved at the banner's edge.
  virtual float CurrentPlaceholderHeight() const = 0;
  // Room in pixels that would be reserved with the banner shown.
  virtual float MaxPlaceholderHeight() const = 0;
  // Raised after the reserved banner room changed.
  virtual ServiceEvent<>& PlaceholderHeightChanged() = 0;
};

// No ads: no binder, no interstitial (dismissed at once, none shown), no banner room.
class NoAdsService : public IAdsService {
 public:
  bool ProvidesBinder(Ads::AdNetwork) const override { return false; }
  std::shared_ptr<Ads::IAdNetworkBinder> CreateBinder(Ads::AdNetwork, Ads::AdsManager*) override {
    return nullptr;
  }
  void RaiseEventsOnMainThread() override {}
  void SetPaused(bool) override {}
  bool IsAvailable() const override { return false; }
  bool ShowInterstitialAdIfReady(std::string_view, std::function<void()>,
                                 std::function<void(bool)> onDismiss) override {
    if (onDismiss) onDismiss(false);
    return false;
  }
  float CurrentPlaceholderHeight() const override { return 0; }
  float MaxPlaceholderHeight() const override { return 0; }
  ServiceEvent<>& PlaceholderHeightChanged() override { return _placeholderHeightChanged; }

 private:
  ServiceEvent<> _placeholderHeightChanged;
};

}  // namespace Tamsel
