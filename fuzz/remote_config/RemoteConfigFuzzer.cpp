// Arbitrary bytes as the body of a remote-settings answer, taken by QXRemoteConfig itself: a
// readable answer replaces the stored values whole and raises one update, anything else changes
// nothing; the stored values read back after a reload and every reader copes with them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/BoundedJson.h"
#include "platform/net/Http.h"
#include "services/remote_config/IRemoteConfigExtensions.h"
#include "services/remote_config/QXRemoteConfig.h"
#include "services/remote_config/RemoteSettingsAnswer.h"
#include "tests/prefs/MemoryFileSystem.h"

namespace {

using Tamsel::QXRemoteConfig;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "remote config broken: %s\n", what.c_str());
  std::abort();
}

std::unique_ptr<QXRemoteConfig> Make() {
  return std::make_unique<QXRemoteConfig>("fuzz", 50, "1.0",
                                          [] { return QXRemoteConfig::FetchEpoch(); });
}

void ReadAll(const QXRemoteConfig& config, const std::string& key) {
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

// The settings the answer reader finds in `body` (last value per key), or none when it finds no
// list or the body is not an answer. Only to know what to expect of the config.
std::optional<std::map<std::string, std::string>> ExpectedValues(std::string_view body) {
  try {
    const Tamsel::RemoteSettingsAnswer answer =
        Tamsel::RemoteSettingsAnswer::FromJson(Engine::Json::Parse(body));
    if (!answer.settings) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& setting : *answer.settings) values[setting.k] = setting.v;
    values.erase(QXRemoteConfig::LastFetchTimeKey);  // the config's own entry wins
    return values;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  PrefsTest::MemoryFileSystem& fs = PrefsTest::InstalledMemoryFileSystem();
  fs.files.clear();

  // A store that already holds a value from an earlier answer.
  Make()->HandleResult({true, 200, R"({"settings":[{"k":"earlier","v":"7"}]})", ""});

  auto config = Make();
  int updates = 0;
  const Tamsel::Subscription counting =
      config->ConfigUpdated().Subscribe([&updates] { ++updates; });
  config->HandleResult({true, 200, body, ""});

  const auto expected = ExpectedValues(body);
  if (!expected) {
    if (updates != 0) Fail("an update from an answer without settings");
    if (config->GetString("earlier", "") != "7") Fail("an unreadable answer changed the store");
    ReadAll(*config, "earlier");
    return 0;
  }
  if (updates != 1) Fail("not one update for an answer with settings");
  if (!expected->count("earlier") && config->FindString("earlier"))
    Fail("a value of the earlier answer survived");

  // Every value as answered, in this config and in one that loads the saved store.
  const auto reloaded = Make();
  for (const auto& [key, value] : *expected) {
    if (config->FindString(key) != value) Fail("value of \"" + key + "\" not as answered");
    if (reloaded->FindString(key) != value) Fail("value of \"" + key + "\" lost in the store");
    ReadAll(*config, key);
  }
  return 0;
}
