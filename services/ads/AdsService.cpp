// The ads seam: binder creation and the manager's operations for the game screen.
#include "services/ads/AdsService.h"

#include "services/ads/AdmobBinder.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IronSourceBinder.h"
#include "services/ads/sdk/AdSdkStandIn.h"
#include "services/ads/sdk/IronSourceSdk.h"

namespace Tamsel::Ads {

AdsService::AdsService(Sdk::FillMode testFill) {
  Sdk::StandInOptions::fill = testFill;
}

bool AdsService::ProvidesBinder(AdNetwork network) const {
  return network == AdNetwork::Admob || network == AdNetwork::IronSource;
}

std::shared_ptr<IAdNetworkBinder> AdsService::CreateBinder(AdNetwork network,
                                                           AdsManager* adsManager) {
  if (!adsManager) return nullptr;
  if (network == AdNetwork::Admob)
    return std::make_shared<AdmobBinder>(adsManager->admob, adsManager->muteAds);
  if (network == AdNetwork::IronSource) {
    auto binder = std::make_shared<IronSourceBinder>(adsManager->ironSource);
    // A binder whose start failed is dropped by the manager: forget it here as well.
    std::erase_if(_ironSourceBinders, [](const auto& weak) { return weak.expired(); });
    _ironSourceBinders.push_back(binder);
    return binder;
  }
  return nullptr;
}

void AdsService::SetPaused(bool paused) {
  for (const auto& weak : _ironSourceBinders)
    if (auto binder = weak.lock()) binder->sdk().SetPaused(paused);
}

void AdsService::RaiseEventsOnMainThread() {
  Sdk::AdmobSdk::raiseAdEventsOnMainThread = true;
}

bool AdsService::IsAvailable() const {
  return AdsManager::Instance() != nullptr;
}

bool AdsService::ShowInterstitialAdIfReady(std::string_view placement,
                                           std::function<void()> willDisplay,
                                           std::function<void(bool)> onDismiss) {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) {
    if (onDismiss) onDismiss(false);
    return false;
  }
  return manager->ShowInterstitialAdIfReady(std::string(placement), std::move(willDisplay),
                                            std::move(onDismiss));
}

float AdsService::CurrentPlaceholderHeight() const {
  const AdsManager* manager = AdsManager::Instance();
  return manager ? manager->CurrentPlaceholderHeight() : 0;
}

float AdsService::MaxPlaceholderHeight() const {
  const AdsManager* manager = AdsManager::Instance();
  return manager ? manager->MaxPlaceholderHeight() : 0;
}

ServiceEvent& AdsService::PlaceholderHeightChanged() {
  return AdsManager::PlaceholderHeightChanged();
}

}  // namespace Tamsel::Ads
