// Whether the desktop asks applications for dark colours (GTK_THEME, then the GNOME setting).
#pragma once

#include <optional>
#include <string_view>

namespace Engine::DesktopTheme {

// A GTK_THEME value: a theme name with an optional ":dark" or ":light" variant.
// Answers only for an explicit variant.
std::optional<bool> GtkThemeIsDark(std::string_view gtkTheme);
// The output of `gsettings get org.gnome.desktop.interface color-scheme` ("'prefer-dark'\n").
// Answers only for a value it knows: 'prefer-dark', 'prefer-light' and 'default' (light).
std::optional<bool> ColorSchemeIsDark(std::string_view gsettingsOutput);
// GTK_THEME when it names a variant, else the GNOME colour scheme (gsettings is spawned with an
// argument vector and given at most `timeoutMs` to answer), else light.
bool PrefersDark(int timeoutMs = 1000);

}  // namespace Engine::DesktopTheme
