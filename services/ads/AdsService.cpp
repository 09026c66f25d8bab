// The ads seam: the manager's operations for the game screen.
#include "services/ads/AdsService.h"

#include <string>
#include <utility>

#include "services/ads/AdsManager.h"

namespace Tamsel::Ads {

bool AdsService::IsAvailable() const {
  return AdsManager::Instance() != nullptr;
}

bool AdsService::ShowInterstitialAdIfReady(std::string_view placement,
                                           std::function<void()> willDisplay,
                                           std::function<void(bool)> onDismiss) {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) {
    // The caller is answered even without a manager, in the same way as when the manager cannot
    // show the ad, so game flow that waits for onDismiss goes on.
    if (onDismiss) onDismiss(false);
    return false;
  }
  return manager->ShowInterstitialAdIfReady(std::string(placement), std::move(willDisplay),
                                            std::move(onDismiss));
}

float AdsService::CurrentPlaceholderHeight() const {
  const AdsManager* manager = AdsManager::Instance();
  // Without a manager no room is reserved, so layouts see zero and need no check of their own.
  return manager ? manager->CurrentPlaceholderHeight() : 0;
}

float AdsService::MaxPlaceholderHeight() const {
  const AdsManager* manager = AdsManager::Instance();
  return manager ? manager->MaxPlaceholderHeight() : 0;
}

bool AdsService::IsBannerRoomPending() const {
  const AdsManager* manager = AdsManager::Instance();
  return manager && manager->IsBannerRoomPending();
}

ServiceEvent<>& AdsService::PlaceholderHeightChanged() {
  // The event belongs to the class, not to an instance, so the game screen can subscribe before a
  // manager exists and keep the subscription if it is replaced.
  return AdsManager::PlaceholderHeightChanged();
}

}  // namespace Tamsel::Ads
