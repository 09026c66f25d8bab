// The game's colour themes, in the order the next-theme button cycles through them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/themes/ThemeInfo.h"

// Every theme keeps letters on the grid background and unfound words on the word-list background
// at 4.5:1 or more, found words at 3:1 or more and clearly dimmer than unfound ones, and the
// end-screen texts (drawn over the grid background, including the solve time's mark-up) at 4.5:1
// or more, also under simulated protanopia, deuteranopia and tritanopia. "Contrast" is the theme
// for colour-vision deficiencies: black and grey text with blue and orange accents, and capsules
// that stay apart under each of the three simulations. "Night" is the dark theme: light letters
// on a dark grid, its capsules at 3:1 against the grid and under the letters.
class GameThemeList {
 public:
  using Color = ThemeInfo::Color;

  struct Theme {
    std::string_view name;  // also the theme's name in the "ThemesData" resource
    ThemeInfo colors;
    // The found-word capsule colours (drawn at the grid's line opacity); empty: the grid's own.
    std::span<const Color> capsules;
    // The end screen's mark-up colour of the solve time.
    std::string_view solveTimeColor = DefaultSolveTimeColor;
  };

  static constexpr std::string_view ColorVisionSafeThemeName = "Contrast";
  static constexpr std::string_view DarkThemeName = "Night";
  // The solve time's colour on the end screen; a theme too dark for it has a lighter shade.
  static constexpr std::string_view DefaultSolveTimeColor = "#44C";

  static std::span<const Theme> All();
  // The nine-colour records alone, for the theme manager's `themes` setting.
  static std::vector<ThemeInfo> Infos();
  // The index of the theme named `name`, or -1.
  static int IndexOf(std::string_view name);
};
