// The development API server: routes, the per-route faults, request logging and the file cache.
#include "apps/lettergrove-api/DevApiServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "apps/lettergrove-api/GuardedServer.h"
#include "platform/json/BoundedJson.h"

namespace DevApi {

namespace {

using SteadyClock = std::chrono::steady_clock;
// Serves settings and privacy data from a data folder over HTTP, with static files as an option,
// and can make a route fail on purpose. Start mounts the files, binds the port and runs the accept
// loop on its own thread. Each API request passes through `serve`, which counts it and applies the
// route's fault before the real answer is built. Handlers can run in parallel, so faults, counts,
// cached answers and the stop flag are used under _mutex.
thread_local SteadyClock::time_point requestStart;

// A body that starts as an answer and breaks off in the middle of a member.
constexpr const char* GarbageBody = "{\"settings\": [{\"k\": \"broken\", \"v\": \"";

// Accepts regular files up to the JSON size limit and leaves `out` untouched when it returns
// false. The size is checked before anything is read into memory.
bool ReadSmallFile(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  if (std::filesystem::file_size(path, ec) > Engine::Json::MaxBytes || ec) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

// Holds the finished answer, not the file's text; it counts as current while the file's time and
// size both match.
struct Server::CachedFile {
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  std::string body;
};

// Accepts "garbage", "stall:" with 0 to 3600 seconds, or a status from 100 to 599. So "503" and
// "stall:30" work, while "600", "stall:" and an empty text give nothing.
std::optional<Fault> ParseFault(std::string_view text) {
  Fault fault;
  auto number = [](std::string_view digits, int low, int high) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing stops at the first non-digit, so the end is compared too: "50x" reads as 50 but is
    // refused.
    if (error != std::errc() || end != digits.data() + digits.size() || value < low || value > high)
      return std::nullopt;
    return value;
  };
  if (text == "garbage") {
    fault.kind = Fault::Kind::Garbage;
  } else if (text.starts_with("stall:")) {
    const auto seconds = number(text.substr(6), 0, 3600);
    if (!seconds) return std::nullopt;
    fault.kind = Fault::Kind::Stall;
    fault.stallSeconds = *seconds;
  } else {
    const auto status = number(text, 100, 599);
    if (!status) return std::nullopt;
    fault.kind = Fault::Kind::Status;
    fault.status = *status;
  }
  return fault;
}

// The id becomes a file name, so this check must come before RemoteSettingsBody. Without slashes
// it cannot name another folder, and even ".." only turns into the file name "...json".
bool IsValidAppId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

Server::Server(ServerOptions options) : _options(std::move(options)) {
  // The default must be in place before the next statement hands the log function to the server.
  if (!_options.logLine)
    _options.logLine = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  _server = std::make_unique<GuardedServer>(_options.limits, _options.logLine);
  AddRoutes();
}

Server::~Server() {
  // The thread must be joined before its member is destroyed, since destroying a joinable
  // std::thread ends the process.
  Stop();
}

Fault Server::FaultOf(const std::string& route) const {
  std::lock_guard lock(_mutex);
  const auto it = _options.faults.find(route);
  return it == _options.faults.end() ? Fault{} : it->second;
}

// Applies to requests that look up their fault afterwards; one that is already stalling keeps the
// copy it took.
void Server::SetFault(const std::string& route, Fault fault) {
  std::lock_guard lock(_mutex);
  _options.faults[route] = fault;
}

int Server::RequestCount(const std::string& route) const {
  std::lock_guard lock(_mutex);
  const auto it = _counts.find(route);
  return it == _counts.end() ? 0 : it->second;
}

// Returns true when the whole time passed and false when Stop cut it short. The wait releases the
// mutex, so other requests go on meanwhile.
bool Server::Stall(int seconds) {
  std::unique_lock lock(_mutex);
  return !_stopped.wait_for(lock, std::chrono::seconds(seconds), [&] { return _stopping; });
}

// Fills `status` and `reason` only on failure, so the caller starts with 200.
std::optional<std::string> Server::RemoteSettingsBody(const std::string& id, int& status,
                                                      std::string& reason) {
  const std::filesystem::path path =
      std::filesystem::path(_options.dataDir) / "remote-settings" / (id + ".json");
  std::error_code ec;
  const auto modified = std::filesystem::last_write_time(path, ec);
  if (ec) {
    status = 404;
    reason = "no settings for this id";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  {
    // The lock covers the look-up alone, so reading and converting a file does not hold up other
    // requests. Two requests may convert the same file at once; the later one then replaces the
    // entry.
    std::lock_guard lock(_mutex);
    const auto it = _cache.find(id);
    if (it != _cache.end() && it->second->modified == modified && it->second->size == size)
      return it->second->body;
  }
  std::string text;
  if (!ReadSmallFile(path, text)) {
    status = 500;
    reason = "settings file unreadable";
    return std::nullopt;
  }
  nlohmann::ordered_json answer;
  try {
    const nlohmann::json root = Engine::Json::Parse(text);
    Engine::Json::RequireObject(root, path.filename().string());
    answer["settings"] = nlohmann::ordered_json::array();
    // String values go out as they are and others as their JSON text: {"a": 5, "b": "x"} becomes
    // the pairs a/"5" and b/"x". The keys come out sorted, as the parsed object keeps them in that
    // order.
    for (const auto& [key, value] : root.items())
      answer["settings"].push_back(
          {{"k", key}, {"v", value.is_string() ? value.get<std::string>() : value.dump()}});
  } catch (const std::exception& error) {
    status = 500;
    reason = std::string("settings file damaged: ") + error.what();
    return std::nullopt;
  }
  auto entry = std::make_shared<CachedFile>();
  // This time was taken before the read. If the file changed in between, the entry carries the old
  // time, so the next request finds a mismatch and reads again.
  entry->modified = modified;
  entry->size = size;
  entry->body = answer.dump();
  std::lock_guard lock(_mutex);
  _cache[id] = entry;
  return entry->body;
}

void Server::AddRoutes() {
  // Counts before the fault is applied, so faulted requests count as well. The handlers copy this
  // lambda because it is local to AddRoutes and they outlive the call.
  auto serve = [this](const std::string& route, httplib::Response& res,
                      const std::function<void(httplib::Response&)>& answer) {
    {
      std::lock_guard lock(_mutex);
      ++_counts[route];
    }
    const Fault fault = FaultOf(route);
    switch (fault.kind) {
      case Fault::Kind::Status:
        res.status = fault.status;
        res.set_content("{\"error\":\"fault\"}", "application/json");
        return;
      case Fault::Kind::Garbage:
        res.set_content(GarbageBody, "application/json");
        return;
      case Fault::Kind::Stall:
        // A stall that runs its full time goes on to the normal answer; one ended by Stop answers
        // 503 instead.
        if (!Stall(fault.stallSeconds)) {
          res.status = 503;
          return;
        }
        break;
      case Fault::Kind::None:
        break;
    }
    answer(res);
  };

  _server->Get(R"(/api/remote-settings/id/(.*))",
               [this, serve](const httplib::Request& req, httplib::Response& res) {
                 serve(RemoteSettingsRoute, res, [&](httplib::Response& out) {
                   const std::string id = req.matches[1];
                   if (!IsValidAppId(id)) {
                     out.status = 400;
                     out.set_content("{\"error\":\"invalid id\"}", "application/json");
                     return;
                   }
                   int status = 200;
                   std::string reason;
                   if (const auto body = RemoteSettingsBody(id, status, reason)) {
                     out.set_content(*body, "application/json");
                   } else {
                     out.status = status;
                     out.set_content(nlohmann::json{{"error", reason}}.dump(), "application/json");
                   }
                 });
               });

  _server->Get("/api/privacy/user-status",
               [this, serve](const httplib::Request&, httplib::Response& res) {
                 serve(PrivacyRoute, res, [&](httplib::Response& out) {
                   std::string text;
                   const auto path = std::filesystem::path(_options.dataDir) / "privacy.json";
                   if (!ReadSmallFile(path, text)) {
                     out.status = 404;
                     out.set_content("{\"error\":\"no privacy status\"}", "application/json");
                     return;
                   }
                   // The file is sent as it stands, neither parsed nor cached, so an edit shows on
                   // the next request.
                   out.set_content(text, "application/json");
                 });
               });

  // Only notes the start time; Unhandled lets the normal routing go on. The time is thread-local
  // because the logger reads it on the thread that handled the request, while others run beside
  // it.
  _server->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = SteadyClock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  _server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    const auto ms =
        std::chrono::duration<double, std::milli>(SteadyClock::now() - requestStart).count();
    char line[160];
    std::snprintf(line, sizeof line, " %d %zu bytes %.1f ms", res.status, res.body.size(), ms);
    // The target as sent (still percent-encoded); a raw control byte is shown as '?'.
    std::string shown = req.method + " " + req.target;
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    _options.logLine(shown + line);
  });
}

// Content types of the static files by extension; a file without one (a lexicon) is bytes.
constexpr std::pair<const char*, const char*> StaticTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"json", "application/json"},
    {"wasm", "application/wasm"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"txt", "text/plain; charset=utf-8"},
    {"letters", "text/plain; charset=utf-8"},
};

bool Server::MountStatic(std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(_options.staticDir, ec)) {
    error = "cannot serve " + _options.staticDir + ": not a folder";
    return false;
  }
  for (const auto& [extension, type] : StaticTypes)
    _server->set_file_extension_and_mimetype_mapping(extension, type);
  _server->set_file_request_handler([](const httplib::Request& req, httplib::Response& res) {
    const auto slash = req.path.rfind('/');
    // For "/words/en" the name is "en", which has no dot and is sent as bytes. A path ending in a
    // slash has an empty name and keeps the type already chosen.
    const std::string_view name = std::string_view(req.path).substr(slash + 1);
    if (!name.empty() && name.find('.') == std::string_view::npos)
      res.set_header("Content-Type", "application/octet-stream");
    // Browsers may store the file but must ask again before reusing it.
    res.set_header("Cache-Control", "no-cache");
  });
  if (!_server->set_mount_point("/", _options.staticDir)) {
    error = "cannot serve " + _options.staticDir;
    return false;
  }
  return true;
}

// The port is bound on the calling thread, so a failure can be returned with its reason before any
// thread starts.
bool Server::Start(std::string& error) {
  if (!_options.staticDir.empty() && !MountStatic(error)) return false;
  _server->set_tcp_nodelay(true);
  _server->set_read_timeout(5, 0);
  _server->set_write_timeout(5, 0);
  if (_options.port == 0) {
    // Port 0 lets the system choose, and _port keeps the port actually bound.
    _port = _server->bind_to_any_port(_options.bindAddress);
  } else {
    _port = _server->bind_to_port(_options.bindAddress, _options.port) ? _options.port : -1;
  }
  if (_port <= 0) {
    error = "cannot listen on " + _options.bindAddress + ":" + std::to_string(_options.port);
    return false;
  }
  _thread = std::thread([this] { _server->listen_after_bind(); });
  // A stop before the accept loop runs would be lost and the loop never end.
  while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// The order matters: the flag and the notification first wake stalled handlers, which could
// otherwise hold up the join for the length of their stall. Setting the flag under the mutex keeps
// a handler from missing the wake-up between its check and its wait. The joinable test allows a
// repeated call, such as the destructor's after an explicit stop.
void Server::Stop() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _stopped.notify_all();
  if (_server) _server->stop();
  if (_thread.joinable()) _thread.join();
  if (_server) _server->StopConnections();
}

}  // namespace DevApi
