// The rules of a themed element.
#include "app/themes/ThemedElementCore.h"

namespace Tamsel::Themes {

// Decides whether an element takes a new theme and which colour it gets from it. Adopt must have
// accepted a theme before Resolve yields a colour.
bool ThemedElementCore::Adopt(const Theme* theme) {
  if (theme == nullptr || theme == _currentTheme) return false;
  _currentTheme = theme;
  return true;
}

std::optional<Rgba> ThemedElementCore::Resolve(const Rgba& present) {
  if (_currentTheme == nullptr) return std::nullopt;
  const ThemesData::ThemeEntry* entry = _currentTheme->FindEntry(targetGroup);
  if (entry == nullptr) throw UnknownTargetGroupError("Unknown target group: " + targetGroup);
  // Recorded only once the group is found, so a throw keeps the previous entry.
  _currentEntry = *entry;
  Rgba target = entry->color;
  // With an entry alpha of 1 and a present alpha of 0.5, the target keeps 0.5.
  if (!useColorAlpha) target.a = present.a;
  return target;
}

std::string ThemedElementCore::MissingComponentWarning(std::string_view objectName) {
  return "ThemedElement: No supported component found (name: " + std::string(objectName) + ")";
}

}  // namespace Tamsel::Themes
