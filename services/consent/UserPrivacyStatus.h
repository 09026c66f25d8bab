// UserPrivacyStatus: whether the user falls under the consent regime, and where the user is.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Tamsel {

struct UserPrivacyStatus {
  bool gdpr = false;
  std::string country;
  std::string region;

  // A status is usable once the server named the country.
  bool IsValid() const { return !country.empty(); }

  // Members by name: "gdpr" a boolean, "country" and "region" strings; an absent (or null)
  // member keeps its default, another type throws Engine::Json::JsonError.
  static UserPrivacyStatus FromJson(const nlohmann::json& json);
  // The bounded JSON text of a stored or received status.
  static UserPrivacyStatus Parse(std::string_view text);
  nlohmann::json ToJson() const;

  bool operator==(const UserPrivacyStatus&) const = default;
};

}  // namespace Tamsel
