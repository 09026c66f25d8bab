// The library theme manager's state: the loaded theme data, the default and the current theme.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/themes/ThemesData.h"
#include "platform/base/ServiceEvent.h"

namespace Tamsel {
class TSLogger;
}

namespace Tamsel::Themes {

// Themes are compared by identity: a theme is one element of the loaded data, which the selector
// owns and never changes after Load, so the pointers it hands out stay valid for its lifetime.
class ThemeSelector {
 public:
  using Theme = ThemesData::Theme;
  using ThemeChangedHandler = std::function<void(const Theme* newTheme)>;

  ThemeSelector();
  ~ThemeSelector();
  ThemeSelector(const ThemeSelector&) = delete;
  ThemeSelector& operator=(const ThemeSelector&) = delete;

  // The manager's creation step. Without data nothing happens and the current theme stays empty.
  // Otherwise the default theme (the first named `defaultThemeName`, else the first) becomes
  // current, raising ThemeChanged if it differs. Throws std::logic_error when called twice.
  void Load(std::optional<ThemesData> data);

  const ThemesData* LoadedData() const { return _loadedData.get(); }
  const Theme* DefaultTheme() const { return _defaultTheme; }
  const Theme* CurrentTheme() const { return _currentTheme; }

  // Makes the first theme named `themeName` current; with none, logs the warning
  // "Theme not found: <name>" and changes nothing.
  void SetCurrentTheme(std::string_view themeName);

  // The theme after the current one, the first after the last, or the first when none is current.
  // Nothing without themes.
  void UseNextTheme();

  // ThemeChanged(newTheme): raised when the current theme becomes a different one.
  ServiceEvent<const Theme*>& ThemeChanged() { return _themeChanged; }

 private:
  void SetCurrent(const Theme* theme);

  std::unique_ptr<ThemesData> _loadedData;
  bool _loaded = false;
  const Theme* _defaultTheme = nullptr;
  const Theme* _currentTheme = nullptr;
  ServiceEvent<const Theme*> _themeChanged;
  std::shared_ptr<TSLogger> _logger;
};

}  // namespace Tamsel::Themes
