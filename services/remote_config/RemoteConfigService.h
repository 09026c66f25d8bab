// RemoteConfigService: creates the run's remote-configuration source for the start-up and relays
// its updates.
#pragma once

#include <memory>
#include <string>

#include "app/services/IRemoteConfigService.h"
#include "app/services/ServiceSlots.h"

namespace Tamsel {

class IRemoteConfig;

// Create puts a QXRemoteConfig or a FirebaseRemoteConfig into the RemoteConfig slot of `slots`,
// where every consumer finds it; ConfigUpdated follows that source's event. The API server's
// address is the start-up's (QXServerApi::SetBaseUrl), whatever the source: the privacy status
// comes from there too.
class RemoteConfigService final : public IRemoteConfigService {
 public:
  explicit RemoteConfigService(
      std::shared_ptr<ServiceSlots> slots = std::make_shared<ServiceSlots>());

  void Create(RemoteConfigNetwork network, const std::string& appId) override;
  bool IsRegistered() const override;
  void FetchAndUpdate() override;
  ServiceEvent<>& ConfigUpdated() override { return _configUpdated; }

 private:
  std::shared_ptr<ServiceSlots> _slots;
  ServiceEvent<> _configUpdated;
  Subscription _sourceUpdated;  // the created source's ConfigUpdated, raised again as ours
};

}  // namespace Tamsel
