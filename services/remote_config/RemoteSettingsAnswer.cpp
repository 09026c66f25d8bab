// Reading a remote-settings answer with every member type-checked.
#include "services/remote_config/RemoteSettingsAnswer.h"

#include "platform/json/BoundedJson.h"

namespace Tamsel {

// Turns a parsed answer into typed settings, keeping list order and repeated keys. The first bad
// entry throws out of the function, so callers never get a partly filled list.
RemoteSettingsAnswer RemoteSettingsAnswer::FromJson(const nlohmann::json& body) {
  namespace Json = Engine::Json;
  Json::RequireObject(body, "answer");
  RemoteSettingsAnswer answer;
  const nlohmann::json* list = Json::OptionalArray(body, "settings", "");
  // Leaves the optional unset, which differs from an empty array: that gives a list of size 0.
  if (!list) return answer;
  std::vector<Setting> settings;
  settings.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = "settings[" + std::to_string(i) + "]";
    const nlohmann::json& entry = Json::RequireObject((*list)[i], where);
    settings.push_back(
        {Json::RequireString(entry, "k", where), Json::RequireString(entry, "v", where)});
  }
  answer.settings = std::move(settings);
  return answer;
}

}  // namespace Tamsel
