// The API server client: query building, the GET and the typed answer on the main thread.
#include "services/remote_config/QXServerApi.h"

#include <memory>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/json/BoundedJson.h"

namespace Tamsel {

namespace {

// Turns a route and its arguments into a GET and hands the parsed JSON to a callback. The base URL
// and HTTP options are process-wide state that requests read when they are sent, so set them
// before the first request. MakeJsonRequest passes each result to HandleResult, which can also be
// called directly with a result that came from elsewhere.
std::string& StoredBaseUrl() {
  static std::string url;
  return url;
}

Engine::HttpOptions& StoredOptions() {
  static Engine::HttpOptions options;
  return options;
}

const std::shared_ptr<TSLogger>& Logger() {
  static const auto logger = TSLogger::Create("QXServerApi");
  return logger;
}

// The route as it appears in log lines: the sub-URL without its query.
std::string RouteOf(std::string_view subUrl) {
  return std::string(subUrl.substr(0, subUrl.find('?')));
}

}  // namespace

std::string QXServerApi::NormalizedBaseUrl(std::string url) {
  // An empty URL stays empty and does not become "/".
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

std::optional<std::string> QXServerApi::CheckBaseUrl(std::string_view url) {
  if (url.find('?') != std::string_view::npos) return "a base URL takes no query";
  if (url.find('#') != std::string_view::npos) return "a base URL takes no fragment";
  return std::nullopt;
}

void QXServerApi::SetBaseUrl(std::string url) {
  StoredBaseUrl() = NormalizedBaseUrl(std::move(url));
}
const std::string& QXServerApi::BaseUrl() {
  return StoredBaseUrl();
}
void QXServerApi::SetHttpOptions(Engine::HttpOptions options) {
  StoredOptions() = std::move(options);
}

std::string QXServerApi::BuildQuery(const QueryArgs& queryArgs) {
  std::string query = "?";
  for (const auto& [name, value] : queryArgs) {
    query += Engine::Http::EscapeURL(name);
    query += '=';
    query += Engine::Http::EscapeURL(value);
    query += '&';
  }
  // Removes the last '&': "?lang=en&ct=38&" becomes "?lang=en&ct=38". With no pairs it removes the
  // '?' itself, which gives the empty query.
  query.pop_back();
  return query;
}

std::string QXServerApi::RequestUrl(std::string_view subUrl, const QueryArgs& queryArgs) {
  return BaseUrl() + std::string(subUrl) + BuildQuery(queryArgs);
}

void QXServerApi::MakeJsonRequest(std::string_view subUrl, const QueryArgs& queryArgs,
                                  std::function<void(const nlohmann::json&)> onJson) {
  // The callback owns a copy of the route, because subUrl may view a temporary string that is gone
  // when the answer arrives.
  Engine::Http::Get(
      RequestUrl(subUrl, queryArgs),
      [route = RouteOf(subUrl), onJson = std::move(onJson)](const Engine::HttpResult& result) {
        HandleResult(route, result, onJson);
      },
      StoredOptions());
}

void QXServerApi::HandleResult(std::string_view route, const Engine::HttpResult& result,
                               const std::function<void(const nlohmann::json&)>& onJson) {
  if (!result.isSuccess) {
    // An empty error text means only the status is known, so a 404 is logged as "HTTP error 404".
    Logger()->LogWarning(
        "Request " + std::string(route) + " failed: " +
        (result.error.empty() ? "HTTP error " + std::to_string(result.status) : result.error));
    return;
  }
  // One try covers both the parse and the callback, so an exception from T::FromJson or OnAnswer
  // is reported here and does not reach the HTTP code.
  try {
    const nlohmann::json body = Engine::Json::Parse(result.text);
    onJson(body);
  } catch (const std::exception& error) {
    CrashReporter::ReportAsNonFatal(
        std::runtime_error("Answer of " + std::string(route) + " not handled: " + error.what()));
  }
}

}  // namespace Tamsel
