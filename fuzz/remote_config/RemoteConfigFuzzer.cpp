// Arbitrary bytes as a remote-settings answer: bounded parse, typed record, and every reader on the
// values.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/json/BoundedJson.h"
#include "services/remote_config/IRemoteConfigExtensions.h"
#include "services/remote_config/RemoteSettingsAnswer.h"

namespace {

// The stored values with the server source's reader rules.
class MapConfig final : public Tamsel::IRemoteConfig {
 public:
  std::map<std::string, std::string> values;
  Tamsel::ServiceEvent<>& ConfigUpdated() override { return _updated; }
  std::optional<std::string> FindString(const std::string& key) const override {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override {
    std::int64_t value = 0;
    return Tamsel::RemoteValueText::ParseInt64(GetString(key, ""), value) ? value : defaultValue;
  }
  double GetDouble(const std::string& key, double defaultValue) const override {
    double value = 0;
    return Tamsel::RemoteValueText::ParsePlainDecimal(GetString(key, ""), value) ? value
                                                                                 : defaultValue;
  }
  bool GetBoolean(const std::string& key, bool defaultValue) const override {
    const auto text = FindString(key);
    return text ? (*text == "true" || *text == "1") : defaultValue;
  }
  void FetchAndUpdate(std::optional<Duration>) override {}

 private:
  Tamsel::ServiceEvent<> _updated;
};

void ReadAll(const MapConfig& config, const std::string& key) {
  (void)config.GetLong(key, 0);
  (void)config.GetDouble(key, 0);
  (void)config.GetBoolean(key, false);
  (void)Tamsel::IRemoteConfigExtensions::GetInt(config, key, 0);
  (void)Tamsel::IRemoteConfigExtensions::GetFloat(config, key, 0);
  try {
    (void)Tamsel::IRemoteConfigExtensions::GetStringAsIntArray(config, key, {});
  } catch (const Tamsel::RemoteValueFormatException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MapConfig raw;
  raw.values["raw"] = std::string(text);
  ReadAll(raw, "raw");
  try {
    const Tamsel::RemoteSettingsAnswer answer =
        Tamsel::RemoteSettingsAnswer::FromJson(Engine::Json::Parse(text));
    if (!answer.settings) return 0;
    MapConfig config;
    for (const auto& setting : *answer.settings) config.values[setting.k] = setting.v;
    for (const auto& [key, value] : config.values) ReadAll(config, key);
  } catch (const Engine::Json::JsonError&) {
  }
  return 0;
}
