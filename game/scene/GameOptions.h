// The run-time options of one game run: parsed once by the program, handed to the scene builders.
#pragma once

#include <optional>
#include <string>

// The choices are parsed into their enums once, by the program; only their declarations are
// needed here.
namespace Tamsel {
enum class RemoteConfigNetwork;
enum class CMPProvider;
namespace Consent {
enum class ConsentStatus;
}
namespace Ads::Sdk {
enum class FillMode;
}
}  // namespace Tamsel

// Every field starts at "not overridden"; the builders then use the authored value of
// SceneConfig/SceneSettings. The service fields exist so the services' own options have one
// record to land in.
struct GameOptions {
  // --autoplay: -1 every word; --autoplay=N: N words; none: no autoplay.
  std::optional<int> autoplay;
  // --input FILE: the input script played into the input queue (empty: none).
  std::string inputScript;
  // --words FILE: every puzzle hides the words of FILE, outside the saved game and best times
  // (empty: none). ownWords is the file's text, read by the program before the scene is built.
  std::string ownWordsFile;
  std::string ownWords;
  // --puzzle CODE: the first game is the puzzle of this code (empty: none).
  std::string puzzleCode;
  // --api-url URL: the maker's API server (empty: the authored one).
  std::string apiBaseUrl;
  // --no-ads: no ads manager is created.
  bool adsEnabled = true;
  // --ads-test-fill ok|fail|never: how the ad SDK stand-ins answer loads (none: ok).
  std::optional<Tamsel::Ads::Sdk::FillMode> adsTestFill;
  // --remote-config none|server|firebase: overrides the authored remote-configuration source.
  std::optional<Tamsel::RemoteConfigNetwork> remoteConfigNetwork;
  // --cmp none|google: overrides the authored consent platform.
  std::optional<Tamsel::CMPProvider> cmpProvider;
  // --consent-status unknown|required|not-required|obtained: the simulated consent platform's
  // answer.
  std::optional<Tamsel::Consent::ConsentStatus> consentStatus;
  // --log-file / --no-log-file: force the log file saver on or off (none: its stored setting).
  std::optional<bool> logFile;
  // The desktop asks for dark colours (window runs only): the first launch takes the dark theme.
  bool prefersDarkTheme = false;
};
