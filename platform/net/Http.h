// HTTP GET on a worker thread with the answer handed to the main thread, and URL escaping.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct HttpResult {
  bool isSuccess = false;  // the transfer completed and the final status is 2xx
  long status = 0;         // HTTP status of the final answer; 0 when no answer arrived
  std::string text;        // the answer's body (also for an HTTP error status)
  std::string error;       // why it failed; empty on success
};

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};  // the whole request, redirects included
  std::chrono::seconds lowSpeedTime{5};           // abort below 1 byte/s for this long
  // "host:port:address" entries that pin names to addresses without a lookup (tests). The URL
  // checks apply to the name in the URL, not to the pinned address.
  std::vector<std::string> pinnedHosts;
};

class Http {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  static constexpr std::size_t MaxBodyBytes = 256 * 1024;
  static constexpr int MaxRedirects = 3;
  static constexpr std::size_t MaxUrlLength = 8192;

  // Starts a GET of `url` on its own worker thread. `onComplete` runs exactly once, on the thread
  // that drains MainQueue, never inside this call: with the answer, or with the failure (refused
  // URL, connection or certificate error, timeout, more than MaxRedirects redirects, a body above
  // MaxBodyBytes, an HTTP status outside 2xx). Certificates and host names are verified. Allowed
  // are https, and http only to a loopback host; redirects are checked by the same rule.
  static void Get(std::string url, Callback onComplete, HttpOptions options = {});

  // Why `url` may not be fetched, or nothing when it may; decided without any network traffic.
  static std::optional<std::string> CheckUrl(std::string_view url);
  // Why a redirect from `from` to `to` may not be followed, or nothing: both must pass CheckUrl,
  // a host that is not loopback may not send the request to a loopback host, and https may not
  // fall back to http.
  static std::optional<std::string> CheckRedirect(std::string_view from, std::string_view to);

  // "localhost", an IPv4 address in 127.0.0.0/8, or the IPv6 loopback ("::1", bracketed or not).
  static bool IsLoopbackHost(std::string_view host);

  // Percent-encodes every byte but the unreserved characters A-Z a-z 0-9 - . _ ~ (RFC 3986),
  // with upper-case hex digits; a space becomes "%20".
  static std::string EscapeURL(std::string_view text);
};

}  // namespace Engine
