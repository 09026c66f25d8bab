// The simulated remote-configuration SDK: defaults, fetch and activate answered from worker
// threads.
#include "services/remote_config/RemoteConfigSdk.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/Log.h"
#include "platform/json/BoundedJson.h"
#include "platform/system/Resources.h"

namespace Tamsel::Firebase {

// Simulates a remote-configuration SDK and holds the instance the program uses. Values move in
// steps: Fetch copies the configured remote values to _fetched, Activate merges them over the
// defaults into _active, and GetValue reads only _active. Operations finish on one worker through
// Answer, so they complete in call order. _mutex guards the state shared by callers and worker,
// and completion callbacks run after it is released.
std::int64_t ConfigValue::LongValue() const {
  std::int64_t value = 0;
  // The whole text must parse: "12abc" gives 0, not 12, and so does a number too large for 64
  // bits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

double ConfigValue::DoubleValue() const {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool ConfigValue::BooleanValue() const {
  std::string lower = text;
  // The unsigned char parameter matters, since std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" ||
         lower == "on";
}

// _active copies from _settings, not from the moved-from parameter, so _settings must stay
// declared before it. Defaults are readable before any fetch.
SimulatedRemoteConfigSdk::SimulatedRemoteConfigSdk(Settings settings)
    : _settings(std::move(settings)), _active(_settings.defaults) {}

// The worker runs what is still on its way, including what those answers start, then ends.
SimulatedRemoteConfigSdk::~SimulatedRemoteConfigSdk() = default;

std::map<std::string, std::string> SimulatedRemoteConfigSdk::ParseDefaults(std::string_view json) {
  const nlohmann::json root = Engine::Json::Parse(json);
  Engine::Json::RequireObject(root, "defaults");
  std::map<std::string, std::string> values;
  // Strings are taken as they are because dump() would add quotes; the number 5 becomes "5" and
  // true becomes "true".
  for (const auto& [key, value] : root.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

ConfigValue SimulatedRemoteConfigSdk::GetValue(const std::string& key) {
  std::lock_guard lock(_mutex);
  const auto it = _active.find(key);
  // The empty ConfigValue carries ValueSource::Static, which marks a key with no value.
  if (it == _active.end()) return {};
  const auto fromDefault = _settings.defaults.find(key);
  const bool isDefault =
      !_hasFetched || (fromDefault != _settings.defaults.end() &&
                       _settings.remoteValues.find(key) == _settings.remoteValues.end());
  return {it->second, isDefault ? ValueSource::Default : ValueSource::Remote};
}

void SimulatedRemoteConfigSdk::Answer(std::function<void()> work) {
  std::chrono::milliseconds latency;
  {
    // Takes _mutex itself, so a caller must release it first; std::mutex is not recursive.
    std::lock_guard lock(_mutex);
    latency = _settings.latency;
  }
  _worker.Post(latency, std::move(work));
}

void SimulatedRemoteConfigSdk::SetMinimumFetchInterval(std::chrono::milliseconds interval,
                                                       std::function<void(bool)> onDone) {
  {
    std::lock_guard lock(_mutex);
    _minimumFetchInterval = interval;
  }
  Answer([onDone = std::move(onDone)] {
    if (onDone) onDone(true);
  });
}

void SimulatedRemoteConfigSdk::Fetch(std::optional<std::chrono::milliseconds>,
                                     std::function<void(bool)> onDone) {
  // The expiration argument is ignored: each call does a full fetch. Settings are read when the
  // worker runs this, so a SetRemoteValues made before then is still delivered.
  Answer([this, onDone = std::move(onDone)] {
    bool ok = false;
    {
      std::lock_guard lock(_mutex);
      // Failed fetches count too; they leave the earlier _fetched in place.
      ++_fetchCount;
      ok = !_settings.failFetch;
      if (ok) {
        _fetched = _settings.remoteValues;
        _hasFetched = true;
      }
    }
    // Called without the lock, so the callback may call GetValue or Activate without deadlock.
    if (onDone) onDone(ok);
  });
}

void SimulatedRemoteConfigSdk::Activate(std::function<void(bool)> onDone) {
  Answer([this, onDone = std::move(onDone)] {
    bool ok = false;
    {
      std::lock_guard lock(_mutex);
      ok = !_settings.failActivate;
      // Activating before any successful fetch reports success and leaves the defaults active.
      if (ok && _hasFetched) {
        // Rebuilt from the defaults so that a key no longer fetched falls back. Defaults a=1, b=2
        // with fetched b=3, c=4 give a=1, b=3, c=4.
        _active = _settings.defaults;
        for (const auto& [key, value] : _fetched) _active[key] = value;
      }
    }
    if (onDone) onDone(ok);
  });
}

int SimulatedRemoteConfigSdk::FetchCount() const {
  std::lock_guard lock(_mutex);
  return _fetchCount;
}

std::chrono::milliseconds SimulatedRemoteConfigSdk::MinimumFetchInterval() const {
  std::lock_guard lock(_mutex);
  return _minimumFetchInterval;
}

void SimulatedRemoteConfigSdk::SetRemoteValues(std::map<std::string, std::string> values) {
  std::lock_guard lock(_mutex);
  _settings.remoteValues = std::move(values);
}

namespace {

std::shared_ptr<IRemoteConfigSdk>& Installed() {
  static std::shared_ptr<IRemoteConfigSdk> sdk;
  return sdk;
}

std::shared_ptr<IRemoteConfigSdk> MakeDefault() {
  SimulatedRemoteConfigSdk::Settings settings;
  if (const auto text = Engine::Resources::LoadText("RemoteConfigDefaults.json")) {
    // If parsing throws, the assignment never happens and the SDK starts with no defaults.
    try {
      settings.defaults = SimulatedRemoteConfigSdk::ParseDefaults(*text);
    } catch (const std::exception& error) {
      Engine::Log::Error(std::string("RemoteConfigDefaults.json is not usable: ") + error.what());
    }
  }
  return std::make_shared<SimulatedRemoteConfigSdk>(std::move(settings));
}

}  // namespace

IRemoteConfigSdk& RemoteConfigSdk() {
  // Built on first use, and again on the next call after a null pointer was installed.
  if (!Installed()) Installed() = MakeDefault();
  return *Installed();
}

void SetRemoteConfigSdk(std::shared_ptr<IRemoteConfigSdk> sdk) {
  // Drops this holder's share of the previous SDK, so references obtained earlier are valid only
  // while someone else owns it.
  Installed() = std::move(sdk);
}

}  // namespace Tamsel::Firebase
