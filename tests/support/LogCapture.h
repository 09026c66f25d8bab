// Collects log messages for the lifetime of the object, with the standard-error sink muted.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace TestSupport {

class LogCapture {
 public:
  explicit LogCapture(bool muteStderr = true) : _mute(muteStderr) {
    if (_mute) Engine::Log::SetStderrEnabled(false);
    _subscription = Engine::Log::Subscribe([this](const Engine::LogMessage& m) {
      std::lock_guard lock(_mutex);
      _messages.push_back(m);
    });
  }
  ~LogCapture() {
    _subscription.Reset();
    if (_mute) Engine::Log::SetStderrEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Engine::LogMessage> Messages() const {
    std::lock_guard lock(_mutex);
    return _messages;
  }
  // The texts of the messages of `type`, in order.
  std::vector<std::string> Of(Engine::LogType type) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& m : _messages)
      if (m.type == type) out.push_back(m.condition);
    return out;
  }
  // Number of messages of `type` whose text contains `fragment`.
  int Count(Engine::LogType type, const std::string& fragment = {}) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const auto& m : _messages)
      if (m.type == type && m.condition.find(fragment) != std::string::npos) ++n;
    return n;
  }
  bool Contains(const std::string& fragment) const {
    std::lock_guard lock(_mutex);
    for (const auto& m : _messages)
      if (m.condition.find(fragment) != std::string::npos) return true;
    return false;
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _messages.clear();
  }

 private:
  bool _mute;
  Engine::LogSubscription _subscription;
  mutable std::mutex _mutex;
  std::vector<Engine::LogMessage> _messages;
};

}  // namespace TestSupport
