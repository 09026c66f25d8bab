// HTTP GET against loopback servers: answers, errors, limits, redirects, the URL rules, escaping.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/Http.h"
#include "platform/system/MainQueue.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::Http;
using Engine::HttpOptions;
using Engine::HttpResult;
using namespace std::chrono_literals;

// Lets slow handlers wait until the test is over, so no handler outlives its server.
class Gate {
 public:
  // The predicate ignores spurious wake-ups and lets an Open() that came before the wait count.
  // After the limit it returns anyway, so a gate that stays shut cannot hold a handler for good.
  void WaitOpen(std::chrono::seconds limit) {
    std::unique_lock lock(_mutex);
    _cv.wait_for(lock, limit, [&] { return _open; });
  }
  // The flag is set under the lock so a waiter cannot miss it, and the lock is released before the
  // wake-up so the woken threads can take it at once. The gate never closes again.
  void Open() {
    {
      std::lock_guard lock(_mutex);
      _open = true;
    }
    _cv.notify_all();
  }

 private:
  std::mutex _mutex;
  std::condition_variable _cv;
  bool _open = false;
};

// The handlers keep references to the gate, the counter and the port, so all three must live as
// long as the server handles requests. The port comes by reference because routes are added before
// it is known; /away reads it only when a request arrives.
void AddRoutes(httplib::Server& server, Gate& gate, std::atomic<int>& canaryHits, int& port) {
  server.Get("/good", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello lettergrove", "text/plain");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("server fault", "text/plain");
  });
  server.Get("/slow", [&gate](const httplib::Request&, httplib::Response& res) {
    gate.WaitOpen(20s);
    res.set_content("too late", "text/plain");
  });
  // Sends one byte at offset 0 and then holds at offset 1 until the gate opens. The answer has
  // visibly begun, so it is the stall that must end the transfer.
  server.Get("/trickle", [&gate](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&gate](size_t offset, httplib::DataSink& sink) {
      if (offset == 0) {
        sink.write("x", 1);
        return true;
      }
      gate.WaitOpen(20s);  // then nothing more: the client must give up first
      sink.done();
      return true;
    });
  });
  server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(Http::MaxBodyBytes, 'e'), "application/octet-stream");
  });
  // One byte over the limit, while /exact sends exactly the limit, so the pair pins the boundary.
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(Http::MaxBodyBytes + 1, 'b'), "application/octet-stream");
  });
  // The number is the count of redirects still to come: /redirect/3 leads to 2, 1 and 0, and 0
  // answers "arrived" after three redirects.
  server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    int left = std::stoi(req.matches[1]);
    if (left == 0)
      res.set_content("arrived", "text/plain");
    else
      res.set_redirect("/redirect/" + std::to_string(left - 1));
  });
  // The .invalid domain is reserved and never resolves through DNS, so the target can be reached
  // only through a pinned address.
  server.Get("/away", [&port](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("http://lettergrove.invalid:" + std::to_string(port) + "/canary");
  });
  server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("ftp://127.0.0.1/file");
  });
  // Counts the requests that get through, which separates a refusal before sending from an error
  // noticed after the answer.
  server.Get("/canary", [&canaryHits](const httplib::Request&, httplib::Response& res) {
    ++canaryHits;
    res.set_content("should never be reached", "text/plain");
  });
  // The parameter arrives here already decoded, so sending it back tests the whole round trip of
  // escaping.
  server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("q"), "text/plain");
  });
}

// A cpp-httplib server on an ephemeral loopback port, on its own thread.
template <class ServerType>
class Server {
 public:
  // Forwards its arguments to the server type, so the plain server takes none and the TLS server
  // takes its certificate and key paths.
  template <class... Args>
  explicit Server(Args&&... args) : _server(std::forward<Args>(args)...) {
    _server.set_tcp_nodelay(true);
    _server.set_read_timeout(5, 0);
    _server.set_write_timeout(5, 0);
    // An idle connection is dropped after one second, which keeps the shutdown in the destructor
    // short.
    _server.set_keep_alive_timeout(1);
    AddRoutes(_server, _gate, canaryHits, _port);
    // Binding happens before the thread starts, so the port is known when the constructor returns.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it (bounded: a hang guard).
    for (int i = 0; i < 10000 && !_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  // The order matters. The gate opens first so that waiting handlers return, then the accept loop
  // is stopped, and the join comes last. With the gate still shut, the join could wait for a
  // handler's full 20 seconds.
  ~Server() {
    _gate.Open();
    _server.stop();
    _thread.join();
  }
  int Port() const { return _port; }
  // The port is not positive when binding failed, and is_valid() also covers a TLS server that
  // could not load its certificate.
  bool Valid() const { return _server.is_valid() && _port > 0; }

  // Atomic because handlers raise it on server threads while the test thread reads it.
  std::atomic<int> canaryHits{0};

 private:
  ServerType _server;
  Gate _gate;
  int _port = 0;
  // Joined in the destructor before the members go away: destroying a joinable std::thread would
  // terminate the program, and the handlers still use the gate and the port.
  std::thread _thread;
};

// Where the callback ran, shared with the callback so a late call never touches a dead frame.
struct Outcome {
  std::optional<HttpResult> result;
  std::thread::id thread;
  bool insideDrain = false;
  int calls = 0;
};

bool g_draining = false;  // only the test thread drains

// Turns the callback into a return value by draining the main queue on this thread until a result
// arrives. On the way it checks the contract for every request: the callback does not run inside
// Get, runs on this thread during a drain, and runs once.
HttpResult Fetch(const std::string& url, const HttpOptions& options = {}) {
  auto outcome = std::make_shared<Outcome>();
  Http::Get(
      url,
      [outcome](const HttpResult& r) {
        outcome->result = r;
        outcome->thread = std::this_thread::get_id();
        outcome->insideDrain = g_draining;
        ++outcome->calls;
      },
      options);
  EXPECT_FALSE(outcome->result) << "completion ran inside Get";
  const auto giveUp = std::chrono::steady_clock::now() + 60s;  // a hang guard, not a speed check
  while (!outcome->result && std::chrono::steady_clock::now() < giveUp) {
    // Set only around the drain, so the callback can record whether it was called from there.
    g_draining = true;
    Engine::MainQueue::Drain();
    g_draining = false;
    if (!outcome->result) std::this_thread::sleep_for(1ms);
  }
  if (!outcome->result) {
    ADD_FAILURE() << "no completion for " << url;
    return {};
  }
  EXPECT_EQ(outcome->thread, std::this_thread::get_id());
  EXPECT_TRUE(outcome->insideDrain);
  // A second completion that was already queued would run now and raise the count to 2.
  Engine::MainQueue::Drain();
  EXPECT_EQ(outcome->calls, 1);
  return *outcome->result;
}

class HttpLoopback : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Valid()); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server.Port()) + path;
  }
  Server<httplib::Server> server;
  TestSupport::LogCapture log;
};

TEST_F(HttpLoopback, GoodAnswer) {
  HttpResult r = Fetch(Url("/good"));
  EXPECT_TRUE(r.isSuccess) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.text, "hello lettergrove");
  EXPECT_EQ(r.error, "");
  // localhost is loopback too.
  r = Fetch("http://localhost:" + std::to_string(server.Port()) + "/good");
  EXPECT_TRUE(r.isSuccess) << r.error;
}

TEST_F(HttpLoopback, HttpErrorStatusesFailAndKeepTheBody) {
  struct Case {
    const char* path;
    long status;
    const char* body;
  } cases[] = {{"/missing", 404, "not here"}, {"/broken", 500, "server fault"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // An error status is still a complete answer, so status and body are kept. Refusals, timeouts
    // and TLS failures in the other tests leave the status at 0.
    HttpResult r = Fetch(Url(c.path));
    EXPECT_FALSE(r.isSuccess);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.text, c.body);
    EXPECT_EQ(r.error, "HTTP error " + std::to_string(c.status));
  }
}

TEST_F(HttpLoopback, TimeoutWhenTheServerTakesTooLong) {
  HttpOptions options;
  // Far below the 20 seconds the handler may wait, so the client gives up first. No status line
  // has been received by then, hence the status 0 below.
  options.totalTimeout = 300ms;
  HttpResult r = Fetch(Url("/slow"), options);
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("Timeout"), std::string::npos) << r.error;
}

TEST_F(HttpLoopback, AbortsATransferThatStalls) {
  HttpOptions options;
  options.lowSpeedTime = 1s;  // the total timeout stays far away
  HttpResult r = Fetch(Url("/trickle"), options);
  EXPECT_FALSE(r.isSuccess);
  // The wording tells which limit ended the transfer: a total timeout reports "Timeout", as in the
  // test above.
  EXPECT_NE(r.error.find("too slow"), std::string::npos) << r.error;
}

TEST_F(HttpLoopback, AnswerSizeLimit) {
  HttpResult exact = Fetch(Url("/exact"));
  EXPECT_TRUE(exact.isSuccess) << exact.error;
  EXPECT_EQ(exact.text.size(), Http::MaxBodyBytes);

  HttpResult big = Fetch(Url("/big"));
  EXPECT_FALSE(big.isSuccess);
  // An oversized body is dropped whole, not cut off at the limit.
  EXPECT_EQ(big.text, "");
  EXPECT_NE(big.error.find("larger than 262144 bytes"), std::string::npos) << big.error;
}

TEST_F(HttpLoopback, RedirectsAreFollowedAtMostThreeTimes) {
  HttpResult three = Fetch(Url("/redirect/3"));
  EXPECT_TRUE(three.isSuccess) << three.error;
  EXPECT_EQ(three.text, "arrived");

  // After three redirects the client stands at /redirect/1, which asks for a fourth.
  HttpResult four = Fetch(Url("/redirect/4"));
  EXPECT_FALSE(four.isSuccess);
  EXPECT_NE(four.error.find("more than 3 redirects"), std::string::npos) << four.error;
}

TEST_F(HttpLoopback, RedirectsObeyTheSameRules) {
  HttpOptions pinned;  // were the rule skipped, the canary would be reached through this pin
  // The form is host:port:address, so the pin applies only to this name at the server's own port.
  pinned.pinnedHosts = {"lettergrove.invalid:" + std::to_string(server.Port()) + ":127.0.0.1"};
  HttpResult away = Fetch(Url("/away"), pinned);
  EXPECT_FALSE(away.isSuccess);
  EXPECT_NE(away.error.find("redirect refused: plain http"), std::string::npos) << away.error;

  HttpResult ftp = Fetch(Url("/to-ftp"));
  EXPECT_FALSE(ftp.isSuccess);
  EXPECT_NE(ftp.error.find("redirect refused"), std::string::npos) << ftp.error;
  // Checked after both redirects, so neither of them led to a request for the canary.
  EXPECT_EQ(server.canaryHits.load(), 0);
}

TEST_F(HttpLoopback, PlainHttpToAnOtherHostIsRefusedBeforeConnecting) {
  HttpOptions pinned;
  pinned.pinnedHosts = {"lettergrove.invalid:" + std::to_string(server.Port()) + ":127.0.0.1"};
  HttpResult r =
      Fetch("http://lettergrove.invalid:" + std::to_string(server.Port()) + "/canary", pinned);
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.error, "refused: plain http is allowed only to a loopback host");
  EXPECT_EQ(server.canaryHits.load(), 0);
  // A refusal is also logged, once per request, and not only returned to the caller.
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "HTTP GET refused"), 1);
}

TEST_F(HttpLoopback, EscapedQueryValuesArriveIntact) {
  // Sent raw, "&" would end the value, "#" would cut the URL and "+" could be read as a space. The
  // bytes C3 A9 are one UTF-8 letter, and the empty value checks a query that ends in "q=".
  const std::string values[] = {"a b&c=d/e?f#g", "0.1.0", "caf\xC3\xA9 +%", "", "~-._"};
  for (const auto& value : values) {
    SCOPED_TRACE(value);
    HttpResult r = Fetch(Url("/echo?q=" + Http::EscapeURL(value)));
    EXPECT_TRUE(r.isSuccess) << r.error;
    EXPECT_EQ(r.text, value);
  }
}

// A self-signed certificate for "localhost", made at test time in a temporary folder.
struct SelfSignedCertificate {
  std::filesystem::path folder, cert, key;
  SelfSignedCertificate() {
    // mkdtemp replaces the six X characters in place, so it needs this writable string and not a
    // literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "lg-net-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    cert = folder / "cert.pem";
    key = folder / "key.pem";
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Valid from an hour ago to an hour from now, so small clock differences do not matter and the
    // dates cannot be the reason for the rejection.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, pkey);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed. The name is
    // copied, so its entry has to be added before this call.
    X509_set_issuer_name(x509, name);
    // The signature covers the fields set above, so signing comes last.
    X509_sign(x509, pkey, EVP_sha256());
    FILE* f = std::fopen(key.c_str(), "wb");
    // No cipher is given, so the key is written unencrypted and the server can load it without a
    // password.
    PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    f = std::fopen(cert.c_str(), "wb");
    PEM_write_X509(f, x509);
    std::fclose(f);
    // The certificate holds its own reference to the key, so both are freed here.
    X509_free(x509);
    EVP_PKEY_free(pkey);
  }
  ~SelfSignedCertificate() {
    // With an error code remove_all reports failures without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

TEST(HttpTls, AnUntrustedCertificateFailsBeforeAnyRequestIsServed) {
  TestSupport::LogCapture log;
  SelfSignedCertificate certificate;
  Server<httplib::SSLServer> tls(certificate.cert.c_str(), certificate.key.c_str());
  ASSERT_TRUE(tls.Valid());
  // The URL uses the name in the certificate, so the missing trust is what remains to be rejected.
  HttpResult r = Fetch("https://localhost:" + std::to_string(tls.Port()) + "/canary");
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
  EXPECT_EQ(tls.canaryHits.load(), 0);
}

TEST(HttpUrlRules, CheckTable) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://api.example.com/api/remote-settings/id/abc?lang=en", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://93.184.216.34/", true},
      {"http://127.0.0.1:8080/x", true},
      {"http://127.255.0.9/", true},
      {"http://localhost/", true},
      {"http://LocalHost:1/", true},
      {"http://[::1]:80/", true},
      {"HTTP://127.0.0.1/", true},
      {"http://example.com/", false},
      {"http://lettergrove.invalid/", false},
      {"http://128.0.0.1/", false},
      {"http://126.255.255.255/", false},
      {"http://0.0.0.0/", false},
      {"http://[::2]/", false},
      {"http://[::ffff:127.0.0.1]/", false},
      {"http://localhost./", false},
      {"http://localhost.example.com/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://127.0.0.1@example.com/", false},
      {"http://example.com#@127.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"gopher://localhost/", false},
      {"localhost/x", false},
      {"", false},
      {"https://exa mple.com/", false},
      {"https://example.com/\n", false},
      {"https://ex\xC3\xA4mple.com/", false},
      {"https://", false},
  };
  for (const auto& c : cases) {
    // PrintToString escapes the line break and the non-ASCII bytes, so the trace stays readable.
    SCOPED_TRACE(testing::PrintToString(std::string(c.url)));
    auto refusal = Http::CheckUrl(c.url);
    EXPECT_EQ(!refusal.has_value(), c.allowed) << refusal.value_or("allowed");
  }
  // CheckUrl returns the reason for a refusal, so true means refused here. The prefix pushes the
  // URL past the maximum length.
  EXPECT_TRUE(Http::CheckUrl("https://example.com/" + std::string(Http::MaxUrlLength, 'a')));
}

TEST(HttpUrlRules, RedirectTable) {
  // Two rules come on top of the check of a single URL. A redirect may not step down from https to
  // http, even between loopback hosts, and a public host may not send the client to a loopback
  // host, even over https. The way from loopback out to public https is open.
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"https://api.example.com/a", "https://cdn.example.com/b", true},
      {"http://127.0.0.1:8080/a", "http://localhost:8080/b", true},
      {"http://127.0.0.1/a", "https://api.example.com/b", true},
      {"https://localhost/a", "https://127.0.0.1/b", true},
      {"https://api.example.com/a", "https://127.0.0.1/admin", false},
      {"https://api.example.com/a", "https://localhost:9000/", false},
      {"https://api.example.com/a", "https://[::1]/", false},
      {"https://api.example.com/a", "http://127.0.0.1/", false},
      {"https://127.0.0.1/a", "http://127.0.0.1/b", false},
      {"https://localhost/a", "http://localhost/b", false},
      {"https://api.example.com/a", "http://example.com/", false},
      {"https://api.example.com/a", "ftp://example.com/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    auto refusal = Http::CheckRedirect(c.from, c.to);
    EXPECT_EQ(!refusal.has_value(), c.allowed) << refusal.value_or("allowed");
  }
}

TEST(HttpUrlRules, LoopbackHosts) {
  for (const char* host :
       {"localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "::1", "[::1]", "0:0:0:0:0:0:0:1"})
    EXPECT_TRUE(Http::IsLoopbackHost(host)) << host;
  for (const char* host : {"", "localhost.", "example.com", "128.0.0.1", "127.0.0", "127.0.0.1 ",
                           "::", "[::2]", "::ffff:127.0.0.1", "1.127.0.0"})
    EXPECT_FALSE(Http::IsLoopbackHost(host)) << host;
}

TEST(HttpEscape, Table) {
  // Letters, digits and "-._~" stay as they are; other bytes become "%" and two upper-case hex
  // digits, so the two bytes C3 A9 give "%C3%A9". The last input states its length of 3, because a
  // string built from the literal alone would end at the leading zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"0.1.0", "0.1.0"},
      {" ", "%20"},
      {"a&b=c", "a%26b%3Dc"},
      {"/?#[]@!$'()*+,;", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2B%2C%3B"},
      {"%", "%25"},
      {"\xC3\xA9", "%C3%A9"},
      {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(Http::EscapeURL(input), expected);
}

}  // namespace
