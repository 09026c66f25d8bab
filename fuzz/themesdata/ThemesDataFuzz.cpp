// Fuzz target: the theme-data reader either refuses a document or returns data whose look-ups hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/themes/ThemesDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Tamsel::Themes;
  ThemesData themes;
  try {
    themes = ThemesDataReader::Read(std::span(data, size));
  } catch (const ThemesDataError&) {
    return 0;
  }
  // An accepted document never repeats a group in a theme nor uses an unlisted one, so no look-up
  // may throw and every entry is found under its own group.
  for (const auto& theme : themes.themes) {
    for (const auto& entry : theme.entries) {
      const auto* found = theme.FindEntry(entry.targetGroup);
      if (found == nullptr || !(*found == entry)) std::abort();
    }
    for (const auto& group : themes.targetGroups) (void)theme.FindEntry(group);
  }
  const auto* def = themes.DefaultTheme();
  if (!themes.themes.empty() && themes.IndexOf(def) < 0) std::abort();
  return 0;
}
