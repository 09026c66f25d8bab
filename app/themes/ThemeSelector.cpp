// The library theme manager's state and its ThemeChanged event.
#include "app/themes/ThemeSelector.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/diagnostics/TSLogger.h"

namespace Tamsel::Themes {

// Keeps the current theme as a pointer into the data that Load takes over; choosing by name or by
// position ends in SetCurrent, which alone moves that pointer and raises the event.
ThemeSelector::ThemeSelector() : _logger(TSLogger::Create("ThemeManager")) {}

ThemeSelector::~ThemeSelector() = default;

void ThemeSelector::Load(std::optional<ThemesData> data) {
  if (_loaded) throw std::logic_error("ThemeSelector::Load called twice");
  // Set before the data check, so a call without data also uses up the one permitted Load.
  _loaded = true;
  if (!data) return;
  _loadedData = std::make_unique<ThemesData>(std::move(*data));
  _defaultTheme = _loadedData->DefaultTheme();
  SetCurrent(_defaultTheme);
}

void ThemeSelector::SetCurrentTheme(std::string_view themeName) {
  const Theme* theme = _loadedData ? _loadedData->FindTheme(themeName) : nullptr;
  if (theme == nullptr) {
    _logger->LogWarning("Theme not found: " + std::string(themeName));
    return;
  }
  SetCurrent(theme);
}

void ThemeSelector::UseNextTheme() {
  if (!_loadedData || _loadedData->themes.empty()) return;
  const auto& themes = _loadedData->themes;
  const int current = _loadedData->IndexOf(_currentTheme);
  // With three themes, index 2 gives 3 % 3 = 0; a lone theme gives itself, and SetCurrent then
  // raises nothing.
  const std::size_t next =
      current < 0 ? 0 : (static_cast<std::size_t>(current) + 1) % themes.size();
  SetCurrent(&themes[next]);
}

void ThemeSelector::SetCurrent(const Theme* theme) {
  if (theme == _currentTheme) return;
  // Stored before the event, so a handler reading CurrentTheme already gets the new theme.
  _currentTheme = theme;
  _themeChanged.Raise(theme);
}

}  // namespace Tamsel::Themes
