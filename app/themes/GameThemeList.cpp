// The game's colour themes.
#include "app/themes/GameThemeList.h"

#include <array>

namespace {

// Holds the game's colour themes as one table fixed at compile time and hands it out in two forms.
// Each hex text is parsed while compiling, because the table is constexpr, so a malformed colour
// stops the build instead of throwing at run time. All gives a view of the table itself, with
// names, while Infos copies out just the colours. Both keep the table's order, so an index means
// the same theme in either.
constexpr ThemeInfo::Color Hex(std::string_view hex) {
  return Tamsel::Themes::Rgba::FromHex(hex);
}

// The size is written out, so a sixth theme needs it raised to 6. A size larger than the list
// would compile and add themes with an empty name and opaque black colours.
constexpr std::array<GameThemeList::Theme, 5> Themes = {{
    {"Paper",
     {.gridBackground = Hex("#FAFAF7"),
      .gridLetter = Hex("#1C1C1C"),
      .wordListBackground = Hex("#ECEAE4"),
      .wordListNormal = Hex("#1C1C1C"),
      .wordListFound = Hex("#747474"),
      .gameOverTitle = Hex("#1F4E8C"),
      .gameOverBestTimes = Hex("#2B2B2B"),
      .gameOverText = Hex("#2B2B2B"),
      .gameOverTimes = Hex("#3A3A3A")}},
    {"Sand",
     {.gridBackground = Hex("#F5EAD7"),
      .gridLetter = Hex("#3A2817"),
      .wordListBackground = Hex("#E9D8BC"),
      .wordListNormal = Hex("#3A2817"),
      .wordListFound = Hex("#7D6A52"),
      .gameOverTitle = Hex("#8A3A0E"),
      .gameOverBestTimes = Hex("#4A3420"),
      .gameOverText = Hex("#4A3420"),
      .gameOverTimes = Hex("#4A3420")}},
    {"Mint",
     {.gridBackground = Hex("#E4F3EA"),
      .gridLetter = Hex("#143A29"),
      .wordListBackground = Hex("#CFE8D9"),
      .wordListNormal = Hex("#143A29"),
      .wordListFound = Hex("#577464"),
      .gameOverTitle = Hex("#1A6642"),
      .gameOverBestTimes = Hex("#1F4A36"),
      .gameOverText = Hex("#1F4A36"),
      .gameOverTimes = Hex("#1F4A36")}},
    {"Sky",
     {.gridBackground = Hex("#E6F0FA"),
      .gridLetter = Hex("#13283E"),
      .wordListBackground = Hex("#D0E1F3"),
      .wordListNormal = Hex("#13283E"),
      .wordListFound = Hex("#566B82"),
      .gameOverTitle = Hex("#1B4C8F"),
      .gameOverBestTimes = Hex("#1C3550"),
      .gameOverText = Hex("#1C3550"),
      .gameOverTimes = Hex("#1C3550")}},
    {"Contrast",
     {.gridBackground = Hex("#FFFFFF"),
      .gridLetter = Hex("#000000"),
      .wordListBackground = Hex("#FFF1D6"),
      .wordListNormal = Hex("#000000"),
      .wordListFound = Hex("#6B6B6B"),
      .gameOverTitle = Hex("#0060A0"),
      .gameOverBestTimes = Hex("#000000"),
      .gameOverText = Hex("#000000"),
      .gameOverTimes = Hex("#000000")}},
}};

}  // namespace

std::span<const GameThemeList::Theme> GameThemeList::All() {
  // The view refers to static storage, so it stays valid for the whole run and costs no copy.
  return Themes;
}

std::vector<ThemeInfo> GameThemeList::Infos() {
  std::vector<ThemeInfo> infos;
  infos.reserve(Themes.size());
  for (const Theme& t : Themes) infos.push_back(t.colors);
  return infos;
}
