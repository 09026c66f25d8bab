// The library's theme data: named themes, each with one colour per target group.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/themes/Rgba.h"

namespace Tamsel::Themes {

class ThemesData {
 public:
  // The resource the library theme manager loads (the file data/ThemesData.json).
  static constexpr std::string_view ResourceName = "ThemesData";

  struct ThemeEntry {
    std::string targetGroup;
    Rgba color{0, 0, 0, 1};
    bool operator==(const ThemeEntry&) const = default;
  };

  class Theme {
   public:
    std::string name;
    std::vector<ThemeEntry> entries;

    Theme() = default;
    explicit Theme(std::string themeName, std::vector<ThemeEntry> themeEntries = {})
        : name(std::move(themeName)), entries(std::move(themeEntries)) {}

    // The entry of `targetGroup`, or null. The index by group is built from `entries` on the first
    // look-up and then kept, so later edits of `entries` are not seen. A group that appears twice
    // makes every look-up throw std::invalid_argument (and no index is kept).
    const ThemeEntry* FindEntry(std::string_view targetGroup) const;

   private:
    mutable std::optional<std::map<std::string, ThemeEntry, std::less<>>> _entriesByGroup;
  };

  std::string defaultThemeName = "Default";
  std::vector<std::string> targetGroups{"Group 1"};
  std::vector<Theme> themes{Theme("Default")};

  // The first theme named `name`, or null.
  const Theme* FindTheme(std::string_view name) const;
  // The first theme named `defaultThemeName`, else the first theme, else null.
  const Theme* DefaultTheme() const;
  // Position of `theme` in `themes`, or -1 when it is not one of them.
  int IndexOf(const Theme* theme) const;
};

}  // namespace Tamsel::Themes
