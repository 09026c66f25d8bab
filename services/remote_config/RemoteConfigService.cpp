// The start-up's remote-configuration seam over the two sources.
#include "services/remote_config/RemoteConfigService.h"

#include <stdexcept>

#include "services/remote_config/FirebaseRemoteConfig.h"
#include "services/remote_config/QXRemoteConfig.h"
#include "services/usage/TSLData.h"

namespace Tamsel {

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
      throw std::invalid_argument("No remote configuration source to create for None");
  }
  _sourceUpdated = source->ConfigUpdated().Subscribe([this] { _configUpdated.Raise(); });
  TSLData::RemoteConfig = std::move(source);
}

bool RemoteConfigService::IsRegistered() const {
  return TSLData::RemoteConfig != nullptr;
}

void RemoteConfigService::FetchAndUpdate() {
  if (TSLData::RemoteConfig) TSLData::RemoteConfig->FetchAndUpdate();
}

}  // namespace Tamsel
