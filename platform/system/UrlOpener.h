// Opening links in the desktop's handler: the allow-list check and the spawn of xdg-open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class UrlOpener {
 public:
  // Starts the handler for an already checked URL; returns whether it was started.
  using Spawner = std::function<bool(const std::string& url)>;

  static constexpr std::size_t MaxLength = 2048;

  // Why `url` may not be opened, or nothing when it may. Allowed: the schemes https, http, market
  // (each with a non-empty authority after "//") and mailto (with something after ':'), in any
  // letter case; at most MaxLength bytes; printable ASCII only (no control characters, spaces or
  // raw non-ASCII bytes: such characters must be percent-encoded); no leading '-'.
  static std::optional<std::string> CheckUrl(std::string_view url);

  // The default spawner: posix_spawnp of "xdg-open" with the URL as its only argument (an argument
  // vector, never a shell), stdin from /dev/null; the child is reaped by a detached waiter.
  static bool SpawnXdgOpen(const std::string& url);
};

}  // namespace Engine
