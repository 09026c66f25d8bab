// The analytics and configuration SDK as the services call it, and the process-wide instance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Tamsel::Firebase {

// The outcome of the SDK's dependency check.
enum class DependencyStatus { Available = 0, Disabled, MissingComponents, CheckFailed };
std::string_view ToString(DependencyStatus status);

// The SDK's application object, held once the dependencies are available.
class AppInstance {
 public:
  explicit AppInstance(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }

 private:
  std::string _name;
};

// One element of an event's parameter array: the array form takes texts, 64-bit integers and
// doubles only.
struct Parameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class ISdk {
 public:
  virtual ~ISdk() = default;

  // Checks (and where it can, fixes) the SDK's dependencies. `onDone` is called once, later,
  // on a thread of the SDK's own, never inside this call.
  virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
  // The default application object; valid once the check answered Available.
  virtual std::shared_ptr<AppInstance> DefaultApp() = 0;

  // The analytics event calls: by name; with one text, 32-bit, 64-bit or double parameter; with
  // an array of parameters.
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameterName,
                        std::string_view value) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameterName,
                        std::int32_t value) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameterName,
                        std::int64_t value) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameterName, double value) = 0;
  virtual void LogEvent(std::string_view name, std::span<const Parameter> parameters) = 0;
};

// The installed SDK; a SimulatedSdk with its default settings unless one was installed.
ISdk& Sdk();
// Installs `sdk` (nullptr: back to a new default one). Main thread, before the SDK is used or
// between runs.
void SetSdk(std::shared_ptr<ISdk> sdk);

}  // namespace Tamsel::Firebase
