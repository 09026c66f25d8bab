// DevApiServer: the development stand-in of the maker's API server, on loopback, with fault
// switches.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace DevApi {

class GuardedServer;

// What a route does instead of its answer.
struct Fault {
  enum class Kind { None, Status, Stall, Garbage };
  Kind kind = Kind::None;
  int status = 0;        // Kind::Status
  int stallSeconds = 0;  // Kind::Stall: then the normal answer
};

// "500" (any status 100-599), "stall:N" (N seconds, 0-3600) or "garbage"; nothing when malformed.
std::optional<Fault> ParseFault(std::string_view text);
// The route names faults are set for.
inline constexpr const char* RemoteSettingsRoute = "remote-settings";
inline constexpr const char* PrivacyRoute = "privacy";
// Application ids the server accepts: 1 to 64 of A-Z a-z 0-9 . _ -
bool IsValidAppId(std::string_view id);

// How long and how often one connection may hold the server. A connection takes a worker only
// while its request is answered: between requests, and while its request head arrives, it waits
// in one poller thread, so idle and slow connections cost a descriptor, never a worker.
struct ConnectionLimits {
  // Requests on one kept-alive connection; the last answer closes it.
  std::size_t keepAliveMaxCount = 100;
  // Idle time allowed before a request (also before the first one).
  std::chrono::milliseconds keepAliveTimeout{5000};
  // From the first byte of a request to the end of its head: a trickle cannot extend it.
  std::chrono::milliseconds headerTimeout{3000};
  // The longest request head; a longer one is refused.
  std::size_t maxHeadBytes = 16 * 1024;
  // Threads that answer complete requests.
  std::size_t workers = 8;
};

struct ServerOptions {
  std::string bindAddress = "127.0.0.1";
  int port = 8765;  // 0: any free port
  std::string dataDir;
  // A folder served as static files beside the API (the web edition's page); empty: none.
  std::string staticDir;
  std::map<std::string, Fault> faults;  // by route name
  // One line per request; default: standard error.
  std::function<void(const std::string&)> logLine;
  ConnectionLimits limits;
};

// Answers
//   GET /api/remote-settings/id/{id}  from DATA/remote-settings/{id}.json, a JSON object of
//                                     key/value pairs, as {"settings":[{"k":..,"v":..},...]}
//                                     (non-text values as their JSON text; re-read when the file
//                                     changes)
//   GET /api/privacy/user-status      DATA/privacy.json as it is
// An id outside IsValidAppId is 400; a missing file 404; a damaged one 500. With a static folder,
// every other GET is a file under it ("/" its index.html), by the file name's content type.
class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and starts serving on a thread of its own; false (with `error`) when the bind fails or
  // the static folder is not a folder.
  bool Start(std::string& error);
  // Ends stalls at once and stops serving; also done by the destructor.
  void Stop();
  int Port() const { return _port; }
  // Requests answered per route name (any outcome).
  int RequestCount(const std::string& route) const;
  void SetFault(const std::string& route, Fault fault);

 private:
  struct CachedFile;
  void AddRoutes();
  bool MountStatic(std::string& error);
  Fault FaultOf(const std::string& route) const;
  // false when stopped during the stall.
  bool Stall(int seconds);
  std::optional<std::string> RemoteSettingsBody(const std::string& id, int& status,
                                                std::string& reason);

  ServerOptions _options;
  std::unique_ptr<GuardedServer> _server;
  std::thread _thread;
  int _port = 0;
  mutable std::mutex _mutex;
  std::condition_variable _stopped;
  bool _stopping = false;
  std::map<std::string, int> _counts;
  std::map<std::string, std::shared_ptr<CachedFile>> _cache;
};

}  // namespace DevApi
