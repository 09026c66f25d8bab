// Reading the rate helper's remote settings with the exact type rules of each member.
#include "services/rating/RateDialogSettings.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/json/BoundedJson.h"

namespace Tamsel::Utils::RateSettingsJson {

namespace {

// Turns the remote configuration text into values in the two policy records. Apply parses the
// whole text first, so malformed JSON changes nothing, then passes the root object and the nested
// Google Play object through ApplyObject. Int32Of and ParseInvariantFloat act as type gates: a
// scalar they refuse leaves its field as it was. The launch list is stricter, and a bad element
// there throws after earlier members have been written.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A JSON integer (signed or unsigned) truncated to its low 32 bits.
std::optional<std::int32_t> Int32Of(const nlohmann::json& value) {
  // Tested first because the library's is_number_integer is also true for unsigned values, and
  // those above the signed 64-bit range need the unsigned read. 4294967297 becomes 1 by
  // truncation, while 3.0 is a float and is refused.
  if (value.is_number_unsigned())
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.get<std::uint64_t>()));
  if (value.is_number_integer())
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(value.get<std::int64_t>())));
  return std::nullopt;
}

}  // namespace

std::optional<float> ParseInvariantFloat(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  // The sign is taken off by hand since from_chars does not accept a leading plus. " -1.5 " is
  // trimmed, marked negative, read as 1.5 and negated at the end.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would take "inf", "nan" and a second sign; only digits or a point may start.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return std::nullopt;
  float value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The number must use up the whole text: "1,5" stops at the comma and "0x10" at the x, so both
  // are refused. "1e99" fails as out of range for a float.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return negative ? -value : value;
}

void ApplyObject(const nlohmann::json& object, Settings& settings) {
  // Pairs each JSON key with its field so that one loop applies the same rule to all. The array
  // size must match the number of entries, as a spare slot would hold a null key.
  const std::array<std::pair<const char*, std::int32_t Settings::*>, 7> integers{{
      {"minSecondsInterval", &Settings::minSecondsInterval},
      {"minSecondsSinceSessionStart", &Settings::minSecondsSinceSessionStart},
      {"minSecondsSinceFirstLaunch", &Settings::minSecondsSinceFirstLaunch},
      {"maxSessionDisplays", &Settings::maxSessionDisplays},
      {"delaySinceInterstitial", &Settings::delaySinceInterstitial},
      {"stopShowingAtOKClicks", &Settings::stopShowingAtOKClicks},
      {"stopShowingAtLaterClicks", &Settings::stopShowingAtLaterClicks},
  }};
  for (const auto& [key, field] : integers) {
    const auto it = object.find(key);
    if (it == object.end()) continue;
    if (const auto value = Int32Of(*it)) settings.*field = *value;
  }
  const std::array<std::pair<const char*, float Settings::*>, 2> multipliers{{
      {"sessionBackoffMultiplier", &Settings::sessionBackoffMultiplier},
      {"lifetimeBackoffMultiplier", &Settings::lifetimeBackoffMultiplier},
  }};
  for (const auto& [key, field] : multipliers) {
    const auto it = object.find(key);
    // The string "1.5" sets the multiplier; the bare number 1.5 is ignored.
    if (it == object.end() || !it->is_string()) continue;
    if (const auto value = ParseInvariantFloat(it->get_ref<const std::string&>()))
      settings.*field = *value;
  }
  const auto launches = object.find("showAtLaunches");
  if (launches != object.end() && launches->is_array()) {
    // Built aside and moved in only when complete, so a bad element leaves the old list whole. An
    // empty array is valid and clears the list, which turns launch prompts off.
    std::vector<std::int32_t> list;
    list.reserve(launches->size());
    for (std::size_t i = 0; i < launches->size(); ++i) {
      const auto value = Int32Of((*launches)[i]);
      if (!value)
        throw Engine::Json::JsonError("showAtLaunches[" + std::to_string(i) + "]: not an integer");
      list.push_back(*value);
    }
    settings.showAtLaunches = std::move(list);
  }
}

std::optional<nlohmann::json> Apply(std::string_view text, Settings& settings,
                                    GooglePlaySettings& googlePlaySettings) {
  if (text.empty()) return std::nullopt;
  nlohmann::json root = Engine::Json::Parse(text);
  if (!root.is_object()) throw Engine::Json::JsonError("rate dialog settings: not an object");
  ApplyObject(root, settings);
  const auto gp = root.find("googlePlaySettings");
  if (gp != root.end() && gp->is_object()) {
    // The flags are written before the nested settings, so they stay applied even if the nested
    // launch list throws.
    for (const auto& [key, field] :
         {std::pair{"useGooglePlayInAppReview", &GooglePlaySettings::useGooglePlayInAppReview},
          std::pair{"overrideDefaultSettings", &GooglePlaySettings::overrideDefaultSettings}}) {
      const auto it = gp->find(key);
      if (it != gp->end() && it->is_boolean()) googlePlaySettings.*field = it->get<bool>();
    }
    const auto inner = gp->find("settings");
    if (inner != gp->end() && inner->is_object()) {
      ApplyObject(*inner, googlePlaySettings.settings);
      // The hook then sees only this nested object, so a subclass's own members must be placed
      // here and not at the root.
      return *inner;
    }
  }
  return root;
}

}  // namespace Tamsel::Utils::RateSettingsJson
