// Reading and writing the privacy status record.
#include "services/consent/UserPrivacyStatus.h"

#include "platform/json/BoundedJson.h"

namespace Tamsel {

// Turns JSON into a status and back: Parse hands the parsed text to FromJson, and ToJson writes
// under the same three keys that FromJson reads.
UserPrivacyStatus UserPrivacyStatus::FromJson(const nlohmann::json& json) {
  namespace Json = Engine::Json;
  const nlohmann::json& object = Json::RequireObject(json, "privacy status");
  UserPrivacyStatus status;
  status.gdpr = Json::OptionalBool(object, "gdpr", "privacy status").value_or(false);
  // Without a country the record still loads, but the empty string makes IsValid false.
  status.country = Json::OptionalString(object, "country", "privacy status").value_or("");
  status.region = Json::OptionalString(object, "region", "privacy status").value_or("");
  return status;
}

UserPrivacyStatus UserPrivacyStatus::Parse(std::string_view text) {
  return FromJson(Engine::Json::Parse(text));
}

nlohmann::json UserPrivacyStatus::ToJson() const {
  return nlohmann::json{{"gdpr", gdpr}, {"country", country}, {"region", region}};
}

}  // namespace Tamsel
