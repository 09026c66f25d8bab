// ThemedElement: subscription to the theme manager, component look-up and colour transitions.
#include "app/themes/ThemedElement.h"

#include "app/themes/ThemeManagerComponent.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/UIGraphic.h"

namespace Tamsel::Themes {

namespace {
// Carries colours from the theme manager to one component of the object. Awake subscribes and
// adopts the theme already current, and later themes arrive through OnThemeChanged; both, like
// SetTargetGroup, end in UpdateElement, which asks _core for the colour to reach and sets it or
// starts a tween. The component is reached only through the _getColor and _setColor pair that
// FindComponent fills.
Rgba ToRgba(Engine::Color c) {
  return {c.r, c.g, c.b, c.a};
}
Engine::Color ToColor(Rgba c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

void ThemedElement::Awake() {
  ThemeManager* manager = ThemeManager::current(scene());
  if (!manager) return;
  _subscription = manager->ThemeChanged().Subscribe(
      [this](const ThemesData::Theme* theme) { OnThemeChanged(theme); });
  _eventBound = true;
  // The subscription reports only later changes, so a theme that is already current has to be
  // taken here.
  if (_core.Adopt(manager->CurrentTheme())) UpdateElement(Engine::Ease::Linear, 0);
}

void ThemedElement::OnDestroy() {
  // The tween and the subscription hold callbacks that capture this element or its component, so
  // both end with it.
  _currentTween.Kill(false);
  _subscription.Reset();
  _eventBound = false;
}

void ThemedElement::OnThemeChanged(const ThemesData::Theme* newTheme) {
  if (_core.Adopt(newTheme)) UpdateElement(Engine::Ease::Linear, 0);
}

void ThemedElement::SetTargetGroup(std::string group) {
  SetTargetGroup(std::move(group), Engine::Ease::Linear, 0);
}

void ThemedElement::SetTargetGroup(std::string group, Engine::Ease transitionEase,
                                   float transitionDuration) {
  _targetGroup.value = std::move(group);
  UpdateElement(transitionEase, transitionDuration);
}

bool ThemedElement::FindComponent() {
  // The search runs once even when it finds nothing; a component added afterwards is not picked
  // up.
  if (_searched) return static_cast<bool>(_setColor);
  _searched = true;
  Engine::GameObject& object = gameObject();
  if (auto* graphic = object.GetComponent<Engine::UIGraphic>()) {
    _getColor = [graphic] { return graphic->color; };
    _setColor = [graphic](Engine::Color c) { graphic->color = c; };
    _colorTarget = graphic;
  } else if (auto* text = object.GetComponent<Engine::TextMesh>()) {
    _getColor = [text] { return text->color; };
    _setColor = [text](Engine::Color c) { text->color = c; };
    _colorTarget = text;
  } else if (auto* camera = object.GetComponent<Engine::Camera>()) {
    _getColor = [camera] { return camera->backgroundColor; };
    _setColor = [camera](Engine::Color c) { camera->backgroundColor = c; };
    _colorTarget = camera;
  }
  return static_cast<bool>(_setColor);
}

void ThemedElement::UpdateElement(Engine::Ease ease, float duration) {
  // Before a theme is adopted, a new target group is only stored; the first adopted theme then
  // applies it.
  if (!_core.CurrentTheme()) return;
  if (!FindComponent()) {
    if (!_warned) {
      _warned = true;
      Engine::Log::Warning(ThemedElementCore::MissingComponentWarning(gameObject().name));
    }
    return;
  }
  _core.targetGroup = _targetGroup.value;
  _core.useColorAlpha = useColorAlpha;
  const Engine::Color present = _getColor();
  // Resolved before the running tween is killed, so when an unknown group throws, that transition
  // goes on.
  const std::optional<Rgba> target = _core.Resolve(ToRgba(present));  // may throw: unknown group
  _currentTween.Kill(false);
  _currentTween = {};
  if (!target) return;
  if (duration > 0) {
    _currentTween = scene()
                        .tweens()
                        .To<Engine::Color>(_getColor, _setColor, ToColor(*target), duration)
                        .SetEase(ease)
                        .SetTarget(_colorTarget);
    Engine::Tween handle = _currentTween;
    _currentTween.OnComplete([this, handle] {
      // Clears the member only while it still holds this tween, so a transition started since is
      // not forgotten.
      if (_currentTween == handle) _currentTween = {};
    });
  } else {
    _setColor(ToColor(*target));
  }
}

}  // namespace Tamsel::Themes
