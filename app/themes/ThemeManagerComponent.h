// The library theme manager: one per process, created on demand, holding the current named theme.
#pragma once

#include <string_view>

#include "app/themes/ThemeSelector.h"
#include "platform/engine/Component.h"

namespace Engine {
class Scene;
}

namespace Tamsel::Themes {

// Its creation step loads the "ThemesData" resource and makes the default theme current. It does
// not store its choice. Main thread only.
class ThemeManager : public Engine::Component {
 public:
  using Theme = ThemesData::Theme;
  static constexpr std::string_view ObjectName = "ThemeManager";

  ThemeManager() = default;
  // A copy is a manager of its own; it loads its data when it wakes.
  ThemeManager(const ThemeManager& other) : Engine::Component(other) {}
  ~ThemeManager() override;

  // The registered manager, or null.
  static ThemeManager* current();
  // The registered manager; without one, and while the application runs and is not quitting,
  // the manager found in `scene` or else a new object "ThemeManager" with one. Null during
  // shutdown.
  static ThemeManager* current(Engine::Scene& scene);
  // The quit notification has been seen (no manager is created from then on).
  static bool applicationIsQuitting() { return _applicationIsQuitting; }
  // For a process that starts a new scene after a quit (tests).
  static void ResetQuitting() { _applicationIsQuitting = false; }

  const Theme* CurrentTheme() const { return _selector.CurrentTheme(); }
  const Theme* DefaultTheme() const { return _selector.DefaultTheme(); }
  const ThemesData* LoadedData() const { return _selector.LoadedData(); }
  void SetCurrentTheme(std::string_view themeName) { _selector.SetCurrentTheme(themeName); }
  void UseNextTheme() { _selector.UseNextTheme(); }

  // ThemeChanged(newTheme).
  ServiceEvent<const Theme*>& ThemeChanged() { return _selector.ThemeChanged(); }

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  ThemeSelector _selector;
  bool _loaded = false;

  static inline ThemeManager* _current = nullptr;
  static inline bool _applicationIsQuitting = false;
};

}  // namespace Tamsel::Themes
