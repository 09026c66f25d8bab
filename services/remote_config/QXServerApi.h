// QXServerApi: GET requests to the maker's API server, answered with JSON records on the main
// thread.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/Http.h"

namespace Tamsel {

class QXServerApi {
 public:
  using QueryArgs = std::vector<std::pair<std::string, std::string>>;

  // The server's base URL, a path ending in "/api/"; a missing final '/' is added, so that
  // "http://host/api" does not ask for "/apiprivacy/...". Only https, or http to a loopback host,
  // is fetched (the engine's HTTP rules); another URL fails each request with one log line.
  static void SetBaseUrl(std::string url);
  // The base URL as SetBaseUrl keeps it, or why `url` cannot be one (a query or a fragment would
  // swallow every route).
  static std::string NormalizedBaseUrl(std::string url);
  static std::optional<std::string> CheckBaseUrl(std::string_view url);
  static const std::string& BaseUrl();
  // Timeouts of every request (tests shorten them).
  static void SetHttpOptions(Engine::HttpOptions options);

  // "?" name=value pairs joined with "&", names and values URL-escaped, in order; empty for none.
  static std::string BuildQuery(const QueryArgs& queryArgs);
  static std::string RequestUrl(std::string_view subUrl, const QueryArgs& queryArgs);

  // Sends the GET. On a 2xx answer the body is parsed as bounded JSON and read into a T by
  // `T::FromJson(const nlohmann::json&)` (members by name), then `onComplete(record)` runs, on the
  // main thread. A body that does not give a T, and an error inside `onComplete`, are reported as
  // non-fatal errors naming the route; a network or HTTP failure is one warning and calls nothing.
  template <class T, class F>
  static void MakeRequest(std::string_view subUrl, const QueryArgs& queryArgs, F onComplete) {
    MakeJsonRequest(subUrl, queryArgs,
                    [onComplete = std::move(onComplete)](const nlohmann::json& body) mutable {
                      onComplete(T::FromJson(body));
                    });
  }

  // The untyped form: `onJson` receives the parsed body; an error it throws is reported.
  static void MakeJsonRequest(std::string_view subUrl, const QueryArgs& queryArgs,
                              std::function<void(const nlohmann::json&)> onJson);

  // What a request does with its result, on the main thread: the warning for a failure, or the
  // bounded parse and `onJson`, with an error of either reported as not handled.
  static void HandleResult(std::string_view route, const Engine::HttpResult& result,
                           const std::function<void(const nlohmann::json&)>& onJson);
};

}  // namespace Tamsel
