// The application log: levels, a standard-error sink and subscriptions to every message.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// Name of a level as the log prints it ("Error", "Assert", "Warning", "Log", "Exception").
std::string_view LogTypeName(LogType type);

struct LogMessage {
  LogType type = LogType::Log;
  std::string condition;      // the message text
  std::string stackTrace;     // may be empty
  std::string exceptionType;  // the error's type name, for LogType::Exception
};

// Keeps one log listener subscribed for as long as it lives; moving it moves the subscription.
// Reset (or destruction) takes the log's lock, so no message reaches the listener after it
// returns, from any thread.
class LogSubscription {
 public:
  LogSubscription() = default;
  LogSubscription(LogSubscription&& other) noexcept : _id(std::exchange(other._id, 0)) {}
  LogSubscription& operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  LogSubscription(const LogSubscription&) = delete;
  LogSubscription& operator=(const LogSubscription&) = delete;
  ~LogSubscription() { Reset(); }

  void Reset();
  bool active() const { return _id != 0; }

 private:
  friend class Log;
  explicit LogSubscription(int id) : _id(id) {}
  int _id = 0;
};

// Thread-safe: messages may come from any thread; subscribers are called on the logging thread,
// under the log's lock.
class Log {
 public:
  using Listener = std::function<void(const LogMessage&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Assert(std::string_view message);
  static void Exception(std::string_view exceptionType, std::string_view message,
                        std::string_view stackTrace = {});
  static void Write(const LogMessage& message);

  [[nodiscard]] static LogSubscription Subscribe(Listener listener);

  // The standard-error sink is on by default; tests may switch it off.
  static void SetStderrEnabled(bool enabled);
  // Messages below this level are not printed to standard error (subscribers still get them).
  // Order of severity: Log < Warning < Error = Assert = Exception.
  static void SetStderrMinLevel(LogType level);
};

}  // namespace Engine
