// The rate helper's policy records and the reader of their remote JSON form.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace Tamsel::Utils {

// One policy record: when a prompt may appear and when prompting stops.
struct Settings {
  std::vector<std::int32_t> showAtLaunches;
  std::int32_t minSecondsSinceSessionStart = 0;
  std::int32_t minSecondsSinceFirstLaunch = 0;
  std::int32_t minSecondsInterval = 0;
  std::int32_t maxSessionDisplays = 0;
  std::int32_t delaySinceInterstitial = 0;
  std::int32_t stopShowingAtOKClicks = 1;
  std::int32_t stopShowingAtLaterClicks = 99999;
  float sessionBackoffMultiplier = 1.0f;
  float lifetimeBackoffMultiplier = 1.0f;
};

struct GooglePlaySettings {
  bool useGooglePlayInAppReview = false;
  bool overrideDefaultSettings = false;
  Settings settings;
};

// Kept for the settings' shape; never consulted on this platform.
struct IOSSettings {
  bool useAppleStoreKitPopup = false;
  bool overrideDefaultSettings = false;
  Settings settings;
};

namespace RateSettingsJson {

// A float in the invariant form: surrounding white space, a sign, a decimal point and an
// exponent are allowed; anything else (thousands separators, "inf", "nan", hex) is refused.
std::optional<float> ParseInvariantFloat(std::string_view text);

// Applies `object`'s members to `settings`: integers only as JSON integers (truncated to 32
// bits), multipliers only as JSON strings holding a float, other types leave the field.
// "showAtLaunches" replaces the list when every element is a JSON integer; otherwise it throws
// Engine::Json::JsonError and the members applied before it stay.
void ApplyObject(const nlohmann::json& object, Settings& settings);

// Applies the remote text to both records. Returns nothing for an empty text; otherwise the
// object the subclass hook receives ("googlePlaySettings"."settings" when that applied, else
// the root). A text that is not a bounded JSON object throws Engine::Json::JsonError.
std::optional<nlohmann::json> Apply(std::string_view text, Settings& settings,
                                    GooglePlaySettings& googlePlaySettings);

}  // namespace RateSettingsJson

}  // namespace Tamsel::Utils
