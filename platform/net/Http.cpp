// HTTP GET with libcurl: URL policy, transfer limits, manual redirects, completion via MainQueue.
#include "platform/net/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/Log.h"
#include "platform/system/Application.h"
#include "platform/system/MainQueue.h"

namespace Engine {
namespace {

// Fetches a URL on a detached worker thread and delivers one HttpResult through MainQueue. Get
// turns away a bad URL on the calling thread; otherwise the worker runs Perform, whose loop passes
// the first URL and each redirect target through Inspect before connecting. Inspect fills a
// CheckedUrl, whose other fields count only while `refusal` is empty, and RedirectRefusal compares
// two of them. CheckUrl and CheckRedirect give the same decisions without a transfer. Each request
// has its own curl handle and Sink.
struct CheckedUrl {
  std::string url;  // as curl will read it
  bool plainHttp = false;
  bool loopback = false;  // the host is this machine
  bool https = false;
  std::string refusal;  // non-empty when refused
};

struct CurlUrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlPartDeleter {
  void operator()(char* p) const { curl_free(p); }
};
using CurlPart = std::unique_ptr<char, CurlPartDeleter>;

// Null stands for any failure, including a part the URL lacks. curl allocates the string, so it
// must go back through curl_free, which CurlPart does.
CurlPart GetPart(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, 0) != CURLUE_OK) return CurlPart(nullptr);
  return CurlPart(value);
}

std::string Lowercase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

CheckedUrl Inspect(std::string_view url) {
  CheckedUrl result;
  if (url.empty()) {
    result.refusal = "empty URL";
    return result;
  }
  if (url.size() > Http::MaxUrlLength) {
    result.refusal = "URL longer than " + std::to_string(Http::MaxUrlLength) + " bytes";
    return result;
  }
  for (unsigned char c : url) {
    // Bytes 0x21 to 0x7E pass. Refusing NUL matters below as well: c_str() would end at it, and
    // curl would judge a shorter text than the one given.
    if (c <= 0x20 || c >= 0x7F) {
      result.refusal = "URL holds a space, control character or non-ASCII byte";
      return result;
    }
  }
  std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
  if (!parsed) {
    result.refusal = "out of memory";
    return result;
  }
  std::string text(url);
  // With flags 0 curl does not guess a missing scheme, so a bare host name is refused rather than
  // completed.
  if (CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0); rc != CURLUE_OK) {
    result.refusal = std::string("malformed URL: ") + curl_url_strerror(rc);
    return result;
  }
  CurlPart scheme = GetPart(parsed.get(), CURLUPART_SCHEME);
  CurlPart host = GetPart(parsed.get(), CURLUPART_HOST);
  CurlPart full = GetPart(parsed.get(), CURLUPART_URL);
  if (!scheme || !host || !full || !*host) {
    result.refusal = "URL without scheme or host";
    return result;
  }
  std::string schemeName = Lowercase(scheme.get());
  if (schemeName == "http") {
    if (!Http::IsLoopbackHost(host.get())) {
      result.refusal = "plain http is allowed only to a loopback host";
      return result;
    }
    result.plainHttp = true;
  } else if (schemeName != "https") {
    result.refusal = "scheme \"" + schemeName + "\" not allowed";
    return result;
  }
  result.url = full.get();
  result.loopback = Http::IsLoopbackHost(host.get());
  result.https = schemeName == "https";
  return result;
}

// A redirect may not turn a request toward this machine or drop TLS.
std::string RedirectRefusal(const CheckedUrl& from, const CheckedUrl& to) {
  if (!from.loopback && to.loopback) return "a remote host may not redirect to a loopback host";
  // Inspect already limits http to loopback hosts, so what this rule adds is the step from https
  // on localhost to http on localhost, which the rule above lets through.
  if (from.https && !to.https) return "https may not redirect to plain http";
  return {};
}

// curl_easy_init would otherwise do this set-up itself, possibly in several workers at once.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string body;
  bool overflow = false;
};

// curl hands over the body in pieces, and a return other than n aborts the transfer. With 262000
// bytes stored, a piece of 144 just fits the limit of 262144, while one of 145 sets `overflow` and
// is dropped whole.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t n = size * count;
  if (sink->body.size() + n > Http::MaxBodyBytes) {
    sink->overflow = true;
    return 0;  // makes curl stop with CURLE_WRITE_ERROR
  }
  sink->body.append(data, n);
  return n;
}

HttpResult Failure(std::string error, long status = 0) {
  HttpResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpResult Perform(const std::string& url, const HttpOptions& options) {
  struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
  };
  struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
  };
  std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (!handle) return Failure("could not create a transfer");
  CURL* h = handle.get();

  std::unique_ptr<curl_slist, ListDeleter> pinned;
  for (const std::string& entry : options.pinnedHosts) {
    curl_slist* list = curl_slist_append(pinned.get(), entry.c_str());
    if (!list) return Failure("out of memory");
    // After the first entry the append returns the same head that `pinned` holds, so reset alone
    // would free the list being stored.
    pinned.release();
    pinned.reset(list);
  }

  Sink sink;
  char errorBuffer[CURL_ERROR_SIZE];
  const std::string userAgent = "Lettergrove/" + Application::VersionName();
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked and followed below
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent.c_str());
  if (pinned) curl_easy_setopt(h, CURLOPT_RESOLVE, pinned.get());

  // One deadline covers all hops: with 15000 ms in total, a first hop of 4000 ms leaves at most
  // 11000 for the next.
  const auto deadline = std::chrono::steady_clock::now() + options.totalTimeout;
  std::string current = url;
  CheckedUrl previous;
  for (int redirects = 0;; ++redirects) {
    CheckedUrl checked = Inspect(current);
    if (!checked.refusal.empty())
      return Failure((redirects ? "redirect refused: " : "refused: ") + checked.refusal);
    // On the first pass `previous` is still empty. Later it holds the hop just made, not the first
    // URL.
    if (redirects > 0) {
      const std::string refusal = RedirectRefusal(previous, checked);
      if (!refusal.empty()) return Failure("redirect refused: " + refusal);
    }
    previous = checked;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Zero must not reach CURLOPT_TIMEOUT_MS, where it means no limit.
    if (left.count() <= 0) return Failure("timed out after redirects");

    // The handle keeps its options from hop to hop, so whatever depends on the URL or the time
    // left is set anew. For the proxy, an empty string also rules out one from the environment,
    // and null restores the default.
    curl_easy_setopt(h, CURLOPT_URL, checked.url.c_str());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    // Loopback http never goes through a proxy: the request must not leave the machine.
    curl_easy_setopt(h, CURLOPT_PROXY, checked.plainHttp ? "" : nullptr);
    // A redirect's own body is collected too; left in place, it would precede the final answer and
    // count towards its limit.
    sink.body.clear();
    sink.overflow = false;
    errorBuffer[0] = '\0';

    CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Tested before `rc`, since an overflow also makes curl fail and would otherwise be reported
    // as a plain write error.
    if (sink.overflow)
      return Failure("answer larger than " + std::to_string(Http::MaxBodyBytes) + " bytes", status);
    if (rc != CURLE_OK) {
      std::string error = curl_easy_strerror(rc);
      if (errorBuffer[0]) error += std::string(": ") + errorBuffer;
      return Failure(std::move(error), status);
    }
    if (IsRedirect(status)) {
      char* location = nullptr;
      // curl resolves a relative Location against the current URL. The string belongs to the
      // handle, so it is copied into `current` before the next transfer.
      curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
      if (location && *location) {
        // Passes 0, 1 and 2 may each be redirected; on pass 3, the fourth transfer, another
        // redirect fails.
        if (redirects == Http::MaxRedirects)
          return Failure("more than " + std::to_string(Http::MaxRedirects) + " redirects", status);
        current = location;
        continue;
      }
    }
    // A redirect status without a target ends here too, as an HTTP error that keeps its body.
    HttpResult result;
    result.status = status;
    result.text = std::move(sink.body);
    result.isSuccess = status >= 200 && status <= 299;
    if (!result.isSuccess) result.error = "HTTP error " + std::to_string(status);
    return result;
  }
}

// Failures known at once are posted as well, so the callback runs only when the queue is drained,
// which FrameDriver::Frame does before stepping the scene. The result lives in the queued
// function, so a callback that needs it later must copy it.
void Complete(Http::Callback onComplete, HttpResult result) {
  if (!onComplete) return;
  MainQueue::Post(
      [onComplete = std::move(onComplete), result = std::move(result)] { onComplete(result); });
}

}  // namespace

std::optional<std::string> Http::CheckUrl(std::string_view url) {
  CheckedUrl checked = Inspect(url);
  if (checked.refusal.empty()) return std::nullopt;
  return checked.refusal;
}

std::optional<std::string> Http::CheckRedirect(std::string_view from, std::string_view to) {
  // RedirectRefusal reads flags that Inspect sets only for an accepted URL, so both ends must pass
  // first.
  CheckedUrl source = Inspect(from);
  if (!source.refusal.empty()) return source.refusal;
  CheckedUrl target = Inspect(to);
  if (!target.refusal.empty()) return target.refusal;
  std::string refusal = RedirectRefusal(source, target);
  if (refusal.empty()) return std::nullopt;
  return refusal;
}

bool Http::IsLoopbackHost(std::string_view host) {
  if (Lowercase(host) == "localhost") return true;
  std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  // curl keeps the brackets of an IPv6 host, and inet_pton does not accept them.
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
    text = text.substr(1, text.size() - 2);
  in6_addr v6{};
  return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Suits a single component such as a query value: "/", "?" and "&" are encoded too, so a whole URL
// would lose its structure. It works on bytes, so a UTF-8 "é" (C3 A9) becomes "%C3%A9".
std::string Http::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void Http::Get(std::string url, Callback onComplete, HttpOptions options) {
  // Refused URLs never reach a worker, so nothing is looked up or connected.
  if (auto refusal = CheckUrl(url)) {
    Log::Warning("HTTP GET refused: " + *refusal);
    Complete(std::move(onComplete), Failure("refused: " + *refusal));
    return;
  }
  InitCurlOnce();
  // The worker owns copies of everything it uses, so nobody waits for it or outlives it.
  auto task = std::make_shared<std::tuple<std::string, Callback, HttpOptions>>(
      std::move(url), std::move(onComplete), std::move(options));
  // If the thread cannot start, `task` still holds the callback here, so the failure can be
  // delivered. Moving the callback into the lambda would lose it.
  try {
    std::thread([task] {
      auto& [taskUrl, callback, taskOptions] = *task;
      HttpResult result;
      // An exception leaving the thread's function would end the process, so it becomes a failed
      // result instead.
      try {
        result = Perform(taskUrl, taskOptions);
      } catch (const std::exception& e) {
        result = Failure(std::string("request failed: ") + e.what());
      }
      Complete(std::move(callback), std::move(result));
    }).detach();
  } catch (const std::system_error& e) {
    auto& [taskUrl, callback, taskOptions] = *task;
    Complete(std::move(callback), Failure(std::string("no worker thread: ") + e.what()));
  }
}

}  // namespace Engine
