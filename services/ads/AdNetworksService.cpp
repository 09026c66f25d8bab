// The ad SDKs' seam: the stand-ins' fill mode and binder creation.
#include "services/ads/AdNetworksService.h"

#include "services/ads/AdmobBinder.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IronSourceBinder.h"
#include "services/ads/sdk/IronSourceSdk.h"

namespace Tamsel::Ads {

AdNetworksService::AdNetworksService(Sdk::FillMode testFill) {
  Sdk::StandInOptions::fill = testFill;
}

bool AdNetworksService::ProvidesBinder(AdNetwork network) const {
  return network == AdNetwork::Admob || network == AdNetwork::IronSource;
}

std::shared_ptr<IAdNetworkBinder> AdNetworksService::CreateBinder(AdNetwork network,
                                                                  AdsManager* adsManager) {
  if (!adsManager) return nullptr;
  if (network == AdNetwork::Admob)
    return std::make_shared<AdmobBinder>(adsManager->admob, adsManager->muteAds);
  if (network == AdNetwork::IronSource) {
    auto binder =
        std::make_shared<IronSourceBinder>(adsManager->ironSource, nullptr, adsManager->slots);
    // A binder whose start failed is dropped by the manager: forget it here as well.
    std::erase_if(_ironSourceBinders, [](const auto& weak) { return weak.expired(); });
    _ironSourceBinders.push_back(binder);
    return binder;
  }
  return nullptr;
}

void AdNetworksService::SetPaused(bool paused) {
  for (const auto& weak : _ironSourceBinders)
    if (auto binder = weak.lock()) binder->sdk().SetPaused(paused);
}

void AdNetworksService::RaiseEventsOnMainThread() {
  Sdk::AdmobSdk::raiseAdEventsOnMainThread = true;
}

}  // namespace Tamsel::Ads
