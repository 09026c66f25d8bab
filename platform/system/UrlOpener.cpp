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

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

// The authority of an http(s) URL is a host name, an IPv4 address or a bracketed IPv6 address,
// with an optional port. Userinfo ("shop@evil.example") is refused: it makes the visible start
// of the URL look like the host.
std::optional<std::string> CheckWebAuthority(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return "has user information";
  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return "has a malformed IPv6 host";
    for (char c : host.substr(1, close - 1)) {
      const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      if (!hex && c != ':' && c != '.') return "has a malformed IPv6 host";
    }
    std::string_view after = host.substr(close + 1);
    if (!after.empty() && after.front() != ':') return "has a malformed IPv6 host";
    port = after.empty() ? after : after.substr(1);
    host = host.substr(0, close + 1);
    if (!after.empty() && port.empty()) return "has an empty port";
  } else {
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
      if (port.empty()) return "has an empty port";
    }
    if (host.empty()) return "has no host";
    for (char c : host)
      if (!IsHostCharacter(c)) return "has a character that is not allowed in a host name";
    if (host.front() == '.' || host.front() == '-') return "has a malformed host name";
  }
  if (port.size() > 5) return "has a malformed port";
  for (char c : port)
    if (c < '0' || c > '9') return "has a malformed port";
  return std::nullopt;
}

// A mailto URL may preset only the subject and the body; any other field ("attach", "cc",
// "bcc") could add files or recipients the player never asked for.
std::optional<std::string> CheckMailtoFields(std::string_view query) {
  while (true) {
    const std::size_t amp = query.find('&');
    std::string_view field = query.substr(0, amp);
    std::string_view name = field.substr(0, field.find('='));
    if (!EqualsIgnoringCase(name, "subject") && !EqualsIgnoringCase(name, "body"))
      return "has a mail field other than subject and body";
    if (amp == std::string_view::npos) return std::nullopt;
    query = query.substr(amp + 1);
  }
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
  // Handlers and browsers read a backslash as a slash, which moves the host.
  if (url.find('\\') != std::string_view::npos) return "contains a backslash";
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return "has no scheme";
  std::string_view scheme = url.substr(0, colon);
  std::string_view rest = url.substr(colon + 1);
  if (EqualsIgnoringCase(scheme, "mailto")) {
    const std::size_t query = rest.find('?');
    if (rest.substr(0, query).empty()) return "has no address";
    if (query != std::string_view::npos) return CheckMailtoFields(rest.substr(query + 1));
    return std::nullopt;
  }
  const bool web = EqualsIgnoringCase(scheme, "https") || EqualsIgnoringCase(scheme, "http");
  if (web || EqualsIgnoringCase(scheme, "market")) {
    if (rest.substr(0, 2) != "//") return "has no authority";
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.empty()) return "has an empty authority";
    if (web) return CheckWebAuthority(authority);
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
