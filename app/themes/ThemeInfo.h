// The game's colour theme: the nine colours its theme manager pushes into the views.
#pragma once

#include "app/themes/Rgba.h"

struct ThemeInfo {
  using Color = Tamsel::Themes::Rgba;

  Color gridBackground;      // background of the camera that draws the grid scene
  Color gridLetter;          // every letter cell of the grid
  Color wordListBackground;  // the word list's background image
  Color wordListNormal;      // a word not yet found
  Color wordListFound;       // a found word (dimmed)
  Color gameOverTitle;       // end screen: the congratulation
  Color gameOverBestTimes;   // end screen: the best-times heading
  Color gameOverText;        // end screen: the time-used sentence
  Color gameOverTimes;       // end screen: the best-time rows

  constexpr bool operator==(const ThemeInfo&) const = default;
};
