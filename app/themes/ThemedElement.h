// ThemedElement: recolours its object's coloured component from the library theme's target group.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/themes/ThemedElementCore.h"
#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace Tamsel::Themes {

class ThemeManager;

// The coloured component is looked for on first use, in this order: an interface graphic (image
// or label), a 3-D text, a camera's background. Without one the element warns once and stays
// inert. A new theme stops a running colour transition where it is, without completing it.
class ThemedElement : public Engine::Component {
 public:
  struct TargetGroupProperty {
    std::string value;
  };

  TargetGroupProperty _targetGroup;
  bool useColorAlpha = true;

  ThemedElement() = default;
  // A copy takes the settings; it finds its own component and theme when it wakes.
  ThemedElement(const ThemedElement& other)
      : Engine::Component(other),
        _targetGroup(other._targetGroup),
        useColorAlpha(other.useColorAlpha) {}

  const std::string& TargetGroup() const { return _targetGroup.value; }
  // Applies at once (linear, duration 0).
  void SetTargetGroup(std::string group);
  // Animates over `transitionDuration` seconds when it is above 0.
  void SetTargetGroup(std::string group, Engine::Ease transitionEase, float transitionDuration);

  const std::optional<ThemesData::ThemeEntry>& currentEntry() const { return _core.currentEntry(); }
  const ThemesData::Theme* CurrentTheme() const { return _core.CurrentTheme(); }
  bool transitionRunning() const { return _currentTween.IsActive(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnThemeChanged(const ThemesData::Theme* newTheme);
  void UpdateElement(Engine::Ease ease, float duration);
  bool FindComponent();

  ThemedElementCore _core;
  std::function<Engine::Color()> _getColor;
  std::function<void(Engine::Color)> _setColor;
  const void* _colorTarget = nullptr;
  bool _searched = false;
  bool _warned = false;
  bool _eventBound = false;
  Subscription _subscription;
  Engine::Tween _currentTween;
};

}  // namespace Tamsel::Themes
