// AdsService: the ads seam of the game screen, over the scene's ads manager.
#pragma once

#include <functional>
#include <string_view>

#include "app/services/IAdsService.h"

namespace Tamsel::Ads {

// The manager is the scene's AdsManager (the game adds it), reached through its single instance.
class AdsService final : public IAdsService {
 public:
  bool IsAvailable() const override;
  bool ShowInterstitialAdIfReady(std::string_view placement, std::function<void()> willDisplay,
                                 std::function<void(bool shown)> onDismiss) override;
  float CurrentPlaceholderHeight() const override;
  float MaxPlaceholderHeight() const override;
  ServiceEvent<>& PlaceholderHeightChanged() override;
  bool IsBannerRoomPending() const override;
};

}  // namespace Tamsel::Ads
