// The desktop's dark-colour preference: GTK_THEME or the GNOME colour scheme through gsettings.
#include "platform/system/DesktopTheme.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

// Decides whether the desktop wants dark colours by trying two sources in turn and falling back to
// light. PrefersDark looks at GTK_THEME first, which costs no process, and starts gsettings when
// that gives no answer; in both parsers an empty optional means "ask the next source". The child
// inherits this process's environment through environ, and its output comes back over a pipe read
// against one deadline.
extern char** environ;

namespace Engine::DesktopTheme {

namespace {

// The result is a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Runs gsettings and returns what it wrote to standard output, or nothing when it could not be
// started, failed or did not finish in time.
std::optional<std::string> ReadColorScheme(int timeoutMs) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copy made by dup2 for
  // standard output does not carry the flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char program[] = "gsettings";
  char get[] = "get";
  char schema[] = "org.gnome.desktop.interface";
  char key[] = "color-scheme";
  char* argv[] = {program, get, schema, key, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process still held the write end, read could not report end of file after the child
  // exits.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return std::nullopt;
  }

  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool finished = false;
  // Output that reaches 256 bytes ends the loop with finished still false, so an overlong answer
  // is discarded, not cut.
  while (out.size() < 256) {
    // Recomputed on each pass, so output arriving in small pieces cannot stretch the total wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[128];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      finished = n == 0;
      break;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  // A child that missed the deadline is killed first, so that waitpid does not wait for it to end
  // by itself; waitpid then reaps it.
  if (!finished) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::optional<bool> GtkThemeIsDark(std::string_view gtkTheme) {
  // The last colon counts: "Adwaita:dark" yields "dark", while "Adwaita-dark" has no colon and
  // gives no answer.
  const auto colon = gtkTheme.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view variant = Trim(gtkTheme.substr(colon + 1));
  if (variant == "dark") return true;
  if (variant == "light") return false;
  return std::nullopt;
}

std::optional<bool> ColorSchemeIsDark(std::string_view gsettingsOutput) {
  const std::string_view value = Trim(gsettingsOutput);
  // gsettings prints strings in single quotes, so the quotes belong to the compared text.
  if (value == "'prefer-dark'") return true;
  if (value == "'prefer-light'" || value == "'default'") return false;
  return std::nullopt;
}

bool PrefersDark(int timeoutMs) {
  // The inner test asks whether there is an answer, not which one: an explicit light returns false
  // here without starting gsettings.
  if (const char* gtkTheme = std::getenv("GTK_THEME"))
    if (const auto dark = GtkThemeIsDark(gtkTheme)) return *dark;
  if (const auto out = ReadColorScheme(timeoutMs))
    if (const auto dark = ColorSchemeIsDark(*out)) return *dark;
  return false;
}

}  // namespace Engine::DesktopTheme
