// The application log.
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

// Keeps one process-wide log state behind the static Log functions. The level functions build a
// LogMessage and pass it to Write, which prints it if its rank is high enough and then calls the
// listeners, all under the mutex. The mutex is recursive because a listener may log, subscribe or
// unsubscribe from inside that call. The two stderr settings are atomic, as their setters do not
// take the lock.
struct LogState {
  std::recursive_mutex mutex;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  std::atomic<bool> stderrEnabled{true};
  std::atomic<int> stderrMinRank{0};
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging may happen during exit
  return *state;
}

int Rank(LogType type) {
  switch (type) {
    case LogType::Log:
      return 0;
    case LogType::Warning:
      return 1;
    default:
      return 2;
  }
}

}  // namespace

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "";
}

void Log::Write(const LogMessage& message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.stderrEnabled.load() && Rank(message.type) >= s.stderrMinRank.load()) {
    std::string line;
    line.reserve(message.condition.size() + 32);
    line += '[';
    line += LogTypeName(message.type);
    line += "] ";
    if (!message.exceptionType.empty()) {
      line += message.exceptionType;
      line += ": ";
    }
    line += message.condition;
    line += '\n';
    if (!message.stackTrace.empty()) {
      line += message.stackTrace;
      // A trace that already ends in a newline gets no second one.
      if (line.back() != '\n') line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // Copy so a listener may unsubscribe itself.
  std::vector<Listener> listeners;
  listeners.reserve(s.listeners.size());
  for (auto& [id, l] : s.listeners) listeners.push_back(l);
  // The lock is still held here, so other threads' messages wait for slow listeners. A listener
  // removed by an earlier one in this loop still gets this message, and one added now starts with
  // the next.
  for (auto& l : listeners) l(message);
}

void Log::Info(std::string_view m) {
  Write({LogType::Log, std::string(m), {}, {}});
}
void Log::Warning(std::string_view m) {
  Write({LogType::Warning, std::string(m), {}, {}});
}
void Log::Error(std::string_view m) {
  Write({LogType::Error, std::string(m), {}, {}});
}
void Log::Assert(std::string_view m) {
  Write({LogType::Assert, std::string(m), {}, {}});
}
void Log::Exception(std::string_view type, std::string_view m, std::string_view stack) {
  Write({LogType::Exception, std::string(m), std::string(stack), std::string(type)});
}

LogSubscription Log::Subscribe(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return LogSubscription(id);
}

void LogSubscription::Reset() {
  if (_id == 0) return;
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(std::exchange(_id, 0));
}

void Log::SetStderrEnabled(bool enabled) {
  State().stderrEnabled = enabled;
}
// With Warning the minimum rank is 1: Log (0) is not printed, while Warning (1) and Error, Assert
// and Exception (2) are.
void Log::SetStderrMinLevel(LogType level) {
  State().stderrMinRank = Rank(level);
}

}  // namespace Engine
