// AdNetworksService: the ad SDK stand-ins and their binders, for the start-up.
#pragma once

#include <memory>
#include <vector>

#include "app/services/IAdNetworksService.h"
#include "services/ads/sdk/AdSdkStandIn.h"

namespace Tamsel::Ads {

class IronSourceBinder;

// Binders for AdMob and ironSource over the test-ad stand-ins.
class AdNetworksService final : public IAdNetworksService {
 public:
  // `testFill` sets how the SDK stand-ins answer loads.
  explicit AdNetworksService(Sdk::FillMode testFill = Sdk::FillMode::Ok);

  bool ProvidesBinder(AdNetwork network) const override;
  std::shared_ptr<IAdNetworkBinder> CreateBinder(AdNetwork network,
                                                 AdsManager* adsManager) override;
  void RaiseEventsOnMainThread() override;
  // Forwarded to the ironSource SDK of every binder made.
  void SetPaused(bool paused) override;

 private:
  std::vector<std::weak_ptr<IronSourceBinder>> _ironSourceBinders;
};

}  // namespace Tamsel::Ads
