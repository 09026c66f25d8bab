// The start-up's remote-configuration seam over the two sources.
#include "services/remote_config/RemoteConfigService.h"

#include <stdexcept>
#include <utility>

#include "services/remote_config/FirebaseRemoteConfig.h"
#include "services/remote_config/QXRemoteConfig.h"

namespace Tamsel {

// Creates the chosen configuration source, places it in the shared slot and relays its update
// event to this service's own subscribers.
RemoteConfigService::RemoteConfigService(std::shared_ptr<ServiceSlots> slots)
    : _slots(slots ? std::move(slots) : std::make_shared<ServiceSlots>()) {}

void RemoteConfigService::Create(RemoteConfigNetwork network, const std::string& appId) {
  std::shared_ptr<IRemoteConfig> source;
  switch (network) {
    case RemoteConfigNetwork::QXServer:
      source = std::make_shared<QXRemoteConfig>(appId);
      break;
    case RemoteConfigNetwork::Firebase:
      source = std::make_shared<FirebaseRemoteConfig>();
      break;
    case RemoteConfigNetwork::None:
      // Thrown before the slot or the subscription changes, so an earlier source stays in place.
      throw std::invalid_argument("No remote configuration source to create for None");
  }
  // Must come before the move below, which empties `source`.
  _sourceUpdated = source->ConfigUpdated().Subscribe([this] { _configUpdated.Raise(); });
  _slots->RemoteConfig = std::move(source);
}

bool RemoteConfigService::IsRegistered() const {
  return _slots->RemoteConfig != nullptr;
}

void RemoteConfigService::FetchAndUpdate() {
  // Does nothing until a source exists; no forced interval is passed, so the source's own applies.
  if (_slots->RemoteConfig) _slots->RemoteConfig->FetchAndUpdate();
}

}  // namespace Tamsel
