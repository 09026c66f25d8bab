// URL checks and the xdg-open spawn.
#include "platform/system/UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace Engine {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> UrlOpener::CheckUrl(std::string_view url) {
  if (url.empty()) return "empty";
  if (url.size() > MaxLength) return "longer than " + std::to_string(MaxLength) + " bytes";
  if (url.front() == '-') return "starts with '-'";
  for (unsigned char c : url) {
    if (c == ' ') return "contains a space";
    if (c < 0x20 || c == 0x7F) return "contains a control character";
    if (c >= 0x80) return "contains a non-ASCII byte";
  }
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return "has no scheme";
  std::string_view scheme = url.substr(0, colon);
  std::string_view rest = url.substr(colon + 1);
  if (EqualsIgnoringCase(scheme, "mailto")) {
    if (rest.empty()) return "has no address";
    return std::nullopt;
  }
  if (EqualsIgnoringCase(scheme, "https") || EqualsIgnoringCase(scheme, "http") ||
      EqualsIgnoringCase(scheme, "market")) {
    if (rest.substr(0, 2) != "//") return "has no authority";
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.empty()) return "has an empty authority";
    return std::nullopt;
  }
  return "scheme not allowed";
}

bool UrlOpener::SpawnXdgOpen(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The child starts with no blocked signals and the default SIGPIPE, whatever this process set.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, "xdg-open", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    Log::Warning(std::string("OpenURL: could not start xdg-open: ") + std::strerror(error));
    return false;
  }
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to reap it: the handler was still started, it stays a zombie until exit.
  }
  return true;
}

}  // namespace Engine
