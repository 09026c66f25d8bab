// The development API server: its routes, id check, reload on change, faults and request log.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/lettergrove-api/DevApiServer.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the real server on a loopback port and checks its answers, counters and log through an HTTP
// client. The fixture writes the data files, starts the server on them and collects log lines,
// which arrive on the server's threads and are therefore guarded by a mutex. Tests that need their
// own connection limits build a server through StartServer and talk to it over raw sockets, where
// pipelined, oversized or unfinished request heads can be sent. The static folder tests set up
// servers of their own.
class DevApiServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "remote-settings");
    TestSupport::WriteFile(dir / "remote-settings/app.json",
                           R"({"a": "1", "n": 5, "o": {"x": true}})");
    TestSupport::WriteFile(dir / "privacy.json",
                           R"({"gdpr": true, "country": "DE", "region": ""})");
    DevApi::ServerOptions options;
    // Port 0 lets the system choose a free port, so the client has to ask Port() after Start has
    // succeeded.
    options.port = 0;
    options.dataDir = dir.Path();
    options.logLine = [this](const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    };
    server = std::make_unique<DevApi::Server>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    client->set_read_timeout(5, 0);
  }

  // Returns a copy taken under the lock, so a caller can look at it while the server goes on
  // logging.
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }

  // Declared first and so destroyed last: the folder outlives the server that reads from it.
  TestSupport::TempDir dir{"lg-devapi"};
  // Before the server: its threads may log until it is gone.
  std::mutex mutex;
  std::vector<std::string> lines;
  std::unique_ptr<DevApi::Server> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(DevApiServerTest, AnswersSettingsAsAListAndReloadsAChangedFile) {
  auto res = client->Get("/api/remote-settings/id/app?lang=en&ct=3");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // Comparing parsed JSON ignores spacing. Values arrive as strings: the number 5 becomes "5" and
  // the nested object becomes its compact JSON text.
  EXPECT_EQ(nlohmann::json::parse(res->body),
            nlohmann::json::parse(R"({"settings": [{"k": "a", "v": "1"}, {"k": "n", "v": "5"},
                                                   {"k": "o", "v": "{\"x\":true}"}]})"));
  // The file is replaced while the server runs, and the next request follows at once, so that
  // request itself has to notice the change.
  TestSupport::WriteFile(dir / "remote-settings/app.json",
                         R"({"changed": "yes", "more": "bytes"})");
  res = client->Get("/api/remote-settings/id/app");
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("changed"), std::string::npos);

  res = client->Get("/api/privacy/user-status");
  ASSERT_TRUE(res);
  EXPECT_EQ(nlohmann::json::parse(res->body)["country"], "DE");
  EXPECT_EQ(server->RequestCount(DevApi::RemoteSettingsRoute), 2);
  EXPECT_EQ(server->RequestCount(DevApi::PrivacyRoute), 1);
  // The server logs a request after its answer is sent.
  for (int i = 0; i < 2500 && Lines().size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The loop above waits up to about five seconds (2500 rounds of 2 ms) for the third line. It
  // uses Lines(), which takes this same non-recursive mutex, so from here on the vector is read
  // directly.
  std::lock_guard lock(mutex);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("GET /api/remote-settings/id/app?"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" 200 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" ms"), std::string::npos) << lines[0];
}

TEST_F(DevApiServerTest, RefusesIdsOutsideTheAllowedSetAndAnswersMissingAndDamagedFiles) {
  TestSupport::WriteFile(dir / "remote-settings/bad.json", "{");
  // The first four ids fail the id check: an escaped slash, an escaped space, 65 characters and an
  // empty id. "none" and "a.b_c-D9" pass it and give 404 because no such file exists, while "bad"
  // finds a file that does not parse.
  struct Case {
    std::string path;
    int status;
  } cases[] = {{"/api/remote-settings/id/..%2Fprivacy", 400},
               {"/api/remote-settings/id/a%20b", 400},
               {"/api/remote-settings/id/" + std::string(65, 'a'), 400},
               {"/api/remote-settings/id/", 400},
               {"/api/remote-settings/id/none", 404},
               {"/api/remote-settings/id/bad", 500},
               {"/api/remote-settings/id/a.b_c-D9", 404}};
  for (const auto& c : cases) {
    auto res = client->Get(c.path.c_str());
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
  }
  // The other side of the length limit: 64 characters are accepted, where 65 gave a 400 above.
  EXPECT_TRUE(DevApi::IsValidAppId(std::string(64, 'z')));
}

TEST_F(DevApiServerTest, FaultsReplaceTheAnswerPerRoute) {
  // ParseFault returns an optional that is dereferenced at once, so use only fault texts here that
  // are known to parse.
  server->SetFault(DevApi::RemoteSettingsRoute, *DevApi::ParseFault("502"));
  auto res = client->Get("/api/remote-settings/id/app");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 502);
  res = client->Get("/api/privacy/user-status");  // the other route is untouched
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  server->SetFault(DevApi::PrivacyRoute, *DevApi::ParseFault("garbage"));
  res = client->Get("/api/privacy/user-status");
  ASSERT_TRUE(res);
  // accept reports invalid JSON as false instead of throwing as parse would.
  EXPECT_FALSE(nlohmann::json::accept(res->body));

  // Setting a fault replaces the earlier one on that route. A stall of zero seconds is valid and
  // leaves the normal answer in place.
  server->SetFault(DevApi::PrivacyRoute, *DevApi::ParseFault("stall:0"));
  res = client->Get("/api/privacy/user-status");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  // Covers missing, negative and non-numeric stall times and the numbers 99 and 600, which are no
  // accepted status. "garbage2" and "500 " show that the whole text has to match, not just its
  // beginning.
  for (const char* bad : {"", "stall:", "stall:-1", "stall:x", "99", "600", "garbage2", "500 "})
    EXPECT_FALSE(DevApi::ParseFault(bad)) << bad;
}

// ---- connections ----------------------------------------------------------------------------

// A client socket connected to the server's loopback port; closed with the object.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Socket addresses hold the port and the IP address in network byte order, hence htons and
    // htonl.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (_fd < 0 || ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error(std::string("connect: ") + std::strerror(errno));
  }
  ~RawConnection() {
    if (_fd >= 0) ::close(_fd);
  }
  // A copy would share the descriptor, and both destructors would close it.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  int fd() const { return _fd; }

  bool Send(std::string_view bytes) {
    // MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising
    // SIGPIPE, which would end the test process. A partial send also returns false.
    return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  // Everything the server sends until it closes the connection, or until `limit` passes.
  std::string ReadToEnd(std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::string out;
    const auto end = std::chrono::steady_clock::now() + limit;
    char chunk[4096];
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{_fd, POLLIN, 0};
      // Waiting in slices of 100 ms lets the loop look at the deadline again even when the server
      // stays silent.
      if (::poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
      // Zero is an orderly close and a negative result an error such as a reset; both count as the
      // end, and what was read so far is returned.
      if (n <= 0) return out;
      out.append(chunk, static_cast<std::size_t>(n));
    }
    // The marker lets callers tell a passed limit from a closed connection; the tests search for
    // it.
    out += "<still open>";
    return out;
  }

 private:
  int _fd = -1;
};

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Throws when the start fails, because the fatal gtest assertions work only in functions that
// return void. The log callback runs on the server's threads and must stay valid for as long as
// the server lives.
std::unique_ptr<DevApi::Server> StartServer(const TestSupport::TempDir& dir,
                                            DevApi::ConnectionLimits limits,
                                            std::function<void(const std::string&)> logLine) {
  TestSupport::WriteFile(dir / "privacy.json", R"({"gdpr": false, "country": "US", "region": ""})");
  DevApi::ServerOptions options;
  options.port = 0;
  options.dataDir = dir.Path();
  options.limits = limits;
  options.logLine = std::move(logLine);
  auto server = std::make_unique<DevApi::Server>(options);
  std::string error;
  if (!server->Start(error)) throw std::runtime_error(error);
  return server;
}

// A complete request with its closing blank line. HTTP/1.1 keeps connections open by default, so a
// close after it is the server's decision.
constexpr std::string_view kRequest = "GET /api/privacy/user-status HTTP/1.1\r\nHost: x\r\n\r\n";

// What one connection sends at once, and what comes back before the server closes it.
TEST(DevApiServerConnections, KeepAliveIsBoundedAndOversizedHeadsAreRefused) {
  // In the last case the head has 20000 filler bytes against a limit of 16384 and no closing blank
  // line, so the refusal must come from the length alone, before the head is complete.
  const struct {
    const char* name;
    std::size_t maxCount;
    std::string sent;
    int answers;          // "HTTP/1.1 200" answers
    std::string refusal;  // a status line the server ends with, or empty
    std::string logged;   // a log line naming the refusal, or empty
  } cases[] = {
      {"three pipelined requests, two allowed", 2,
       std::string(kRequest) + std::string(kRequest) + std::string(kRequest), 2, "", ""},
      {"one request, then the connection is closed", 1, std::string(kRequest), 1, "", ""},
      {"a head longer than the limit", 100,
       "GET /api/privacy/user-status HTTP/1.1\r\nX: " + std::string(20000, 'a'), 0, "HTTP/1.1 431",
       "refused a connection: a request head longer than 16384 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir("lg-devapi-conn");
    std::mutex mutex;
    std::vector<std::string> lines;
    DevApi::ConnectionLimits limits;
    limits.keepAliveMaxCount = c.maxCount;
    // The callback captures the mutex and the lines by reference; both are declared before the
    // server and so outlive it.
    auto server = StartServer(dir, limits, [&](const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    });
    RawConnection connection(server->Port());
    ASSERT_TRUE(connection.Send(c.sent));
    const std::string answer = connection.ReadToEnd();
    EXPECT_EQ(Count(answer, "HTTP/1.1 200"), c.answers) << answer;
    EXPECT_EQ(answer.find("<still open>"), std::string::npos) << "the server closes it";
    if (c.answers > 0) {
      // With two answers the header must still appear once: the last answer announces the close,
      // the earlier one does not.
      EXPECT_EQ(Count(answer, "Connection: close"), 1) << answer;
    }
    if (!c.refusal.empty()) {
      // rfind with position 0 matches only at the start, so the refusal must be the first thing
      // received.
      EXPECT_EQ(answer.rfind(c.refusal, 0), 0u) << answer;
    }
    // Stop comes before the lock is taken: a server thread that is still logging needs this mutex,
    // and holding it while stopping could block both sides.
    server->Stop();
    std::lock_guard lock(mutex);
    if (!c.logged.empty()) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end());
    }
  }
}

// Idle kept-alive connections and request heads sent a byte at a time hold a descriptor each,
// never a worker: a good request is answered at once while 500 idle and 400 trickling
// connections are held. The time bound is generous: a liveness check, not a measurement.
TEST(DevApiServerConnections, IdleAndTricklingConnectionsCannotStarveAGoodRequest) {
  constexpr int kIdle = 500;
  constexpr int kKeptAlive = 50;  // of the idle ones, those that had a request answered first
  constexpr int kTrickling = 400;
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  // Client and server ends live in this one process, so a connection costs two descriptors: 2 *
  // (500 + 400) + 256 = 2056.
  const rlim_t needed = 2 * (kIdle + kTrickling) + 256;
  if (files.rlim_cur < needed) {
    // A process may raise its soft limit up to the hard limit. If that is still below the need,
    // the test is skipped, since running out of descriptors would say nothing about the server.
    files.rlim_cur = std::min(files.rlim_max, needed);
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  if (files.rlim_cur < needed) GTEST_SKIP() << "only " << files.rlim_cur << " descriptors";

  TestSupport::TempDir dir("lg-devapi-starve");
  std::atomic<int> timeouts{0};
  DevApi::ConnectionLimits limits;
  // A short keep-alive time lets the idle connections end within the 20 seconds that ReadToEnd
  // waits by default.
  limits.keepAliveTimeout = std::chrono::seconds(2);
  auto server = StartServer(dir, limits, [&](const std::string& line) {
    if (line.starts_with("refused a connection: the request head took longer")) ++timeouts;
  });

  std::vector<std::unique_ptr<RawConnection>> idle, trickling;
  for (int i = 0; i < kIdle; ++i) {
    idle.push_back(std::make_unique<RawConnection>(server->Port()));
    if (i < kKeptAlive) {
      ASSERT_TRUE(idle.back()->Send(kRequest));
      char first[12];
      // Twelve bytes are exactly "HTTP/1.1 200". MSG_WAITALL holds the call until all have come,
      // which proves that the request was answered; the rest stays unread until the end of the
      // test.
      ASSERT_EQ(::recv(idle.back()->fd(), first, sizeof first, MSG_WAITALL), 12);
    }
  }
  // Lacks the closing blank line, so the head stays incomplete even after its last byte.
  const std::string slowHead = "GET /api/privacy/user-status HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < kTrickling; ++i) {
    trickling.push_back(std::make_unique<RawConnection>(server->Port()));
    ASSERT_TRUE(trickling.back()->Send(slowHead.substr(0, 1)));
  }
  std::atomic<bool> stop{false};
  // Byte 0 was sent above, so the loop starts at 1. The remaining 47 bytes at 200 ms a round take
  // over nine seconds. Send results are ignored because the server may close these connections
  // meanwhile.
  std::thread trickle([&] {
    for (std::size_t at = 1; !stop && at < slowHead.size(); ++at) {
      for (auto& c : trickling) c->Send(slowHead.substr(at, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });

  httplib::Client client("127.0.0.1", server->Port());
  // Longer than the five-second bound below, so a slow answer shows up as a measured time and not
  // as a missing result.
  client.set_connection_timeout(30, 0);
  client.set_read_timeout(30, 0);
  const auto start = std::chrono::steady_clock::now();
  auto res = client.Get("/api/privacy/user-status");
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  std::printf("good request answered in %.1f ms beside %d idle and %d trickling connections\n", ms,
              kIdle, kTrickling);
  EXPECT_LT(ms, 5000.0);

  // The trickles end at the head deadline with a 408, the idle ones at the keep-alive time.
  for (auto& c : trickling) EXPECT_EQ(c->ReadToEnd().rfind("HTTP/1.1 408", 0), 0u);
  // The thread uses the connections and the text by reference, so it is joined before they go out
  // of scope.
  stop = true;
  trickle.join();
  for (auto& c : idle) EXPECT_EQ(c->ReadToEnd().find("<still open>"), std::string::npos);
  // The callback counts just the lines about slow heads, so idle connections that time out do not
  // add to the 400.
  EXPECT_EQ(timeouts.load(), kTrickling);
}

// --static: the web edition's files beside the API, by their names' content types, nothing
// outside the folder, and a folder that is not one refused at start.
TEST(DevApiStaticFiles, ServesTheFolderBesideTheApi) {
  TestSupport::TempDir dir{"lg-devapi-static"};
  const std::string site = dir / "site";
  std::filesystem::create_directories(site + "/lex");
  TestSupport::WriteFile(site + "/index.html", "<!doctype html><title>t</title>");
  TestSupport::WriteFile(site + "/app.js", "export {};");
  // The length is given because the bytes begin with a zero; built from the bare literal, the
  // string would be empty.
  TestSupport::WriteFile(site + "/core.wasm", std::string("\0asm\1\0\0\0", 8));
  TestSupport::WriteFile(site + "/lex/en", "QX-bytes");
  TestSupport::WriteFile(site + "/lex/pl.letters", "26\t\xC4\x85\n");
  // Lies beside the served folder, as the target of the two paths below that climb out with "..".
  TestSupport::WriteFile(dir / "secret.json", "{}");
  TestSupport::WriteFile(dir / "privacy.json", R"({"gdpr": false})");
  DevApi::ServerOptions options;
  options.port = 0;
  options.dataDir = dir.Path();
  options.staticDir = site;
  options.logLine = [](const std::string&) {};
  DevApi::Server server(options);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  httplib::Client client("127.0.0.1", server.Port());
  client.set_read_timeout(5, 0);

  struct Case {
    const char* path;
    int status;
    const char* type;  // expected Content-Type; "" for none asked
    // A null body skips the comparison.
    const char* body;
  };
  const Case cases[] = {
      {"/", 200, "text/html; charset=utf-8", "<!doctype html><title>t</title>"},
      {"/index.html", 200, "text/html; charset=utf-8", "<!doctype html><title>t</title>"},
      {"/app.js", 200, "text/javascript; charset=utf-8", "export {};"},
      {"/core.wasm", 200, "application/wasm", nullptr},
      {"/lex/en", 200, "application/octet-stream", "QX-bytes"},
      {"/lex/pl.letters", 200, "text/plain; charset=utf-8", nullptr},
      {"/api/privacy/user-status", 200, "application/json", R"({"gdpr": false})"},
      {"/../secret.json", 404, "", nullptr},
      {"/lex/../../secret.json", 404, "", nullptr},
      {"/missing.js", 404, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto res = client.Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    // Tests the first character, so an empty type skips the header check.
    if (*c.type) {
      EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
    }
    if (c.body) {
      EXPECT_EQ(res->body, c.body);
    }
  }
  // The bytes contain zeros, which the table's C strings cannot hold, so the length is checked
  // separately.
  const auto wasm = client.Get("/core.wasm");
  ASSERT_TRUE(wasm);
  EXPECT_EQ(wasm->body.size(), 8u);
}

TEST(DevApiStaticFiles, RefusesAStaticPathThatIsNoFolder) {
  TestSupport::TempDir dir{"lg-devapi-static"};
  TestSupport::WriteFile(dir / "file", "x");
  // An ordinary file and a path that does not exist must both make Start fail with the same kind
  // of message.
  for (const std::string& path : {dir / "file", dir / "missing"}) {
    DevApi::ServerOptions options;
    options.port = 0;
    options.dataDir = dir.Path();
    options.staticDir = path;
    options.logLine = [](const std::string&) {};
    DevApi::Server server(options);
    std::string error;
    EXPECT_FALSE(server.Start(error)) << path;
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
  }
}

}  // namespace
