// The answer of a remote-settings request: an optional list of key/value pairs.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tamsel {

struct RemoteSettingsAnswer {
  struct Setting {
    std::string k;
    std::string v;
  };
  // Absent when the answer has no "settings" member.
  std::optional<std::vector<Setting>> settings;

  // Members by name, others ignored; a member of the wrong type throws Engine::Json::JsonError.
  static RemoteSettingsAnswer FromJson(const nlohmann::json& body);
};

}  // namespace Tamsel
