// Any bytes as the "ad_placements" value: applied or refused, never a crash or a broken placement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/json/BoundedJson.h"
#include "services/ads/AdPlacementsJson.h"

using namespace Tamsel::Ads;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<AdPlacement> placements(2);
  placements[0].Id = "INTERSTITIAL_GAMEOVER";
  placements[0].Type = AdType::Interstitial;
  placements[0].Platforms.push_back(
      {TargetPlatform::GooglePlay, AdUnit{AdNetwork::Admob, "a"}, std::nullopt});
  placements[1].Id = "BANNER_BOTTOM";
  placements[1].Type = AdType::Banner;
  try {
    AdPlacementsJson::Apply(placements, std::string_view(reinterpret_cast<const char*>(data), size),
                            [](const std::string&) {});
  } catch (const Engine::Json::JsonError&) {
  }
  // Each platform appears at most once per placement.
  for (const AdPlacement& p : placements)
    for (std::size_t i = 0; i < p.Platforms.size(); ++i)
      for (std::size_t j = i + 1; j < p.Platforms.size(); ++j)
        if (p.Platforms[i].Platform == p.Platforms[j].Platform) std::abort();
  return 0;
}
