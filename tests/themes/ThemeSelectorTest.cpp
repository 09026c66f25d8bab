// The library theme manager's rules: default theme, named and next themes, ThemeChanged.
#include <gtest/gtest.h>

#include <vector>

#include "app/themes/ThemeSelector.h"
#include "tests/support/LogCapture.h"

using Tamsel::Themes::ThemesData;
using Tamsel::Themes::ThemeSelector;

namespace {

// The three names and their order are fixed, and the tests rely on A being first and C last.
// `defaultName` need not match any of them.
ThemesData ThreeThemes(const char* defaultName) {
  ThemesData data;
  data.defaultThemeName = defaultName;
  data.themes = {ThemesData::Theme("A"), ThemesData::Theme("B"), ThemesData::Theme("C")};
  return data;
}

// Records the names ThemeChanged reports ("" for an empty theme).
struct Recorder {
  std::vector<std::string> names;
  // The handler captures `this`, so the recorder must not move and must outlive the subscription.
  // The tests declare the recorder first, which destroys it last.
  Tamsel::Subscription Attach(ThemeSelector& selector) {
    return selector.ThemeChanged().Subscribe(
        [this](const ThemesData::Theme* t) { names.push_back(t ? t->name : ""); });
  }
};

}  // namespace

TEST(ThemeSelector, WithoutDataNothingIsCurrentAndNothingHappens) {
  TestSupport::LogCapture log;
  ThemeSelector selector;
  Recorder events;
  const Tamsel::Subscription attached = events.Attach(selector);
  selector.Load(std::nullopt);
  EXPECT_EQ(selector.LoadedData(), nullptr);
  EXPECT_EQ(selector.CurrentTheme(), nullptr);
  // Moving on without data is silent, while asking for a theme by name logs one warning; neither
  // raises ThemeChanged.
  selector.UseNextTheme();
  selector.SetCurrentTheme("A");
  EXPECT_EQ(selector.CurrentTheme(), nullptr);
  EXPECT_TRUE(events.names.empty());
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "[ThemeManager] Theme not found: A"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST(ThemeSelector, LoadMakesTheDefaultThemeCurrent) {
  const struct {
    const char* defaultName;
    // "Default" and "" match no theme, so the first one, A, is expected.
    const char* expected;
  } cases[] = {{"B", "B"}, {"Default", "A"}, {"", "A"}};
  for (const auto& c : cases) {
    ThemeSelector selector;
    Recorder events;
    const Tamsel::Subscription attached = events.Attach(selector);
    selector.Load(ThreeThemes(c.defaultName));
    ASSERT_NE(selector.CurrentTheme(), nullptr);
    EXPECT_EQ(selector.CurrentTheme()->name, c.expected);
    // Compares pointers: both calls must give the same theme object, not an equal copy.
    EXPECT_EQ(selector.DefaultTheme(), selector.CurrentTheme());
    EXPECT_EQ(events.names, std::vector<std::string>{c.expected});
  }
}

TEST(ThemeSelector, EmptyThemeListLeavesNoCurrentTheme) {
  ThemeSelector selector;
  ThemesData data;
  data.themes.clear();
  selector.Load(std::move(data));
  selector.UseNextTheme();
  EXPECT_EQ(selector.CurrentTheme(), nullptr);
  // Data with no themes still counts as loaded, unlike Load(std::nullopt), after which LoadedData
  // is null.
  EXPECT_NE(selector.LoadedData(), nullptr);
}

TEST(ThemeSelector, SetCurrentThemeByName) {
  TestSupport::LogCapture log;
  ThemeSelector selector;
  selector.Load(ThreeThemes("A"));
  // Attached after Load, so the event for the default theme is not among the recorded names.
  Recorder events;
  const Tamsel::Subscription attached = events.Attach(selector);

  selector.SetCurrentTheme("C");
  selector.SetCurrentTheme("C");  // already current: no event
  selector.SetCurrentTheme("Z");  // unknown: warning, no change
  EXPECT_EQ(selector.CurrentTheme()->name, "C");
  EXPECT_EQ(events.names, std::vector<std::string>{"C"});
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "Theme not found: Z"), 1);
}

TEST(ThemeSelector, UseNextThemeWrapsAround) {
  ThemeSelector selector;
  selector.Load(ThreeThemes("B"));
  Recorder events;
  const Tamsel::Subscription attached = events.Attach(selector);
  // From B the steps are C, A, B, C: four steps over three themes pass the end of the list once
  // and go one beyond a full round.
  for (int i = 0; i < 4; ++i) selector.UseNextTheme();
  EXPECT_EQ(events.names, (std::vector<std::string>{"C", "A", "B", "C"}));
}

TEST(ThemeSelector, LoadTwiceIsAnError) {
  ThemeSelector selector;
  selector.Load(ThreeThemes("A"));
  EXPECT_THROW(selector.Load(ThreeThemes("A")), std::logic_error);
  // The refused second load must leave the first one's current theme in place.
  EXPECT_EQ(selector.CurrentTheme()->name, "A");
}

TEST(ThemeSelector, HandlersMayUnsubscribeWhileRaised) {
  ThemeSelector selector;
  selector.Load(ThreeThemes("A"));
  int firstCalls = 0, secondCalls = 0, thirdCalls = 0;
  // Declared before the handlers because the first lambda captures both by reference. `second` is
  // still empty when that lambda is created and is filled before the first raise.
  Tamsel::Subscription second, first;
  first = selector.ThemeChanged().Subscribe([&](const ThemesData::Theme*) {
    ++firstCalls;
    first.Reset();   // itself
    second.Reset();  // a later one
  });
  second = selector.ThemeChanged().Subscribe([&](const ThemesData::Theme*) { ++secondCalls; });
  // Added last, after the handler that gets removed. Its count of 2 shows that removals during a
  // raise neither skip a later listener nor end the raise.
  selector.ThemeChanged().AddListener([&](const ThemesData::Theme*) { ++thirdCalls; });
  selector.UseNextTheme();
  selector.UseNextTheme();
  EXPECT_EQ(firstCalls, 1);
  // Stays 0 although it was subscribed when the raise began: a handler removed by an earlier one
  // is not called in that same raise.
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(thirdCalls, 2);
}
