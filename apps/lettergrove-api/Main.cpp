// lettergrove-api: runs the development API server until interrupted.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/lettergrove-api/DevApiServer.h"
#include "platform/base/ProgramInfo.h"

namespace {

const char* Usage() {
  return "Usage: lettergrove-api [options]\n"
         "The development server of the maker's API: serves the remote settings and the privacy\n"
         "status to the game on loopback until interrupted, one log line per request.\n"
         "  --port N              port to listen on (default 8765; 0 picks a free one)\n"
         "  --bind ADDRESS        address to listen on (default 127.0.0.1)\n"
         "  --data DIR            data folder (default: the example data, in the source tree or\n"
         "                        share/lettergrove/api-example of the installation)\n"
         "  --static DIR          also serve the files of DIR (the web edition: web/dist) at /\n"
         "  --fault ROUTE=FAULT   ROUTE remote-settings|privacy; FAULT a status (500), stall:N\n"
         "                        (wait N seconds, then answer) or garbage (a malformed body);\n"
         "                        may be repeated\n"
         "  --help                this text\n"
         "  --version             prints the program's name and version\n"
         "Routes: GET /api/remote-settings/id/{id} (DIR/remote-settings/{id}.json, a JSON object\n"
         "of key/value pairs) and GET /api/privacy/user-status (DIR/privacy.json); with --static,\n"
         "any other GET is a file of that folder (/ is its index.html).\n";
}

// Exit code 2 marks a bad command line; a server that cannot start gives 1 further down.
int Fail(const std::string& message) {
  std::fprintf(stderr, "lettergrove-api: %s\n%s", message.c_str(), Usage());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (Engine::ProgramInfo::PrintVersionIfAsked(argc, argv, "lettergrove-api")) return 0;
  DevApi::ServerOptions options;
  options.dataDir = Engine::ProgramInfo::DataPath(LG_API_EXAMPLE_DATA, "api-example");
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so the loop does not
    // read it as an option. False when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help") {
      std::fputs(Usage(), stdout);
      return 0;
    } else if (arg == "--port") {
      if (!value(text)) return Fail("--port needs a value");
      char* end = nullptr;
      const long port = std::strtol(text.c_str(), &end, 10);
      // An empty text would parse as 0 with `end` at its terminator, so it is refused by name.
      // "80a" stops at the 'a' and fails too, and a number too large for long comes back as its
      // maximum, above 65535.
      if (text.empty() || *end != '\0' || port < 0 || port > 65535)
        return Fail("bad port: " + text);
      options.port = static_cast<int>(port);
    } else if (arg == "--bind") {
      if (!value(options.bindAddress)) return Fail("--bind needs a value");
    } else if (arg == "--data") {
      if (!value(options.dataDir)) return Fail("--data needs a value");
    } else if (arg == "--static") {
      if (!value(options.staticDir)) return Fail("--static needs a folder");
    } else if (arg == "--fault") {
      if (!value(text)) return Fail("--fault needs ROUTE=FAULT");
      const auto eq = text.find('=');
      const std::string route = text.substr(0, eq);
      // For "remote-settings=stall:5" the '=' is at 15: the route is the 15 characters before it
      // and the fault is "stall:5". Without a '=' the whole text would be the route, hence the
      // check.
      if (eq == std::string::npos ||
          (route != DevApi::RemoteSettingsRoute && route != DevApi::PrivacyRoute))
        return Fail("bad --fault route: " + text);
      const auto fault = DevApi::ParseFault(std::string_view(text).substr(eq + 1));
      if (!fault) return Fail("bad --fault value: " + text);
      // A later fault for the same route replaces the earlier one.
      options.faults[route] = *fault;
    } else {
      return Fail("unknown argument " + std::string(arg));
    }
  }

  // Every connection held open costs a descriptor: allow as many as the system gives.
  rlimit files{};
  // A process may raise its soft limit up to the hard one without privileges. If that fails, the
  // server runs with the limit it has.
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }

  // The signals are taken by sigwait below, never by a handler on a server thread.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before the server starts its threads, as a new thread inherits the signal mask. A
  // thread with SIGINT or SIGTERM unblocked could take the signal, and the process would end
  // without Stop().
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  if (options.bindAddress != "127.0.0.1" && options.bindAddress != "::1" &&
      options.bindAddress != "localhost")
    std::fprintf(stderr, "lettergrove-api: warning: listening on %s, not only on loopback\n",
                 options.bindAddress.c_str());
  // Passed as a copy, because the messages below still read the folders and the address from
  // `options`.
  DevApi::Server server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "lettergrove-api: %s\n", error.c_str());
    return 1;
  }
  // Prints the server's port and not the option's, which may be 0 for any free one.
  std::fprintf(stderr, "lettergrove-api: serving %s on http://%s:%d/api/\n",
               options.dataDir.c_str(), options.bindAddress.c_str(), server.Port());
  if (!options.staticDir.empty())
    std::fprintf(stderr, "lettergrove-api: serving the files of %s on http://%s:%d/\n",
                 options.staticDir.c_str(), options.bindAddress.c_str(), server.Port());
  int received = 0;
  // Blocks the main thread while the server's own threads work. A signal that came in since the
  // mask was set is still pending and ends this wait at once.
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
