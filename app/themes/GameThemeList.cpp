// The game's colour themes.
#include "app/themes/GameThemeList.h"

#include <array>

namespace {

// Keeps the game's six colour themes in one constant table and offers it whole, as a list of
// colour sets, or by name lookup. Hex runs during compilation, because the palettes and the table
// are constexpr, so no colour is parsed when the game starts. The table's order is the shared
// contract: a position found by IndexOf fits both All and Infos.
constexpr ThemeInfo::Color Hex(std::string_view hex) {
  return Tamsel::Themes::Rgba::FromHex(hex);
}

// Blue and orange first. Chosen by their CIEDE2000 distances as drawn over white, under normal
// vision and simulated protanopia, deuteranopia and tritanopia; lightness differs as well as hue.
constexpr std::array<ThemeInfo::Color, 5> ColorVisionSafeCapsules{
    {Hex("#56B4E9"), Hex("#D55E00"), Hex("#F0E442"), Hex("#332288"), Hex("#999999")}};

// Mid-tone colours: light enough for 3:1 against the dark grid, dark enough for the light
// letters drawn over them.
constexpr std::array<ThemeInfo::Color, 6> DarkCapsules{{Hex("#19B2FF"), Hex("#FF9966"),
                                                        Hex("#17E617"), Hex("#FF8CFF"),
                                                        Hex("#E6C317"), Hex("#7EE6D4")}};

// The array size is written out: an entry beyond it does not compile, while a missing one would
// leave a value-initialised theme at the end, so change both together. Designated initialisers
// must follow the order in which the colour fields are declared. Entries that stop after their
// colours take the defaults of Theme for the rest; "Contrast" adds a capsule palette, and "Night"
// a palette and one more colour.
constexpr std::array<GameThemeList::Theme, 6> Themes = {{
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
      .gameOverTimes = Hex("#000000")},
     ColorVisionSafeCapsules},
    {"Night",
     {.gridBackground = Hex("#15181D"),
      .gridLetter = Hex("#EDEDED"),
      .wordListBackground = Hex("#1F232A"),
      .wordListNormal = Hex("#EDEDED"),
      .wordListFound = Hex("#8A9099"),
      .gameOverTitle = Hex("#8CB8FF"),
      .gameOverBestTimes = Hex("#E0E0E0"),
      .gameOverText = Hex("#E0E0E0"),
      .gameOverTimes = Hex("#D0D0D0")},
     DarkCapsules,
     "#9999FF"},
}};

}  // namespace

// The view refers to a table with static storage, so it stays valid for the whole run and callers
// may keep it.
std::span<const GameThemeList::Theme> GameThemeList::All() {
  return Themes;
}

std::vector<ThemeInfo> GameThemeList::Infos() {
  std::vector<ThemeInfo> infos;
  infos.reserve(Themes.size());
  // Copies only the colours, in table order; names and capsule palettes have to be read through
  // All with the same index.
  for (const Theme& t : Themes) infos.push_back(t.colors);
  return infos;
}

// Compares names exactly, including case: "Sand" gives 1, "sand" gives -1.
int GameThemeList::IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < Themes.size(); ++i)
    if (Themes[i].name == name) return static_cast<int>(i);
  // Callers must test for -1 before indexing, as it would turn into a huge unsigned position.
  return -1;
}
