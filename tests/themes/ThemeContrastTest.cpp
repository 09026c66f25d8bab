// Every theme stays legible: text against its background, also under simulated colour blindness.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>

#include "app/themes/ColorContrast.h"
#include "app/themes/ColorDistance.h"
#include "app/themes/GameThemeList.h"
#include "app/themes/ThemesDataReader.h"
#include "game/grid/ColorExtensions.h"
#include "game/scene/SceneConfig.h"
#include "platform/engine/TextMarkup.h"
#include "tests/support/Files.h"
#include "tests/themes/ColorVisionSimulation.h"

using Tamsel::Themes::ColorContrast;
using Tamsel::Themes::ColorDistance;
using Tamsel::Themes::Rgba;
using Tamsel::Themes::ThemesData;

namespace {

// The solve time's mark-up colour of a theme, as the end screen's text draws it.
Rgba SolveTimeColor(const GameThemeList::Theme& theme) {
  // An unreadable colour throws instead of falling back to some default, so it fails the test that
  // asked for it. Channels are scaled from 0..255 to 0..1, for example 51 to 0.2, and the result
  // is opaque.
  const auto c = Engine::ParseHexColor(theme.solveTimeColor);
  if (!c) throw std::invalid_argument("unreadable solve-time colour");
  return {static_cast<float>(c->r) / 255, static_cast<float>(c->g) / 255,
          static_cast<float>(c->b) / 255, 1};
}

// A capsule as the grid draws it: the line colour at the line opacity, its brightness times 0.95,
// over the grid background.
Rgba DrawnCapsule(const Rgba& capsule, const Rgba& gridBackground) {
  // LineAlpha replaces the capsule's own alpha, which is not read. Brightness is scaled before
  // blending, so the background keeps its full brightness in the mix.
  Engine::Color c = Tamsel::Utils::ColorExtensions::MultiplyBrightness(
      Engine::Color(capsule.r, capsule.g, capsule.b, SceneConfig::LineAlpha), 0.95f);
  return ColorContrast::Over({c.r, c.g, c.b, c.a}, gridBackground);
}

const GameThemeList::Theme& ThemeNamed(std::string_view name) {
  const int i = GameThemeList::IndexOf(name);
  // The check must come before the cast, which would turn a negative index into a huge one.
  if (i < 0) throw std::logic_error("no such theme");
  return GameThemeList::All()[static_cast<std::size_t>(i)];
}

// The smallest CIEDE2000 distance between two capsules of `theme` as drawn, seen with `d`.
struct ClosestPair {
  // Starts above any real colour distance. With fewer than two capsules it stays 1e9 and would
  // pass every minimum check, which is why the tests on named themes first assert that there are
  // at least four capsules.
  double distance = 1e9;
  std::size_t first = 0, second = 0;
};
// Compares each unordered pair once, since j starts after i: four capsules give six comparisons.
// On a tie the earlier pair is kept.
ClosestPair ClosestCapsules(const GameThemeList::Theme& theme, const TestSupport::Deficiency& d) {
  ClosestPair closest;
  const auto& caps = theme.capsules;
  for (std::size_t i = 0; i < caps.size(); ++i) {
    for (std::size_t j = i + 1; j < caps.size(); ++j) {
      // The simulation is applied after the capsule is blended with the grid, because the blended
      // colour is what reaches the eye.
      const double distance = ColorDistance::DeltaE2000(
          TestSupport::Simulate(d, DrawnCapsule(caps[i], theme.colors.gridBackground)),
          TestSupport::Simulate(d, DrawnCapsule(caps[j], theme.colors.gridBackground)));
      if (distance < closest.distance) closest = {distance, i, j};
    }
  }
  return closest;
}

// Found words are dimmed, not hidden: they keep 3:1 and stay at least this far from unfound ones.
constexpr double MinimumFoundToNormalContrast = 2.0;

// Both colours go through the simulation before the ratio is taken. The text may be translucent,
// as TextContrast allows for its alpha, and the order of the last two arguments matters for that
// reason.
double Contrast(const TestSupport::Deficiency& d, const Rgba& text, const Rgba& background) {
  const Rgba bg = TestSupport::Simulate(d, background);
  return ColorContrast::TextContrast(TestSupport::Simulate(d, text), bg);
}

ThemesData ShippedThemesData() {
  // Goes through the real reader, so a file that it cannot read fails the test as well. Wrapping
  // LG_DATA_DIR in a string is what lets `+` join the path.
  return Tamsel::Themes::ThemesDataReader::Read(
      TestSupport::ReadFile(std::string(LG_DATA_DIR) + "/ThemesData.json"));
}

}  // namespace

TEST(ColorContrast, MatchesKnownRatios) {
  // Black and white appear in both orders because the ratio must not depend on which colour is the
  // text. Equal colours give 1, the lowest possible ratio. The two greys lie one step apart on
  // either side of 4.5, so a small error in the luminance formula shows.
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
  // Blended, the text is 0.5 grey with a luminance of about 0.214, so the ratio is 1.05 / 0.264,
  // about 3.98. Ignoring the alpha would give 21.
  EXPECT_LT(ColorContrast::TextContrast(halfBlack, white), 4.0);
}

TEST(GameThemeList, AtLeastFourNamedThemesWithAColourVisionSafeOne) {
  const auto themes = GameThemeList::All();
  EXPECT_GE(themes.size(), 4u);
  std::set<std::string_view> names;
  // insert reports false in `second` for a name already in the set, so duplicates fail here with
  // the name shown.
  for (const auto& t : themes) EXPECT_TRUE(names.insert(t.name).second) << t.name;
  EXPECT_TRUE(names.contains(GameThemeList::ColorVisionSafeThemeName));
  EXPECT_EQ(GameThemeList::Infos().size(), themes.size());
}

// Lets GoogleTest show a theme parameter by its name instead of dumping the bytes of the struct.
void PrintTo(const GameThemeList::Theme& t, std::ostream* os) {
  *os << t.name;
}

// Holds no state; it exists so that the TEST_P cases below run once per theme.
class GameThemeContrast : public testing::TestWithParam<GameThemeList::Theme> {};

TEST_P(GameThemeContrast, TextIsLegibleForEveryColourVision) {
  const ThemeInfo& t = GetParam().colors;
  for (const auto& d : TestSupport::Deficiencies) {
    SCOPED_TRACE(std::string(d.name));
    const double letters = Contrast(d, t.gridLetter, t.gridBackground);
    const double normal = Contrast(d, t.wordListNormal, t.wordListBackground);
    const double found = Contrast(d, t.wordListFound, t.wordListBackground);
    // Both word colours are blended with the list background first. The found colour then takes
    // the background role in the next ratio, and there it has to be the colour as seen, not a
    // translucent one.
    const Rgba foundOnList = ColorContrast::Over(t.wordListFound, t.wordListBackground);
    const Rgba normalOnList = ColorContrast::Over(t.wordListNormal, t.wordListBackground);
    const double foundToNormal = Contrast(d, normalOnList, foundOnList);

    EXPECT_GE(letters, ColorContrast::MinimumTextContrast) << "letters on the grid";
    EXPECT_GE(normal, ColorContrast::MinimumTextContrast) << "unfound words";
    EXPECT_GE(found, ColorContrast::MinimumDimmedContrast) << "found words";
    // Together with the check above this puts found words in a band: at least the dimmed minimum,
    // but strictly below the contrast of unfound words in the same simulation.
    EXPECT_LT(found, normal) << "found words must look dimmer than unfound ones";
    EXPECT_GE(foundToNormal, MinimumFoundToNormalContrast) << "found against unfound words";

    const struct {
      const char* what;
      Rgba color;
    } endScreen[] = {{"end title", t.gameOverTitle},
                     {"best-times heading", t.gameOverBestTimes},
                     {"time-used text", t.gameOverText},
                     {"best-time rows", t.gameOverTimes},
                     {"solve time mark-up", SolveTimeColor(GetParam())}};
    // End screen texts are measured against the grid background, not the word list's.
    for (const auto& e : endScreen) {
      EXPECT_GE(Contrast(d, e.color, t.gridBackground), ColorContrast::MinimumTextContrast)
          << e.what;
    }
    // Compares addresses to pick out the first entry, so the loop variable has to stay a
    // reference; a copy would not match. Recording on one pass only keeps later simulations from
    // overwriting the values under the same keys.
    if (&d == &TestSupport::Deficiencies[0]) {
      RecordProperty("letters", std::to_string(letters));
      RecordProperty("word_list_normal", std::to_string(normal));
      RecordProperty("word_list_found", std::to_string(found));
    }
  }
}

TEST_P(GameThemeContrast, KeepsTheUsualSolveTimeColourWhereItIsLegible) {
  const GameThemeList::Theme& theme = GetParam();
  // A theme with only this one field set, so that the default colour takes the same conversion
  // path as a theme's own.
  const Rgba usual = SolveTimeColor({.solveTimeColor = GameThemeList::DefaultSolveTimeColor});
  bool usualIsLegible = true;
  // One simulation below the minimum is enough to make the usual colour illegible for this theme.
  // Once that happens, && skips the remaining contrast calculations.
  for (const auto& d : TestSupport::Deficiencies)
    usualIsLegible = usualIsLegible && Contrast(d, usual, theme.colors.gridBackground) >=
                                           ColorContrast::MinimumTextContrast;
  if (usualIsLegible) {
    EXPECT_EQ(theme.solveTimeColor, GameThemeList::DefaultSolveTimeColor);
  } else {
    // A lighter shade of the same blue, not another hue.
    const Rgba own = SolveTimeColor(theme);
    EXPECT_GT(ColorContrast::RelativeLuminance(own), ColorContrast::RelativeLuminance(usual));
    // Equal red and green with a larger blue is what keeps the hue: 136, 136, 238 would pass,
    // while 120, 136, 238 would fail the equality check.
    EXPECT_GT(own.b, own.r);
    EXPECT_FLOAT_EQ(own.r, own.g);
  }
}

// The last argument turns theme names into test names. GoogleTest accepts only letters, digits and
// underscores there and needs them to be unique, so a theme name with a space or hyphen breaks
// this suite.
INSTANTIATE_TEST_SUITE_P(Themes, GameThemeContrast,
                         testing::ValuesIn(GameThemeList::All().begin(),
                                           GameThemeList::All().end()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ThemesDataContrast, ShippedThemesMatchTheGameThemesAndAreLegible) {
  const ThemesData data = ShippedThemesData();
  const auto gameThemes = GameThemeList::All();
  // Has to stop the test on a mismatch, because the loop below indexes both lists with one
  // counter. Names are compared by position, so the order in the data file matters too.
  ASSERT_EQ(data.themes.size(), gameThemes.size());
  for (std::size_t i = 0; i < gameThemes.size(); ++i)
    EXPECT_EQ(data.themes[i].name, gameThemes[i].name) << i;
  ASSERT_NE(data.DefaultTheme(), nullptr);
  // The first game theme acts as the default, and the data file must name the same one.
  EXPECT_EQ(data.DefaultTheme()->name, gameThemes.front().name);

  const std::pair<const char*, const char*> pairs[] = {{"TopBarText", "TopBarBackground"},
                                                       {"PanelText", "PanelBackground"},
                                                       {"ButtonText", "ButtonBackground"}};
  for (const auto& theme : data.themes) {
    SCOPED_TRACE(theme.name);
    // Equal counts plus a successful lookup for each group mean that no group lacks a colour.
    // These are ASSERTs because the contrast loop dereferences what FindEntry returns.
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

TEST(ColorDistance, MatchesPublishedCiede2000Pairs) {
  // Pairs from the published CIEDE2000 test data, including the hue-wrap and grey cases.
  const struct {
    ColorDistance::Lab x, y;
    double distance;
  } cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  // The tolerance fits expected values given to four decimals. Swapping the arguments must not
  // change the distance, which guards the hue difference and mean hue steps against depending on
  // order.
  for (const auto& c : cases) {
    EXPECT_NEAR(ColorDistance::DeltaE2000(c.x, c.y), c.distance, 1e-4)
        << c.x.L << " " << c.x.a << " " << c.x.b;
    EXPECT_NEAR(ColorDistance::DeltaE2000(c.y, c.x), c.distance, 1e-4) << "symmetric";
  }
  // White must come out with no tint. A reference white in the Lab conversion that differs from
  // the RGB one would show up here as non-zero a or b.
  const ColorDistance::Lab white = ColorDistance::ToLab(Rgba::FromHex("#FFFFFF"));
  EXPECT_NEAR(white.L, 100, 1e-3);
  EXPECT_NEAR(white.a, 0, 1e-3);
  EXPECT_NEAR(white.b, 0, 1e-3);
}

// The colour-vision-safe theme's capsules: every pair, not only consecutive ones, since the grid
// may draw any two side by side.
TEST(CapsulePalette, ColourVisionSafeCapsulesStayApartUnderEverySimulation) {
  const GameThemeList::Theme& theme = ThemeNamed(GameThemeList::ColorVisionSafeThemeName);
  ASSERT_GE(theme.capsules.size(), 4u);
  double lowest = 1e9;
  for (const auto& d : TestSupport::Deficiencies) {
    const ClosestPair closest = ClosestCapsules(theme, d);
    EXPECT_GE(closest.distance, ColorDistance::MinimumCapsuleDistance)
        << d.name << ": capsules " << closest.first << " and " << closest.second;
    // Kept over all simulations only for the line printed at the end; the checks themselves are
    // made per simulation.
    lowest = std::min(lowest, closest.distance);
    std::string key(d.name);
    // Property keys end up as attribute names in GoogleTest's XML report, where spaces are not
    // allowed.
    std::replace(key.begin(), key.end(), ' ', '_');
    RecordProperty("closest_capsules_" + key, std::to_string(closest.distance));
  }
  std::cout << "lowest capsule distance (CIEDE2000): " << lowest << "\n";
}

// The check above must be able to fail: the grid's own palette puts blue next to violet, which
// deuteranopia merges.
TEST(CapsulePalette, DistanceCheckRejectsAPaletteThatMergesUnderDeuteranopia) {
  const std::array<Rgba, 2> blueAndViolet{{{0.33f, 0.6f, 0.95f, 1}, {0.6f, 0.5f, 0.9f, 1}}};
  // ClosestCapsules reads only the grid background and the capsules, so the other fields can keep
  // their defaults.
  const GameThemeList::Theme pair{.colors = {.gridBackground = Rgba::FromHex("#FFFFFF")},
                                  .capsules = blueAndViolet};
  // The same pair must pass for the first entry. Otherwise the failure expected below could come
  // from two colours that are simply too close, not from the simulation. Both checks rely on the
  // order of Deficiencies.
  EXPECT_GE(ClosestCapsules(pair, TestSupport::Deficiencies[0]).distance,
            ColorDistance::MinimumCapsuleDistance);
  EXPECT_LT(ClosestCapsules(pair, TestSupport::Deficiencies[2]).distance,
            ColorDistance::MinimumCapsuleDistance);
}

TEST(CapsulePalette, DarkThemeCapsulesStandOutFromTheGridAndUnderTheLetters) {
  const GameThemeList::Theme& theme = ThemeNamed(GameThemeList::DarkThemeName);
  ASSERT_GE(theme.capsules.size(), 4u);
  EXPECT_LT(ColorContrast::RelativeLuminance(theme.colors.gridBackground),
            ColorContrast::RelativeLuminance(theme.colors.gridLetter))
      << "light letters on a dark grid";
  for (std::size_t i = 0; i < theme.capsules.size(); ++i) {
    SCOPED_TRACE("capsule " + std::to_string(i));
    const Rgba drawn = DrawnCapsule(theme.capsules[i], theme.colors.gridBackground);
    // The drawn capsule is already blended, so the plain ratio is enough; the letter goes through
    // TextContrast because its colour may still carry an alpha.
    EXPECT_GE(ColorContrast::ContrastRatio(drawn, theme.colors.gridBackground),
              ColorContrast::MinimumDimmedContrast);
    EXPECT_GE(ColorContrast::TextContrast(theme.colors.gridLetter, drawn),
              ColorContrast::MinimumDimmedContrast);
  }
  // Asked only for the first entry, unlike the colour-vision-safe theme, which has to keep this
  // distance under every simulation.
  EXPECT_GE(ClosestCapsules(theme, TestSupport::Deficiencies[0]).distance,
            ColorDistance::MinimumCapsuleDistance);
}

TEST(CapsulePalette, ThemesWithTheirOwnCapsulesKeepLettersReadableOnThem) {
  for (const auto& theme : GameThemeList::All()) {
    SCOPED_TRACE(std::string(theme.name));
    // A theme with an empty capsule list passes without a check, as the loop body does not run.
    for (const Rgba& capsule : theme.capsules) {
      EXPECT_GE(ColorContrast::TextContrast(theme.colors.gridLetter,
                                            DrawnCapsule(capsule, theme.colors.gridBackground)),
                ColorContrast::MinimumDimmedContrast);
    }
  }
}
