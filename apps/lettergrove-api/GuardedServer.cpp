// GuardedServer: the waiting room of connections, its deadlines, and the stream the workers read.
#include "apps/lettergrove-api/GuardedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace DevApi {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from now to `deadline`, at least 0, for poll.
int MillisecondsUntil(Clock::time_point deadline, Clock::time_point now) {
  // A deadline already reached gives 0, so poll looks once and returns; a negative timeout would
  // make it wait without end.
  if (deadline <= now) return 0;
  // Rounded up: 0.4 ms left becomes 1 ms. Rounded down it would be 0, and the caller would spin
  // until the deadline had truly passed.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  // The cap keeps the value within int. In the waiting room a wait cut short only costs one more
  // pass of the loop.
  return static_cast<int>(std::min<long long>(ms, 60'000));
}

// Waits until `fd` is ready for `events` or `deadline` passes; true when ready.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MillisecondsUntil(deadline, Clock::now()));
    // An error or hang-up on the descriptor also counts as ready; the recv or send that follows
    // reports it.
    if (n > 0) return true;
    if (n == 0) return false;
    // The deadline is absolute, so a wait interrupted by a signal resumes with only the time that
    // is left.
    if (errno != EINTR) return false;
  }
}

// For an address family other than IPv4 and IPv6, `ip` becomes empty and `port` keeps its value.
void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// True once the blank line that ends a head has arrived. Bytes after it, such as a body or a next
// request, may already be there too.
bool HeadComplete(const std::string& bytes) {
  return bytes.find("\r\n\r\n") != std::string::npos;
}

}  // namespace

// One client socket and its state. Exactly one holder has it at a time: the arrivals list, the
// poller's own list or a worker's task. Destroying it closes the socket, so dropping the pointer
// is how a connection is ended.
struct GuardedServer::Connection {
  int fd = -1;
  std::string bytes;  // received and not yet taken by a request
  // Tells what `deadline` means: the end of the head's time when true, the end of the idle time
  // when false.
  bool inHead = false;
  Clock::time_point deadline;
  std::size_t served = 0;

  ~Connection() {
    // The descriptor is -1 here after a worker has passed it on to the next Connection, which then
    // closes it instead.
    if (fd >= 0) {
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
    }
  }
};

namespace {

// What httplib's request processing reads and writes: the bytes the waiting room gathered
// first, then the socket, never past the request's read deadline.
class ConnectionStream final : public httplib::Stream {
 public:
  // Reads from the socket wait at most `readTimeout` each and end at `readDeadline`, so a body
  // sent a byte at a time cannot hold a worker either.
  ConnectionStream(int fd, std::string& bytes, Clock::duration readTimeout,
                   Clock::time_point readDeadline, Clock::duration writeTimeout)
      : _fd(fd),
        _bytes(bytes),
        _readTimeout(readTimeout),
        _readDeadline(readDeadline),
        _writeTimeout(writeTimeout) {}

  bool is_readable() const override {
    return _taken < _bytes.size() || WaitFor(_fd, POLLIN, ReadUntil());
  }
  bool is_writable() const override { return WaitFor(_fd, POLLOUT, Clock::now() + _writeTimeout); }
  ssize_t read(char* ptr, size_t size) override {
    // Gathered bytes go out first and without a wait; one call never mixes them with bytes from
    // the socket, so it may return fewer than asked.
    if (_taken < _bytes.size()) {
      const std::size_t n = std::min(size, _bytes.size() - _taken);
      std::memcpy(ptr, _bytes.data() + _taken, n);
      _taken += n;
      return static_cast<ssize_t>(n);
    }
    if (!WaitFor(_fd, POLLIN, ReadUntil())) return -1;
    for (;;) {
      const ssize_t n = ::recv(_fd, ptr, size, MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }
  // May send only part of `size`; the count returned tells the caller where to go on. Each call
  // gets the full write timeout anew.
  ssize_t write(const char* ptr, size_t size) override {
    if (!WaitFor(_fd, POLLOUT, Clock::now() + _writeTimeout)) return -1;
    for (;;) {
      const ssize_t n = ::send(_fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      AddressOf(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      AddressOf(address, ip, port);
  }
  socket_t socket() const override { return _fd; }

  // The bytes received beyond what the request took (a pipelined next request).
  std::string Rest() const { return _bytes.substr(std::min(_taken, _bytes.size())); }

 private:
  // With a 5 s read timeout and a read deadline 3 s after the start, a read begun at 2 s waits at
  // most 1 s.
  Clock::time_point ReadUntil() const {
    return std::min(Clock::now() + _readTimeout, _readDeadline);
  }

  int _fd;
  // Refers to the Connection's own buffer, which must outlive the stream. Taking bytes moves
  // `_taken` and leaves the buffer unchanged, so Rest() can still cut out what follows the
  // request.
  std::string& _bytes;
  std::size_t _taken = 0;
  Clock::duration _readTimeout;
  Clock::time_point _readDeadline;
  Clock::duration _writeTimeout;
};

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits,
                             std::function<void(const std::string&)> logLine)
    : _limits(limits), _logLine(std::move(logLine)) {
  set_keep_alive_max_count(std::max<std::size_t>(1, _limits.keepAliveMaxCount));
  // httplib takes whole seconds, so 1500 ms is set as 2 s. The waiting room itself times idle
  // connections by the exact milliseconds.
  set_keep_alive_timeout(std::max<time_t>(
      1, static_cast<time_t>(
             std::chrono::ceil<std::chrono::seconds>(_limits.keepAliveTimeout).count())));
  // The accept loop's tasks only hand connections over.
  new_task_queue = [] { return new httplib::ThreadPool(1); };
  int wake[2];
  // Non-blocking at both ends: the poller drains the pipe until it is empty without getting stuck,
  // and Wake() never blocks on a full one.
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
  _wakeRead = wake[0];
  _wakeWrite = wake[1];
  _workers = std::make_unique<httplib::ThreadPool>(std::max<std::size_t>(1, _limits.workers));
  // Started last, as the thread uses the pipe and the workers at once.
  _waitingRoom = std::thread([this] { WaitingRoom(); });
}

// The accept loop ends first so that no new connection comes in. The pipe closes last, because a
// worker may still be inside Wake() until the pool has shut down.
GuardedServer::~GuardedServer() {
  stop();
  StopConnections();
  ::close(_wakeRead);
  ::close(_wakeWrite);
}

void GuardedServer::StopConnections() {
  {
    std::lock_guard lock(_mutex);
    if (_stopping) return;
    _stopping = true;
  }
  Wake();
  // The room is joined before the pool shuts down, since it is the one that enqueues tasks there.
  if (_waitingRoom.joinable()) _waitingRoom.join();
  // Requests being answered finish; their connections then close, as the room is gone.
  _workers->shutdown();
  // Closes connections that arrived before the stop but were never picked up by the room.
  std::lock_guard lock(_mutex);
  _arrivals.clear();
}

void GuardedServer::Wake() {
  const char byte = 1;
  // A full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t n = ::write(_wakeWrite, &byte, 1);
}

// Despite its name it leaves the socket open: the Connection owns it from here on, and the accept
// loop is free at once.
bool GuardedServer::process_and_close_socket(socket_t sock) {
  auto connection = std::make_unique<Connection>();
  connection->fd = sock;
  connection->deadline = Clock::now() + _limits.keepAliveTimeout;
  Wait(std::move(connection));
  return true;
}

void GuardedServer::Wait(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(_mutex);
    if (_stopping) return;  // closed by its destructor
    _arrivals.push_back(std::move(connection));
  }
  Wake();
}

// Runs on the poller thread, so the answer is tried once without blocking; a client that does not
// take it loses it. The caller closes the connection.
void GuardedServer::Refuse(Connection& c, const char* status, const std::string& why) {
  const std::string answer =
      std::string("HTTP/1.1 ") + status + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  [[maybe_unused]] const ssize_t n =
      ::send(c.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  _logLine(std::string("refused a connection: ") + why);
}

bool GuardedServer::Receive(Connection& c, Clock::time_point now) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    // Nothing more to read for now keeps the connection; any other error closes it.
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (n == 0) return false;  // the client closed it
    // Only the first byte sets the head's deadline. With the defaults, a byte 4.9 s into the idle
    // time moves the end to 7.9 s, and a byte at 7 s leaves it there.
    if (!c.inHead) {
      c.inHead = true;
      c.deadline = now + _limits.headerTimeout;
    }
    c.bytes.append(chunk, static_cast<std::size_t>(n));
    if (HeadComplete(c.bytes)) return true;
    if (c.bytes.size() > _limits.maxHeadBytes) {
      Refuse(c, "431 Request Header Fields Too Large",
             "a request head longer than " + std::to_string(_limits.maxHeadBytes) + " bytes");
      return false;
    }
  }
}

// `waiting` belongs to this thread alone and needs no lock; other threads reach it only through
// `_arrivals` and Wake().
void GuardedServer::WaitingRoom() {
  std::vector<std::unique_ptr<Connection>> waiting;
  std::vector<pollfd> polled;
  for (;;) {
    {
      std::lock_guard lock(_mutex);
      if (_stopping) break;
      for (auto& c : _arrivals) waiting.push_back(std::move(c));
      _arrivals.clear();
    }
    Clock::time_point now = Clock::now();
    // A connection back from a worker may already hold the next request's head.
    for (auto& c : waiting)
      if (c->inHead && HeadComplete(c->bytes)) Answer(std::move(c));
    std::erase(waiting, nullptr);

    // The wake pipe takes slot 0, so connection i is found at slot i + 1 below.
    polled.assign(1, pollfd{_wakeRead, POLLIN, 0});
    Clock::time_point next = Clock::time_point::max();
    for (const auto& c : waiting) {
      polled.push_back(pollfd{c->fd, POLLIN, 0});
      next = std::min(next, c->deadline);
    }
    // With no connection waiting there is no deadline, and poll sleeps until Wake().
    const int timeout = next == Clock::time_point::max() ? -1 : MillisecondsUntil(next, now);
    if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) {
      _logLine(std::string("connection poll failed: ") + std::strerror(errno));
      break;
    }
    char drain[64];
    while (::read(_wakeRead, drain, sizeof drain) > 0) {
    }

    now = Clock::now();
    // Closed or handed-over entries become null and stay in place until the loop ends; erasing
    // them here would shift the indexes away from `polled`.
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      Connection& c = *waiting[i];
      if (polled[i + 1].revents != 0) {
        if (!Receive(c, now)) {
          waiting[i].reset();
          continue;
        }
        if (HeadComplete(c.bytes)) {
          Answer(std::move(waiting[i]));
          continue;
        }
      }
      // Checked even when bytes have just come in, so a trickle that never completes the head
      // still ends here.
      if (now >= c.deadline) {
        if (c.inHead) {
          Refuse(c, "408 Request Timeout",
                 "the request head took longer than " +
                     std::to_string(_limits.headerTimeout.count()) + " ms");
        }
        waiting[i].reset();  // idle past the keep-alive time: closed without a word
      }
    }
    std::erase(waiting, nullptr);
  }
  // Stopping: every waiting connection closes with `waiting`.
}

void GuardedServer::Answer(std::unique_ptr<Connection> connection) {
  // A shared pointer, as the pool keeps copyable tasks.
  auto shared = std::shared_ptr<Connection>(connection.release());
  _workers->enqueue([this, shared]() mutable {
    Connection& c = *shared;
    ConnectionStream stream(
        c.fd, c.bytes,
        std::chrono::seconds(read_timeout_sec_) + std::chrono::microseconds(read_timeout_usec_),
        Clock::now() + _limits.headerTimeout,
        std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_));
    // Counts this request before comparing: with a limit of 100, the 100th answer is the last.
    const bool last = ++c.served >= keep_alive_max_count_;
    bool closed = false;
    const bool ok = process_request(stream, last, closed, nullptr);
    if (!ok || closed || last) return;  // the connection closes with the last owner
    auto next = std::make_unique<Connection>();
    // Leaves -1 in the old Connection, whose destructor would otherwise close the socket still in
    // use.
    std::swap(next->fd, c.fd);
    next->bytes = stream.Rest();
    next->served = c.served;
    // Leftover bytes are the start of the next request, so its head time runs from now. If that
    // head is already whole, the room answers it before polling.
    next->inHead = !next->bytes.empty();
    next->deadline =
        Clock::now() + (next->inHead ? _limits.headerTimeout : _limits.keepAliveTimeout);
    Wait(std::move(next));
  });
}

}  // namespace DevApi
