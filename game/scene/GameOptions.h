// The run-time options of one game run: parsed once by the program, handed to the scene builders.
#pragma once

#include <optional>
#include <string>

// Every field starts at "not overridden"; the builders then use the authored value of
// SceneConfig/SceneSettings. The service fields exist so the services' own options have one
// record to land in.
struct GameOptions {
  // --autoplay: -1 every word; --autoplay=N: N words; none: no autoplay.
  std::optional<int> autoplay;
  // --api-url URL: the maker's API server (empty: the authored one).
  std::string apiBaseUrl;
  // --no-ads: no ads manager is created.
  bool adsEnabled = true;
  // --ads-test-fill ok|fail|never: how the ad SDK stand-ins answer loads (none: ok).
  std::optional<std::string> adsTestFill;
  // --remote-config none|server|firebase: overrides the authored remote-configuration source.
  std::optional<std::string> remoteConfigNetwork;
  // --cmp none|google: overrides the authored consent platform.
  std::optional<std::string> cmpProvider;
  // --consent-status unknown|required|not-required|obtained: the simulated consent platform's
  // answer.
  std::optional<std::string> consentStatus;
  // --log-file / --no-log-file: force the log file saver on or off (none: its stored setting).
  std::optional<bool> logFile;
};
