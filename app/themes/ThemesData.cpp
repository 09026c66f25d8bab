// Look-ups in the library's theme data.
#include "app/themes/ThemesData.h"

#include <stdexcept>

namespace Tamsel::Themes {

// Answers look-ups by group, by name and by address. FindEntry uses a sorted index built on first
// use, while the theme look-ups scan the list in order, so the first of two equal names wins.
// DefaultTheme builds on FindTheme and falls back to the first theme.
const ThemesData::ThemeEntry* ThemesData::Theme::FindEntry(std::string_view targetGroup) const {
  if (!_entriesByGroup) {
    std::map<std::string, ThemeEntry, std::less<>> index;
    for (const ThemeEntry& entry : entries) {
      if (!index.emplace(entry.targetGroup, entry).second)
        throw std::invalid_argument("Theme \"" + name + "\" repeats the target group \"" +
                                    entry.targetGroup + "\"");
    }
    // Stored only when complete, so a repeated group throws again on the next call.
    _entriesByGroup = std::move(index);
  }
  auto it = _entriesByGroup->find(targetGroup);
  // Points into the index's own copy, not into `entries`.
  return it == _entriesByGroup->end() ? nullptr : &it->second;
}

const ThemesData::Theme* ThemesData::FindTheme(std::string_view name) const {
  for (const Theme& theme : themes)
    if (theme.name == name) return &theme;
  return nullptr;
}

const ThemesData::Theme* ThemesData::DefaultTheme() const {
  if (const Theme* theme = FindTheme(defaultThemeName)) return theme;
  return themes.empty() ? nullptr : &themes.front();
}

int ThemesData::IndexOf(const Theme* theme) const {
  // Compared by address, so a copy of a theme, even with the same name, gives -1.
  for (std::size_t i = 0; i < themes.size(); ++i)
    if (&themes[i] == theme) return static_cast<int>(i);
  return -1;
}

}  // namespace Tamsel::Themes
