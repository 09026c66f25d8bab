// Tagged log channels for library classes.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel {

// Where a TSLogger's messages go.
class ILoggerTarget {
 public:
  virtual ~ILoggerTarget() = default;
  virtual void Log(Engine::LogType type, std::string_view tag, std::string_view message) = 0;
  virtual void LogException(std::string_view tag, const std::exception& error) = 0;
};

// The engine's log: messages become "[tag] message".
class EngineLogTarget final : public ILoggerTarget {
 public:
  static EngineLogTarget& Instance();
  void Log(Engine::LogType type, std::string_view tag, std::string_view message) override;
  void LogException(std::string_view tag, const std::exception& error) override;
};

class TSLogger {
 public:
  // `target` defaults to the engine's log; it must outlive the logger.
  static std::shared_ptr<TSLogger> Create(std::string tag, ILoggerTarget* target = nullptr);
  template <class T>
  static std::shared_ptr<TSLogger> Create(ILoggerTarget* target = nullptr) {
    return Create(SimpleTypeName(typeid(T)), target);
  }

  TSLogger(std::string tag, ILoggerTarget* target);

  const std::string& Tag() const { return _tag; }
  ILoggerTarget& Target() const { return *_target; }
  // On by default: exceptions also go to the engine's log when the target is another one.
  bool logExceptionsToEngine = true;

  void Log(std::string_view message) const { _target->Log(Engine::LogType::Log, _tag, message); }
  void LogWarning(std::string_view message) const {
    _target->Log(Engine::LogType::Warning, _tag, message);
  }
  void LogError(std::string_view message) const {
    _target->Log(Engine::LogType::Error, _tag, message);
  }
  void LogException(const std::exception& error) const;

 private:
  std::string _tag;
  ILoggerTarget* _target;
};

}  // namespace Tamsel
