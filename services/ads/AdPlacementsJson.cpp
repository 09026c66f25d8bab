// Reading the placement overrides through the bounded JSON reader.
#include "services/ads/AdPlacementsJson.h"

#include "platform/json/BoundedJson.h"

namespace Tamsel::Ads {

namespace {

// Members are applied in the order the text gives them, so the reader keeps that order.
using Json = nlohmann::ordered_json;

// Hands back the very reference it was given, so a call can wrap an expression; it lives only as
// long as the caller's value. The path opens the error text, as in "ad_placements: expected
// object, found array".
const Json& RequireObject(const Json& value, const std::string& where) {
  if (!value.is_object())
    throw Engine::Json::JsonError(where + ": expected object, found " + value.type_name());
  return value;
}

// The match is exact and case-sensitive; an id that gives nothing is reported and skipped by
// Apply.
std::optional<TargetPlatform> PlatformOfId(const std::string& id) {
  if (id == "googlePlay") return TargetPlatform::GooglePlay;
  if (id == "amazon") return TargetPlatform::Amazon;
  if (id == "ios") return TargetPlatform::iOS;
  if (id == "uwp") return TargetPlatform::UWP;
  return std::nullopt;
}

std::optional<AdNetwork> NetworkOfId(const std::string& id) {
  if (id == "admob") return AdNetwork::Admob;
  if (id == "chartboost") return AdNetwork::Chartboost;
  if (id == "ironSource") return AdNetwork::IronSource;
  if (id == "engineAds") return AdNetwork::EngineAds;
  return std::nullopt;
}

// An ad-unit object: "network" (a non-empty known id) and "adId"; none otherwise.
std::optional<AdUnit> ParseAdUnit(const Json& object, const AdPlacementsJson::Report& report) {
  if (!object.is_object()) return std::nullopt;
  const auto network = object.find("network");
  if (network == object.end() || !network->is_string()) return std::nullopt;
  const std::string id = network->get<std::string>();
  // An empty id counts as no unit and stays silent, while an unknown non-empty one is reported.
  if (id.empty()) return std::nullopt;
  const std::optional<AdNetwork> parsed = NetworkOfId(id);
  if (!parsed) {
    report("Unknown ad network ID: " + id);
    return std::nullopt;
  }
  // A missing or non-string "adId" still yields a unit, with an empty Id, and that unit replaces
  // the earlier one.
  AdUnit unit{*parsed, {}};
  const auto adId = object.find("adId");
  if (adId != object.end() && adId->is_string()) unit.Id = adId->get<std::string>();
  return unit;
}

void ApplyPlatform(AdPlacement& placement, TargetPlatform platform, const Json& object,
                   const AdPlacementsJson::Report& report) {
  AdPlacement::PlatformData* data = placement.FindPlatform(platform);
  // A platform the placement did not list yet is added with an empty default unit. The pointer is
  // taken after push_back, which may move the elements.
  if (!data) {
    placement.Platforms.push_back({platform, AdUnit{}, std::nullopt});
    data = &placement.Platforms.back();
  }
  // Two shapes are accepted: a nested "defaultAdUnit" object, or "network" and "adId" directly in
  // the platform object. A "defaultAdUnit" that is not an object falls back to the second shape.
  const auto defaultMember = object.find("defaultAdUnit");
  const Json& defaultObject =
      defaultMember != object.end() && defaultMember->is_object() ? *defaultMember : object;
  if (auto unit = ParseAdUnit(defaultObject, report)) data->DefaultAdUnit = *unit;
  // Must follow the default's update: a present member that gives no unit, such as null, copies
  // the default just set. An absent member leaves the earlier value alone.
  const auto noCcmp = object.find("adUnitNoCCMP");
  if (noCcmp != object.end()) {
    std::optional<AdUnit> unit = noCcmp->is_object() ? ParseAdUnit(*noCcmp, report) : std::nullopt;
    data->AdUnitNoCCMP = unit ? *unit : data->DefaultAdUnit;
  }
}

}  // namespace

void AdPlacementsJson::Apply(std::vector<AdPlacement>& placements, std::string_view json,
                             const Report& report) {
  // The whole text is parsed before the loop, so malformed JSON changes no placement.
  const Json root = Engine::Json::ParseOrdered(json);
  const Json& members = RequireObject(root, "ad_placements");
  for (const auto& [placementId, member] : members.items()) {
    AdPlacement* placement = nullptr;
    for (AdPlacement& candidate : placements)
      if (candidate.Id == placementId) {
        placement = &candidate;
        break;
      }
    if (!placement) {
      report("Ads RemoteConfig has unknown placement ID: " + placementId);
      continue;
    }
    const std::string where = Engine::Json::MemberPath("ad_placements", placementId);
    RequireObject(member, where);
    // A value that is not a boolean is ignored. The flag is set before "platforms" is checked, so
    // it stays changed when that check throws.
    if (auto enabled = member.find("enabled"); enabled != member.end() && enabled->is_boolean())
      placement->Enabled = enabled->get<bool>();
    const auto platforms = member.find("platforms");
    if (platforms == member.end()) continue;
    RequireObject(*platforms, Engine::Json::MemberPath(where, "platforms"));
    for (const auto& [platformId, platformObject] : platforms->items()) {
      const std::optional<TargetPlatform> platform = PlatformOfId(platformId);
      if (!platform) {
        report("Unknown platform ID: " + platformId);
        continue;
      }
      // Skipped without a report, whereas a "platforms" value of the wrong type throws.
      if (!platformObject.is_object()) continue;
      ApplyPlatform(*placement, *platform, platformObject, report);
    }
  }
}

}  // namespace Tamsel::Ads
