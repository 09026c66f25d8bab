// IAdsService: the ads manager as the game screen calls it; no-ad default.
#pragma once

#include <functional>
#include <string_view>

#include "app/services/IService.h"
#include "platform/base/ServiceEvent.h"

namespace Tamsel {

class IAdsService : public IService {
 public:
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
  // Whether a banner is on its way whose room is not reserved yet (one is placed, enabled and
  // may show); only then does a first new game wait for the room.
  virtual bool IsBannerRoomPending() const = 0;
};

// No ads: no interstitial (dismissed at once, none shown), no banner room.
class NoAdsService : public IAdsService {
 public:
  bool IsAvailable() const override { return false; }
  bool ShowInterstitialAdIfReady(std::string_view, std::function<void()>,
                                 std::function<void(bool)> onDismiss) override {
    if (onDismiss) onDismiss(false);
    return false;
  }
  float CurrentPlaceholderHeight() const override { return 0; }
  float MaxPlaceholderHeight() const override { return 0; }
  ServiceEvent<>& PlaceholderHeightChanged() override { return _placeholderHeightChanged; }
  bool IsBannerRoomPending() const override { return false; }

 private:
  ServiceEvent<> _placeholderHeightChanged;
};

}  // namespace Tamsel
