// The "ad_placements" remote value: per-placement overrides of the enabled flag and the ad units.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/AdTypes.h"

namespace Tamsel::Ads {

class AdPlacementsJson {
 public:
  // Receives each problem that skips one member ("Unknown platform ID: x" and the like).
  using Report = std::function<void(const std::string& message)>;

  // Applies `json` (an object keyed by placement id) to `placements` in document order. Text
  // that does not parse, or a member or "platforms" value that is not an object, throws
  // Engine::Json::JsonError after the members before it were applied.
  static void Apply(std::vector<AdPlacement>& placements, std::string_view json,
                    const Report& report);
};

}  // namespace Tamsel::Ads
