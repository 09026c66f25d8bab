// ToggleButton: state changes, the cross-fade and the background colour tweens.
#include "app/widgets/ToggleButton.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIGraphic.h"

namespace Tamsel {

// Turns clicks and submits into a state change and shows it on the graphics. Both go through
// Toggle, which is where interactability is checked, so code calling SetIsOn can also switch a
// disabled button. Set stores the new state before PlayEffect, which reads it to choose its
// targets, and raises onValueChanged last.
bool ToggleButton::IsInteractable() const {
  return interactable && isActiveAndEnabled() && Engine::GroupsAllowInteraction(gameObject());
}

void ToggleButton::Set(bool value, bool notify) {
  // Setting the same value again neither restarts the effect nor notifies.
  if (value == _isOn) return;
  _isOn = value;
  PlayEffect(transitionFadeDuration <= InstantThreshold);
  if (notify) onValueChanged.Raise(_isOn);
}

void ToggleButton::PlayEffect(bool instant) {
  const float d = instant ? 0 : EffectDuration;
  Engine::Tweens& tweens = scene().tweens();
  auto crossFade = [&](Engine::UIGraphic* graphic, float alpha, Engine::Tween& fade) {
    // An older fade must end first, even for an instant change, or it would go on writing its own
    // alpha over the new one.
    fade.Kill();
    if (!graphic) return;
    if (d <= 0) {
      graphic->tint.edit()->a = alpha;
      return;
    }
    fade = tweens
               .To<float>([graphic] { return graphic->tint->a; },
                          [graphic](float a) { graphic->tint.edit()->a = a; }, alpha, d)
               .SetEase(Engine::Ease::Linear)
               .SetIgnoreTimeScale()
               .SetTarget(graphic);
  };
  crossFade(graphicOn, _isOn ? 1.0f : 0.0f, _fadeOn);
  crossFade(graphicOff, _isOn ? 0.0f : 1.0f, _fadeOff);

  for (Engine::Tween& tween : _activeTweens) tween.Kill();
  _activeTweens.clear();
  for (Engine::UIGraphic* graphic : backgroundGraphics) {
    if (!graphic) continue;
    Engine::Color target = _isOn ? bgColorOn : bgColorOff;
    // This is the alpha of the graphic's colour, separate from the tint alpha that the cross-fade
    // writes.
    if (preserveBackgroundAlpha) target.a = graphic->color->a;
    if (instant) {
      graphic->color = target;
      continue;
    }
    _activeTweens.push_back(
        tweens
            .To<Engine::Color>([graphic] { return graphic->color; },
                               [graphic](Engine::Color c) { graphic->color = c; }, target,
                               EffectDuration)
            .SetTarget(graphic));
  }
}

void ToggleButton::Toggle() {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void ToggleButton::OnPointerClick(Engine::PointerEventData&) {
  Toggle();  // every pointer this engine reports is a primary one
}

void ToggleButton::OnSubmit() {
  Toggle();
}

}  // namespace Tamsel
