// Reads the "ThemesData" resource, a JSON document, into ThemesData.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/themes/ThemesData.h"

namespace Tamsel::Themes {

// A damaged or invalid theme-data document; the message says where and what.
class ThemesDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document is one object; every member is optional and takes the ThemesData default:
//   {
//     "defaultThemeName": "Paper",
//     "targetGroups": ["TopBarBackground", "TopBarText"],
//     "themes": [
//       {"name": "Paper", "entries": [{"targetGroup": "TopBarText", "color": "#FAFAF7"}]}
//     ]
//   }
// A theme needs its "name"; an entry needs its "targetGroup", which must be one of
// "targetGroups" and appear once per theme; "color" is "#RRGGBB" or "#RRGGBBAA" (default opaque
// black). Unknown members, wrong types, repeated target groups and broken JSON or UTF-8 are
// errors: nothing is returned but a ThemesDataError.
class ThemesDataReader {
 public:
  static ThemesData Read(std::string_view json);
  static ThemesData Read(std::span<const std::uint8_t> bytes);

  // The library theme manager's load of the resource: nothing when the resource is missing
  // (`bytes` null); a damaged one is reported as a non-fatal error and also gives nothing, so
  // theming stays off instead of stopping the game.
  static std::optional<ThemesData> ReadResource(const std::vector<std::uint8_t>* bytes);
};

}  // namespace Tamsel::Themes
