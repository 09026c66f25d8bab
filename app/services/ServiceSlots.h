// ServiceSlots: the objects the services share once the start-up has made them.
#pragma once

#include <memory>

namespace Tamsel {

// Their types belong to the services that fill them; the slots only hold them.
class IRemoteConfig;
class CMPBinder;
class ILocalizationSource;
namespace Ads {
class IAdNetworkBinderFactory;
}

// Filled during the application's creation step and read from the services' start steps on.
// The registry holds one record; every service and manager made from it shares that record, and
// one made on its own starts with an empty record of its own (every slot absent).
struct ServiceSlots {
  std::shared_ptr<Tamsel::IRemoteConfig> RemoteConfig;
  std::shared_ptr<Tamsel::ILocalizationSource> LocalizationSource;
  std::shared_ptr<Tamsel::Ads::IAdNetworkBinderFactory> AdNetworkBinderFactory;
  std::shared_ptr<Tamsel::CMPBinder> CMPBinder;
};

}  // namespace Tamsel
