// GuardedServer: an HTTP server whose idle and slow connections cannot starve its workers.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "apps/lettergrove-api/DevApiServer.h"

namespace DevApi {

// cpp-httplib's server with its connection handling replaced. Every accepted connection goes to
// a waiting room: one thread polls all of them, gathers each request head until its blank line
// within `headerTimeout` from its first byte (a byte now and then does not move that deadline),
// and closes a connection idle for `keepAliveTimeout`. Only a complete head is handed to one of
// `workers` threads, which answers it through httplib's own request processing and then returns
// the connection to the waiting room (up to `keepAliveMaxCount` requests). The routes, handlers
// and settings are httplib's.
class GuardedServer final : public httplib::Server {
 public:
  // `logLine` gets one line per connection refused (a late or oversized request head).
  GuardedServer(ConnectionLimits limits, std::function<void(const std::string&)> logLine);
  ~GuardedServer() override;

  // Closes every waiting connection and ends the waiting room and the workers; call after
  // stop() has ended the accept loop. Safe to call twice.
  void StopConnections();

 private:
  struct Connection;

  // Called by httplib's accept loop for every new connection; hands it to the waiting room.
  bool process_and_close_socket(socket_t sock) override;
  void Wait(std::unique_ptr<Connection> connection);
  void WaitingRoom();
  // Reads what `c` has to give without blocking; false when it is to be closed.
  bool Receive(Connection& c, std::chrono::steady_clock::time_point now);
  void Refuse(Connection& c, const char* status, const std::string& why);
  void Answer(std::unique_ptr<Connection> connection);
  void Wake();

  const ConnectionLimits _limits;
  const std::function<void(const std::string&)> _logLine;
  std::mutex _mutex;
  std::vector<std::unique_ptr<Connection>> _arrivals;  // under _mutex
  bool _stopping = false;                              // under _mutex
  int _wakeRead = -1;
  int _wakeWrite = -1;
  std::unique_ptr<httplib::ThreadPool> _workers;
  std::thread _waitingRoom;
};

}  // namespace DevApi
