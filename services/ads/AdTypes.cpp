// Names of the ad records' enumerations and the placement's platform lookup.
#include "services/ads/AdTypes.h"

namespace Tamsel::Ads {

// With no default case, compilers can warn about an enumerator left out. The final return serves
// values outside the enumeration.
std::string_view ToString(AdType type) {
  switch (type) {
    case AdType::Banner:
      return "Banner";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::Rewarded:
      return "Rewarded";
  }
  return "unknown";
}

// "Unknown" names a real enumerator, while lower-case "unknown" means the value matched none.
std::string_view ToString(TargetPlatform platform) {
  switch (platform) {
    case TargetPlatform::Unknown:
      return "Unknown";
    case TargetPlatform::GooglePlay:
      return "GooglePlay";
    case TargetPlatform::iOS:
      return "iOS";
    case TargetPlatform::Amazon:
      return "Amazon";
    case TargetPlatform::UWP:
      return "UWP";
  }
  return "unknown";
}

// The first match wins. The pointer refers into Platforms, so adding an entry may invalidate it.
AdPlacement::PlatformData* AdPlacement::FindPlatform(TargetPlatform platform) {
  for (PlatformData& data : Platforms)
    if (data.Platform == platform) return &data;
  return nullptr;
}

}  // namespace Tamsel::Ads
