// Every theme stays legible: text against its background, also under simulated colour blindness.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/themes/ColorContrast.h"
#include "app/themes/GameThemeList.h"
#include "app/themes/ThemesDataReader.h"
#include "tests/support/Files.h"
#include "tests/themes/ColorVisionSimulation.h"

using Tamsel::Themes::ColorContrast;
using Tamsel::Themes::Rgba;
using Tamsel::Themes::ThemesData;

namespace {

// The end screen writes the solve time in this fixed mark-up colour over the theme's background.
constexpr Rgba SolveTimeMarkup = Rgba::FromHex("#4444CC");

// Found words are dimmed, not hidden: they keep 3:1 and stay at least this far from unfound ones.
constexpr double MinimumFoundToNormalContrast = 2.0;

double Contrast(const TestSupport::Deficiency& d, const Rgba& text, const Rgba& background) {
  const Rgba bg = TestSupport::Simulate(d, background);
  return ColorContrast::TextContrast(TestSupport::Simulate(d, text), bg);
}

ThemesData ShippedThemesData() {
  return Tamsel::Themes::ThemesDataReader::Read(
      TestSupport::ReadFile(std::string(LG_DATA_DIR) + "/ThemesData.json"));
}

}  // namespace

TEST(ColorContrast, MatchesKnownRatios) {
  const struct {
    const char* a;
    const char* b;
    double ratio;
  } cases[] = {
      {"#FFFFFF", "#000000", 21.0},  {"#000000", "#FFFFFF", 21.0},  {"#777777", "#FFFFFF", 4.478},
      {"#767676", "#FFFFFF", 4.542}, {"#4444CC", "#FFFFFF", 7.128}, {"#123456", "#123456", 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ColorContrast::ContrastRatio(Rgba::FromHex(c.a), Rgba::FromHex(c.b)), c.ratio,
                0.005)
        << c.a << " on " << c.b;
  }
  // Half-transparent black over white reads as mid grey, not as black.
  const Rgba halfBlack{0, 0, 0, 0.5f};
  const Rgba white = Rgba::FromHex("#FFFFFF");
  EXPECT_NEAR(ColorContrast::Over(halfBlack, white).r, 0.5f, 1e-6);
  EXPECT_LT(ColorContrast::TextContrast(halfBlack, white), 4.0);
}

TEST(GameThemeList, AtLeastFourNamedThemesWithAColourVisionSafeOne) {
  const auto themes = GameThemeList::All();
  EXPECT_GE(themes.size(), 4u);
  std::set<std::string_view> names;
  for (const auto& t : themes) EXPECT_TRUE(names.insert(t.name).second) << t.name;
  EXPECT_TRUE(names.contains(GameThemeList::ColorVisionSafeThemeName));
  EXPECT_EQ(GameThemeList::Infos().size(), themes.size());
}

void PrintTo(const GameThemeList::Theme& t, std::ostream* os) {
  *os << t.name;
}

class GameThemeContrast : public testing::TestWithParam<GameThemeList::Theme> {};

TEST_P(GameThemeContrast, TextIsLegibleForEveryColourVision) {
  const ThemeInfo& t = GetParam().colors;
  for (const auto& d : TestSupport::Deficiencies) {
    SCOPED_TRACE(std::string(d.name));
    const double letters = Contrast(d, t.gridLetter, t.gridBackground);
    const double normal = Contrast(d, t.wordListNormal, t.wordListBackground);
    const double found = Contrast(d, t.wordListFound, t.wordListBackground);
    const Rgba foundOnList = ColorContrast::Over(t.wordListFound, t.wordListBackground);
    const Rgba normalOnList = ColorContrast::Over(t.wordListNormal, t.wordListBackground);
    const double foundToNormal = Contrast(d, normalOnList, foundOnList);

    EXPECT_GE(letters, ColorContrast::MinimumTextContrast) << "letters on the grid";
    EXPECT_GE(normal, ColorContrast::MinimumTextContrast) << "unfound words";
    EXPECT_GE(found, ColorContrast::MinimumDimmedContrast) << "found words";
    EXPECT_LT(found, normal) << "found words must look dimmer than unfound ones";
    EXPECT_GE(foundToNormal, MinimumFoundToNormalContrast) << "found against unfound words";

    const struct {
      const char* what;
      Rgba color;
    } endScreen[] = {{"end title", t.gameOverTitle},
                     {"best-times heading", t.gameOverBestTimes},
                     {"time-used text", t.gameOverText},
                     {"best-time rows", t.gameOverTimes},
                     {"solve time mark-up", SolveTimeMarkup}};
    for (const auto& e : endScreen) {
      EXPECT_GE(Contrast(d, e.color, t.gridBackground), ColorContrast::MinimumTextContrast)
          << e.what;
    }
    if (&d == &TestSupport::Deficiencies[0]) {
      RecordProperty("letters", std::to_string(letters));
      RecordProperty("word_list_normal", std::to_string(normal));
      RecordProperty("word_list_found", std::to_string(found));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, GameThemeContrast,
                         testing::ValuesIn(GameThemeList::All().begin(),
                                           GameThemeList::All().end()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ThemesDataContrast, ShippedThemesMatchTheGameThemesAndAreLegible) {
  const ThemesData data = ShippedThemesData();
  const auto gameThemes = GameThemeList::All();
  ASSERT_EQ(data.themes.size(), gameThemes.size());
  for (std::size_t i = 0; i < gameThemes.size(); ++i)
    EXPECT_EQ(data.themes[i].name, gameThemes[i].name) << i;
  ASSERT_NE(data.DefaultTheme(), nullptr);
  EXPECT_EQ(data.DefaultTheme()->name, gameThemes.front().name);

  const std::pair<const char*, const char*> pairs[] = {{"TopBarText", "TopBarBackground"},
                                                       {"PanelText", "PanelBackground"},
                                                       {"ButtonText", "ButtonBackground"}};
  for (const auto& theme : data.themes) {
    SCOPED_TRACE(theme.name);
    ASSERT_EQ(theme.entries.size(), data.targetGroups.size()) << "one colour per target group";
    for (const std::string& group : data.targetGroups)
      ASSERT_NE(theme.FindEntry(group), nullptr) << group;
    for (const auto& d : TestSupport::Deficiencies) {
      for (const auto& [text, background] : pairs) {
        EXPECT_GE(Contrast(d, theme.FindEntry(text)->color, theme.FindEntry(background)->color),
                  ColorContrast::MinimumTextContrast)
            << text << " on " << background << ", " << d.name;
      }
    }
  }
}
