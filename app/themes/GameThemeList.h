// The game's colour themes, in the order the next-theme button cycles through them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/themes/ThemeInfo.h"

// Every theme keeps letters on the grid background and unfound words on the word-list background
// at 4.5:1 or more, found words at 3:1 or more and clearly dimmer than unfound ones, and the
// end-screen texts (drawn over the grid background, including the solve time's fixed #44C mark-up)
// at 4.5:1 or more, also under simulated protanopia, deuteranopia and tritanopia. "Contrast" is
// the theme for colour-vision deficiencies: black and grey text with blue and orange accents only.
class GameThemeList {
 public:
  struct Theme {
    std::string_view name;  // also the theme's name in the "ThemesData" resource
    ThemeInfo colors;
  };

  static constexpr std::string_view ColorVisionSafeThemeName = "Contrast";

  static std::span<const Theme> All();
  // The nine-colour records alone, for the theme manager's `themes` setting.
  static std::vector<ThemeInfo> Infos();
};
