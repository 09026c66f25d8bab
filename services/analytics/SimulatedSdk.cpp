// SimulatedSdk: the asynchronous dependency check and the JSON-lines event record.
#include "services/analytics/SimulatedSdk.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/system/Application.h"

namespace Tamsel::Firebase {

using Json = nlohmann::ordered_json;

namespace {

// Turns every analytics call into one line of JSON appended to a file, and answers the dependency
// check through a worker. The LogEvent overloads wrap their values with Param, Line builds the
// record around them and Append writes it. Doubles pass through Number first, because JSON has no
// literal for NaN or infinity and the library would write null. The version stamped on the records
// is settled in the constructor, before an event can arrive.
Json Number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

Json Param(std::string_view name, std::string_view type, Json value) {
  Json p = Json::object();
  p["name"] = std::string(name);
  p["type"] = std::string(type);
  p["value"] = std::move(value);
  return p;
}

// The ordered JSON type keeps the keys in the order they are set here. Indent -1 gives the compact
// form and line breaks inside texts are escaped, so the newline added at the end is the only one
// and a record never spans two lines.
std::string Line(std::string_view event, std::string_view call, Json parameters,
                 const std::string& appVersion) {
  Json line = Json::object();
  line["event"] = std::string(event);
  line["call"] = std::string(call);
  line["parameters"] = std::move(parameters);
  line["app_version"] = appVersion;
  // Replacement characters for invalid UTF-8, so one bad name cannot lose the record.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

SimulatedSdk::SimulatedSdk(Settings settings)
    : _settings(std::move(settings)), _app(std::make_shared<AppInstance>("default")) {
  // Resolved once, so all records of this object carry the same version; one given in the settings
  // wins.
  if (_settings.appVersion.empty()) _settings.appVersion = Engine::Application::VersionName();
}

SimulatedSdk::~SimulatedSdk() = default;

// Built anew on each call, so it follows the current data folder. An empty file name gives an
// empty path, which Append takes as recording switched off.
std::string SimulatedSdk::EventsFilePath() const {
  if (_settings.eventsFileName.empty()) return {};
  return Engine::FileSystem().PersistentDataPath() + "/" + _settings.eventsFileName;
}

void SimulatedSdk::CheckDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  if (!onDone) return;
  const DependencyStatus status = _settings.dependencyStatus;
  // The task owns the callback and a copy of the status, so it reads nothing from this object when
  // it runs.
  _checks.Post(std::chrono::milliseconds(0),
               [onDone = std::move(onDone), status] { onDone(status); });
}

// The same object on each call, made in the constructor whatever status is configured; waiting for
// an Available answer first is up to the caller.
std::shared_ptr<AppInstance> SimulatedSdk::DefaultApp() {
  return _app;
}

void SimulatedSdk::LogEvent(std::string_view name) {
  Append(Line(name, "name", Json::array(), _settings.appVersion));
}

void SimulatedSdk::LogEvent(std::string_view name, std::string_view parameterName,
                            std::string_view value) {
  // Json::array keeps a single parameter inside a list, the same shape as the array form.
  Append(Line(name, "parameter", Json::array({Param(parameterName, "string", std::string(value))}),
              _settings.appVersion));
}

void SimulatedSdk::LogEvent(std::string_view name, std::string_view parameterName,
                            std::int32_t value) {
  Append(Line(name, "parameter", Json::array({Param(parameterName, "int32", value)}),
              _settings.appVersion));
}

void SimulatedSdk::LogEvent(std::string_view name, std::string_view parameterName,
                            std::int64_t value) {
  Append(Line(name, "parameter", Json::array({Param(parameterName, "int64", value)}),
              _settings.appVersion));
}

void SimulatedSdk::LogEvent(std::string_view name, std::string_view parameterName, double value) {
  Append(Line(name, "parameter", Json::array({Param(parameterName, "double", Number(value))}),
              _settings.appVersion));
}

void SimulatedSdk::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
  Json array = Json::array();
  for (const Parameter& p : parameters) {
    // The last branch relies on the variant having just three alternatives; with a fourth,
    // std::get<double> would throw std::bad_variant_access.
    if (const auto* text = std::get_if<std::string>(&p.value))
      array.push_back(Param(p.name, "string", *text));
    else if (const auto* integer = std::get_if<std::int64_t>(&p.value))
      array.push_back(Param(p.name, "int64", *integer));
    else
      array.push_back(Param(p.name, "double", Number(std::get<double>(p.value))));
  }
  Append(Line(name, "parameters", std::move(array), _settings.appVersion));
}

void SimulatedSdk::Append(const std::string& line) {
  const std::string path = EventsFilePath();
  if (path.empty()) return;
  // Standard exceptions from the file system end here, so a failed write never reaches the code
  // that logged the event.
  try {
    Engine::IFileSystem& fs = Engine::FileSystem();
    const std::string folder = fs.PersistentDataPath();
    if (!fs.DirectoryExists(folder)) fs.CreateDirectories(folder);
    fs.AppendFile(path, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
  } catch (const std::exception& error) {
    std::lock_guard lock(_mutex);
    if (_writeFailureLogged) return;
    _writeFailureLogged = true;
    Engine::Log::Warning(std::string("Analytics SDK stand-in: could not record events in ") + path +
                         ": " + error.what());
  }
}

}  // namespace Tamsel::Firebase
