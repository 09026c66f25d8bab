// The game theme manager's rules: index wrapping, the next theme, and what a theme recolours.
#pragma once

#include <string_view>
#include <vector>

#include "app/themes/ThemeInfo.h"

class ThemeSwitcher {
 public:
  // The views and store a theme is pushed into, in the order UseTheme calls them. Every change is
  // immediate; each view also keeps the colours for items it makes later.
  class Targets {
   public:
    virtual ~Targets() = default;
    virtual void StoreThemeIndex(int index) = 0;                         // "theme_index"
    virtual void SetGridBackground(const ThemeInfo::Color& color) = 0;   // grid camera background
    virtual void SetGridLetterColor(const ThemeInfo::Color& color) = 0;  // WordGrid.letterColor
    virtual void SetWordListBackground(const ThemeInfo::Color& color) = 0;
    virtual void SetWordListColors(const ThemeInfo::Color& normal,
                                   const ThemeInfo::Color& found) = 0;
    virtual void SetGameOverColors(const ThemeInfo::Color& title, const ThemeInfo::Color& bestTimes,
                                   const ThemeInfo::Color& text, const ThemeInfo::Color& times) = 0;
  };

  static constexpr std::string_view ThemeChangedEvent = "theme_changed";

  // Throws std::invalid_argument when `themes` is empty.
  explicit ThemeSwitcher(std::vector<ThemeInfo> themes);

  const std::vector<ThemeInfo>& Themes() const { return _themes; }

  // `index` reduced to 0 .. count - 1. A negative index (never written by the game, but a stored
  // integer can hold one) wraps the same way instead of indexing outside the list.
  static int WrapIndex(long long index, int count);

  // Applies theme `themeIndex` (wrapped) to `targets`, storing the wrapped index first. Returns it.
  int UseTheme(long long themeIndex, Targets& targets) const;

  // Applies the theme after `storedIndex`, wrapping to 0 after the last. Returns the index applied;
  // the caller then logs ThemeChangedEvent without parameters.
  int UseNextTheme(int storedIndex, Targets& targets) const;

 private:
  std::vector<ThemeInfo> _themes;
};
