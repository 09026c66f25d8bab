// IAdNetworksService: the ad SDKs as the start-up reaches them; no-binder default.
#pragma once

#include <memory>

#include "app/services/IService.h"
#include "app/startup/IAdNetworkBinderFactory.h"

namespace Tamsel {

class IAdNetworksService : public IService {
 public:
  // Whether the build has the binder of `network` (Admob or IronSource).
  virtual bool ProvidesBinder(Ads::AdNetwork network) const = 0;
  // The binder of `network`, one ProvidesBinder accepts, from `adsManager`'s settings.
  virtual std::shared_ptr<Ads::IAdNetworkBinder> CreateBinder(Ads::AdNetwork network,
                                                              Ads::AdsManager* adsManager) = 0;
  // Tells the primary ad SDK to raise its ad events on the main thread.
  virtual void RaiseEventsOnMainThread() = 0;
  // The IronSource SDK's pause notification.
  virtual void SetPaused(bool paused) = 0;
};

// No ad SDK: no binder.
class NoAdNetworksService : public IAdNetworksService {
 public:
  bool ProvidesBinder(Ads::AdNetwork) const override { return false; }
  std::shared_ptr<Ads::IAdNetworkBinder> CreateBinder(Ads::AdNetwork, Ads::AdsManager*) override {
    return nullptr;
  }
  void RaiseEventsOnMainThread() override {}
  void SetPaused(bool) override {}
};

}  // namespace Tamsel
