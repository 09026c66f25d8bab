// A themed element's rules: adopting themes, the colour it takes, and its errors.
#include <gtest/gtest.h>

#include "app/themes/ThemeSelector.h"
#include "app/themes/ThemedElementCore.h"

using Tamsel::Themes::Rgba;
using Tamsel::Themes::ThemedElementCore;
using Tamsel::Themes::ThemesData;
using Tamsel::Themes::ThemeSelector;
using Tamsel::Themes::UnknownTargetGroupError;

namespace {

// The two themes give each group a different colour, and Panel also a different opacity (0.8 and
// 0.9), so a test can tell a taken alpha from a kept one. Elements adopt a theme by its address,
// so the returned data has to outlive the element that uses it.
ThemesData DayAndNight() {
  ThemesData data;
  data.targetGroups = {"Text", "Panel"};
  data.defaultThemeName = "Day";
  data.themes = {
      ThemesData::Theme("Day", {{"Text", Rgba{0, 0, 0, 1}}, {"Panel", Rgba{1, 1, 1, 0.8f}}}),
      ThemesData::Theme("Night", {{"Text", Rgba{1, 1, 1, 1}}, {"Panel", Rgba{0, 0, 0, 0.9f}}})};
  return data;
}

}  // namespace

TEST(ThemedElementCore, AdoptsOnlyANewNonEmptyTheme) {
  const ThemesData data = DayAndNight();
  ThemedElementCore element;
  EXPECT_FALSE(element.Adopt(nullptr));
  EXPECT_TRUE(element.Adopt(&data.themes[0]));
  // Adopting the theme already held answers false, and so does null, which also leaves the held
  // theme in place. Callers use the answer to decide whether to recolour.
  EXPECT_FALSE(element.Adopt(&data.themes[0]));
  EXPECT_FALSE(element.Adopt(nullptr));
  EXPECT_EQ(element.CurrentTheme(), &data.themes[0]);
  EXPECT_TRUE(element.Adopt(&data.themes[1]));
}

TEST(ThemedElementCore, TakesTheEntryColourAndOptionallyKeepsItsOpacity) {
  const ThemesData data = DayAndNight();
  ThemedElementCore element;
  element.targetGroup = "Panel";
  EXPECT_EQ(element.Resolve(Rgba{0.2f, 0.2f, 0.2f, 0.5f}), std::nullopt) << "no theme yet";
  EXPECT_FALSE(element.currentEntry().has_value());

  element.Adopt(&data.themes[0]);
  EXPECT_EQ(element.Resolve(Rgba{0.2f, 0.2f, 0.2f, 0.5f}), (Rgba{1, 1, 1, 0.8f}));
  ASSERT_TRUE(element.currentEntry().has_value());
  EXPECT_EQ(element.currentEntry()->targetGroup, "Panel");

  // A half-transparent image keeps its half transparency through theme changes.
  element.useColorAlpha = false;
  // Each result is fed back in as the next present colour: Day gives (1, 1, 1, 0.5), then Night
  // gives (0, 0, 0, 0.5). An alpha taken from either entry would show at once.
  Rgba present{0.2f, 0.2f, 0.2f, 0.5f};
  for (const auto& theme : data.themes) {
    element.Adopt(&theme);
    present = *element.Resolve(present);
    EXPECT_EQ(present.a, 0.5f) << theme.name;
  }
  EXPECT_EQ(present, (Rgba{0, 0, 0, 0.5f}));
}

TEST(ThemedElementCore, UnknownTargetGroupIsAnError) {
  const ThemesData data = DayAndNight();
  ThemedElementCore element;
  element.targetGroup = "Border";
  // Adopting does not check the group against the theme. The error comes only when a colour is
  // resolved.
  element.Adopt(&data.themes[0]);
  try {
    (void)element.Resolve(Rgba{});
    ADD_FAILURE() << "no error";
  } catch (const UnknownTargetGroupError& e) {
    EXPECT_STREQ(e.what(), "Unknown target group: Border");
  }
  EXPECT_FALSE(element.currentEntry().has_value());
}

TEST(ThemedElementCore, MissingComponentWarningText) {
  EXPECT_EQ(ThemedElementCore::MissingComponentWarning("TopBar"),
            "ThemedElement: No supported component found (name: TopBar)");
}

// The wiring the component does: adopt the manager's theme at creation, then follow ThemeChanged.
TEST(ThemedElementCore, FollowsTheManager) {
  const Rgba grey{0.5f, 0.5f, 0.5f, 1}, black{0, 0, 0, 1}, white{1, 1, 1, 1};
  const struct {
    bool withData;
    std::vector<Rgba> expected;
  } cases[] = {
      {true, {black, white, black}},
      {false, {grey, grey, grey}},  // no theme data: the element never changes, and no error
  };
  for (const auto& c : cases) {
    ThemeSelector selector;
    selector.Load(c.withData ? std::optional(DayAndNight()) : std::nullopt);
    ThemedElementCore element;
    element.targetGroup = "Text";
    Rgba color = grey;
    auto apply = [&] {
      // An empty result leaves the colour as it was.
      if (auto target = element.Resolve(color)) color = *target;
    };
    std::vector<Rgba> seen;
    if (element.Adopt(selector.CurrentTheme())) apply();
    seen.push_back(color);
    selector.ThemeChanged().AddListener([&](const ThemesData::Theme* t) {
      if (element.Adopt(t)) apply();
    });
    // With two themes, two steps go to Night and back round to Day, hence black, white, black. The
    // colour is read straight after each step, so listeners must have run before UseNextTheme
    // returns.
    for (int i = 0; i < 2; ++i) {
      selector.UseNextTheme();
      seen.push_back(color);
    }
    EXPECT_EQ(seen, c.expected) << (c.withData ? "with data" : "without data");
  }
}
