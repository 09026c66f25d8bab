// AdsService: the ads seam of the start-up and the game screen, over the scene's ads manager.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IAdsService.h"
#include "services/ads/sdk/AdSdkStandIn.h"

namespace Tamsel::Ads {

// Binders for AdMob over the test-ad stand-in; the manager is the scene's AdsManager (the game
// adds it), reached through its single instance.
class AdsService final : public IAdsService {
 public:
  // `testFill` sets how the SDK stand-ins answer loads.
  explicit AdsService(Sdk::FillMode testFill = Sdk::FillMode::Ok);

  bool ProvidesBinder(AdNetwork network) const override;
  std::shared_ptr<IAdNetworkBinder> CreateBinder(AdNetwork network,
                                                 AdsManager* adsManager) override;
  void RaiseEventsOnMainThread() override;
  // Forwarded to the ironSource SDK of every binder made.
  void SetPaused(bool paused) override;

  bool IsAvailable() const override;
  bool ShowInterstitialAdIfReady(std::string_view placement, std::function<void()> willDisplay,
                                 std::function<void(bool shown)> onDismiss) override;
  float CurrentPlaceholderHeight() const override;
  float MaxPlaceholderHeight() const override;
  ServiceEvent& PlaceholderHeightChanged() override;

 private:
  std::vector<std::weak_ptr<class IronSourceBinder>> _ironSourceBinders;
};

}  // namespace Tamsel::Ads
