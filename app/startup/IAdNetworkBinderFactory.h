// The ad networks and the factory that makes the adapter (binder) of one of them.
#pragma once

#include <memory>
#include <string_view>

namespace Tamsel::Ads {

class AdsManager;
class IAdNetworkBinder;

enum class AdNetwork {
  None = 0,
  Admob = 1,
  Chartboost = 2,
  EngineAds = 3,
  IronSource = 4,
  AppLovin = 5,
  EditorTesting = 6
};

std::string_view ToString(AdNetwork network);

class IAdNetworkBinderFactory {
 public:
  virtual ~IAdNetworkBinderFactory() = default;
  // The binder of `network` configured from `adsManager`'s settings, or none for a network
  // without one. A network this build cannot use raises an error for the manager to report.
  virtual std::shared_ptr<IAdNetworkBinder> CreateBinder(AdNetwork network,
                                                         AdsManager* adsManager) = 0;
};

}  // namespace Tamsel::Ads
