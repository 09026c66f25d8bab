// Names of the ad networks, for messages.
#include "app/startup/IAdNetworkBinderFactory.h"

namespace Tamsel::Ads {

// Maps a network to fixed text; the returned views point at string literals and stay valid for the
// whole run.
std::string_view ToString(AdNetwork network) {
  switch (network) {
    case AdNetwork::None:
      return "None";
    case AdNetwork::Admob:
      return "Admob";
    case AdNetwork::Chartboost:
      return "Chartboost";
    case AdNetwork::EngineAds:
      return "EngineAds";
    case AdNetwork::IronSource:
      return "IronSource";
    case AdNetwork::AppLovin:
      return "AppLovin";
    case AdNetwork::EditorTesting:
      return "EditorTesting";
  }
  // Reached only by a value outside the enumerators, such as 7 cast to AdNetwork.
  return "unknown";
}

}  // namespace Tamsel::Ads
