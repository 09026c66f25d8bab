// The remote-configuration part of the analytics and configuration SDK, and its desktop stand-in.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/system/DelayedWorker.h"

namespace Tamsel::Firebase {

// Where a value came from; Static means no value at all (neither remote nor in-app default).
enum class ValueSource { Static = 0, Default, Remote };

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  // The SDK's conversions: an integer or number that does not parse is 0; a boolean is true for
  // "1", "true", "t", "yes", "y" or "on" in any case.
  std::int64_t LongValue() const;
  double DoubleValue() const;
  bool BooleanValue() const;
};

class IRemoteConfigSdk {
 public:
  virtual ~IRemoteConfigSdk() = default;
  // The activated value of `key`. Any thread.
  virtual ConfigValue GetValue(const std::string& key) = 0;
  // Each operation calls `onDone(success)` once, later, on a thread of the SDK's own.
  virtual void SetMinimumFetchInterval(std::chrono::milliseconds interval,
                                       std::function<void(bool)> onDone) = 0;
  virtual void Fetch(std::optional<std::chrono::milliseconds> cacheExpiration,
                     std::function<void(bool)> onDone) = 0;
  virtual void Activate(std::function<void(bool)> onDone) = 0;
};

// Stand-in: in-app defaults from a JSON object of key/value pairs (non-text values keep their
// JSON text), "remote" values that a fetch delivers and an activate makes readable, and switches
// that make a fetch or an activation fail. Every answer comes from the stand-in's one worker
// thread after `latency`, in the order the operations were called.
class SimulatedRemoteConfigSdk final : public IRemoteConfigSdk {
 public:
  struct Settings {
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> remoteValues;
    bool failFetch = false;
    bool failActivate = false;
    std::chrono::milliseconds latency{1};
  };

  explicit SimulatedRemoteConfigSdk(Settings settings);
  // Waits for answers still on their way.
  ~SimulatedRemoteConfigSdk() override;

  // Reads the in-app defaults from a JSON object text; throws Engine::Json::JsonError when it is
  // not one.
  static std::map<std::string, std::string> ParseDefaults(std::string_view json);

  ConfigValue GetValue(const std::string& key) override;
  void SetMinimumFetchInterval(std::chrono::milliseconds interval,
                               std::function<void(bool)> onDone) override;
  void Fetch(std::optional<std::chrono::milliseconds> cacheExpiration,
             std::function<void(bool)> onDone) override;
  void Activate(std::function<void(bool)> onDone) override;

  int FetchCount() const;
  // Threads this stand-in ever started to answer (one, however many operations).
  std::uint64_t AnswerThreadsStarted() const { return _worker.ThreadsStarted(); }
  std::chrono::milliseconds MinimumFetchInterval() const;
  // Changes what the next fetch delivers.
  void SetRemoteValues(std::map<std::string, std::string> values);

 private:
  void Answer(std::function<void()> work);

  mutable std::mutex _mutex;
  Settings _settings;
  std::map<std::string, std::string> _fetched;
  std::map<std::string, std::string> _active;
  bool _hasFetched = false;
  int _fetchCount = 0;
  std::chrono::milliseconds _minimumFetchInterval{std::chrono::hours(12)};
  Engine::DelayedWorker _worker;  // last: its answers use the members above until it is gone
};

// The installed remote-configuration SDK (a SimulatedRemoteConfigSdk over the
// "RemoteConfigDefaults" resource unless one was installed).
IRemoteConfigSdk& RemoteConfigSdk();
void SetRemoteConfigSdk(std::shared_ptr<IRemoteConfigSdk> sdk);

}  // namespace Tamsel::Firebase
