// The rules of a themed element: when it adopts a theme and which colour it takes from it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/themes/ThemesData.h"

namespace Tamsel::Themes {

// Raised while applying a theme to an element whose target group the theme does not have.
class UnknownTargetGroupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The engine component (ThemedElement) owns one of these, finds its coloured component and runs
// the colour transitions; everything decided from the theme data is here.
class ThemedElementCore {
 public:
  using Theme = ThemesData::Theme;

  std::string targetGroup;    // the TargetGroupProperty value
  bool useColorAlpha = true;  // false: the element keeps its own opacity

  const Theme* CurrentTheme() const { return _currentTheme; }
  // The entry last applied.
  const std::optional<ThemesData::ThemeEntry>& currentEntry() const { return _currentEntry; }

  // At creation (with the manager's current theme) and on ThemeChanged(newTheme): adopts a theme
  // that is not empty and differs from the element's own. True when it did, and the element must
  // then apply it at once.
  bool Adopt(const Theme* theme);

  // The colour to reach, from the component's `present` colour: nothing when the element has no
  // theme; else the entry's red, green and blue with the entry's alpha (or, without
  // useColorAlpha, the present alpha), recording the entry as currentEntry. Throws
  // UnknownTargetGroupError "Unknown target group: <group>" when the theme lacks the group, and
  // std::invalid_argument when the theme repeats a group. Call it only after the coloured
  // component was found: an element without one warns and does nothing, whatever its group.
  std::optional<Rgba> Resolve(const Rgba& present);

  // The warning an element without a supported coloured component logs, once, before staying inert.
  static std::string MissingComponentWarning(std::string_view objectName);

 private:
  const Theme* _currentTheme = nullptr;
  std::optional<ThemesData::ThemeEntry> _currentEntry;
};

}  // namespace Tamsel::Themes
