// Fuzzes the development server with raw bytes on one connection: the server must close the
// connection within its deadlines whatever was sent, and go on answering a good request.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "apps/lettergrove-api/DevApiServer.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

struct Fixture {
  TestSupport::TempDir dir{"lg-devapi-fuzz"};
  std::unique_ptr<DevApi::Server> server;

  Fixture() {
    TestSupport::WriteFile(dir / "privacy.json", R"({"gdpr": true, "country": "DE"})");
    std::filesystem::create_directories(dir / "remote-settings");
    TestSupport::WriteFile(dir / "remote-settings/app.json", R"({"a": "1", "n": 5})");
    DevApi::ServerOptions options;
    options.port = 0;
    options.dataDir = dir.Path();
    options.logLine = [](const std::string&) {};
    options.limits.keepAliveTimeout = std::chrono::milliseconds(500);
    options.limits.headerTimeout = std::chrono::milliseconds(500);
    server = std::make_unique<DevApi::Server>(options);
    std::string error;
    if (!server->Start(error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
  }
};

Fixture& TheFixture() {
  static Fixture* fixture = new Fixture();  // kept for the whole run
  return *fixture;
}

// Sends `bytes`, closes the sending side and returns what comes back until the server closes
// the connection; aborts when it stays open past every deadline.
std::string Exchange(int port, std::string_view bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    std::abort();
  // The server may close before taking everything (a refused head): a short send is fine.
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  std::string answer;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char chunk[4096];
  for (;;) {
    if (std::chrono::steady_clock::now() > end) std::abort();  // never closed
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    answer.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& fixture = TheFixture();
  const int port = fixture.server->Port();
  Exchange(port, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string good = Exchange(
      port, "GET /api/privacy/user-status HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  if (good.rfind("HTTP/1.1 200", 0) != 0) std::abort();
  return 0;
}
