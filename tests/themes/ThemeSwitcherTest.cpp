// The game theme manager's rules: what a theme recolours, in which order, and index wrapping.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/themes/GameThemeList.h"
#include "app/themes/ThemeSwitcher.h"

using Tamsel::Themes::Rgba;

namespace {

// Records every call as text, in order.
class RecordingTargets : public ThemeSwitcher::Targets {
 public:
  std::vector<std::string> calls;
  int storedIndex = -1;
  ThemeInfo seen;

  void StoreThemeIndex(int index) override {
    storedIndex = index;
    calls.push_back("store " + std::to_string(index));
  }
  void SetGridBackground(const Rgba& c) override {
    seen.gridBackground = c;
    calls.push_back("grid background");
  }
  void SetGridLetterColor(const Rgba& c) override {
    seen.gridLetter = c;
    calls.push_back("letters");
  }
  void SetWordListBackground(const Rgba& c) override {
    seen.wordListBackground = c;
    calls.push_back("word list background");
  }
  void SetWordListColors(const Rgba& normal, const Rgba& found) override {
    seen.wordListNormal = normal;
    seen.wordListFound = found;
    calls.push_back("word list colours");
  }
  void SetGameOverColors(const Rgba& title, const Rgba& bestTimes, const Rgba& text,
                         const Rgba& times) override {
    seen.gameOverTitle = title;
    seen.gameOverBestTimes = bestTimes;
    seen.gameOverText = text;
    seen.gameOverTimes = times;
    calls.push_back("end screen colours");
  }
};

// Three themes told apart by their grid background's red channel (0, 1, 2 tenths).
std::vector<ThemeInfo> ThreeThemes() {
  std::vector<ThemeInfo> themes(3);
  for (int i = 0; i < 3; ++i) themes[static_cast<std::size_t>(i)].gridBackground.r = i / 10.0f;
  return themes;
}

}  // namespace

TEST(ThemeSwitcher, UseThemeStoresThenRecoloursEveryViewInOrder) {
  const ThemeSwitcher switcher(GameThemeList::Infos());
  RecordingTargets targets;
  EXPECT_EQ(switcher.UseTheme(1, targets), 1);
  EXPECT_EQ(targets.calls, (std::vector<std::string>{"store 1", "grid background", "letters",
                                                     "word list background", "word list colours",
                                                     "end screen colours"}));
  EXPECT_EQ(targets.seen, GameThemeList::All()[1].colors);
}

TEST(ThemeSwitcher, IndexesWrap) {
  const ThemeSwitcher switcher(ThreeThemes());
  const struct {
    bool next;
    long long index;
    int applied;
  } cases[] = {
      {true, 2, 0},  // next after the last theme is the first
      {true, 0, 1},
      {false, 7, 1},  // a stored index beyond the list wraps by the remainder
      {false, 3, 0},
      {false, -1, 2},  // a negative stored index wraps instead of indexing outside the list
      {false, -7, 2},
      {true, INT_MAX, 2},  // 2^31 mod 3, with no overflow
      {true, INT_MIN, 2},
  };
  for (const auto& c : cases) {
    RecordingTargets targets;
    const int applied = c.next ? switcher.UseNextTheme(static_cast<int>(c.index), targets)
                               : switcher.UseTheme(c.index, targets);
    EXPECT_EQ(applied, c.applied) << c.index << (c.next ? " (next)" : "");
    EXPECT_EQ(targets.storedIndex, c.applied);
    EXPECT_FLOAT_EQ(targets.seen.gridBackground.r, c.applied / 10.0f);
  }
  EXPECT_EQ(ThemeSwitcher::ThemeChangedEvent, "theme_changed");
}

TEST(ThemeSwitcher, NeedsAtLeastOneTheme) {
  EXPECT_THROW(ThemeSwitcher({}), std::invalid_argument);
  EXPECT_THROW((void)ThemeSwitcher::WrapIndex(1, 0), std::invalid_argument);
}
