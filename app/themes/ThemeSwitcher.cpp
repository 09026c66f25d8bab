// The game theme manager's rules.
#include "app/themes/ThemeSwitcher.h"

#include <stdexcept>
#include <utility>

// Turns a theme index of any size or sign into a valid one and pushes that theme's colours into
// the targets. UseNextTheme adds one and goes through UseTheme, which wraps the index. Refusing an
// empty list here is what lets UseTheme wrap and index without a check of its own.
ThemeSwitcher::ThemeSwitcher(std::vector<ThemeInfo> themes) : _themes(std::move(themes)) {
  if (_themes.empty()) throw std::invalid_argument("ThemeManager needs at least one theme");
}

int ThemeSwitcher::WrapIndex(long long index, int count) {
  if (count <= 0) throw std::invalid_argument("theme count must be positive");
  // The remainder takes the sign of the index: with 5 themes, -1 leaves -1 and becomes 4, while 7
  // gives 2.
  long long r = index % count;
  if (r < 0) r += count;
  return static_cast<int>(r);
}

int ThemeSwitcher::UseTheme(long long themeIndex, Targets& targets) const {
  const int index = WrapIndex(themeIndex, static_cast<int>(_themes.size()));
  const ThemeInfo& t = _themes[static_cast<std::size_t>(index)];
  targets.StoreThemeIndex(index);
  targets.SetGridBackground(t.gridBackground);
  targets.SetGridLetterColor(t.gridLetter);
  targets.SetWordListBackground(t.wordListBackground);
  targets.SetWordListColors(t.wordListNormal, t.wordListFound);
  targets.SetGameOverColors(t.gameOverTitle, t.gameOverBestTimes, t.gameOverText, t.gameOverTimes);
  return index;
}

int ThemeSwitcher::UseNextTheme(int storedIndex, Targets& targets) const {
  // Widened before adding, so the largest int does not overflow.
  return UseTheme(static_cast<long long>(storedIndex) + 1, targets);
}
