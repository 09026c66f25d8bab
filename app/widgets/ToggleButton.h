// ToggleButton: an on/off control that cross-fades its two graphics and recolours its backgrounds.
#pragma once

#include <vector>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIEvents.h"

namespace Engine {
class UIGraphic;
}

namespace Tamsel {

// The effect lasts EffectDuration whatever transitionFadeDuration says, unless that is
// InstantThreshold or less, which makes it instant: the field only chooses between the two.
// The on/off graphics fade through their tint's alpha (ignoring the time scale); the
// backgrounds' colours tween to bgColorOn / bgColorOff, keeping their own alpha when
// preserveBackgroundAlpha is set.
class ToggleButton : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  static constexpr float EffectDuration = 0.1f;
  static constexpr float InstantThreshold = 0.0001f;

  Engine::UIGraphic* graphicOn = nullptr;
  Engine::UIGraphic* graphicOff = nullptr;
  std::vector<Engine::UIGraphic*> backgroundGraphics;
  Engine::Color bgColorOn = Engine::Color::White();
  Engine::Color bgColorOff = Engine::Color::White();
  bool preserveBackgroundAlpha = true;
  float transitionFadeDuration = 0.1f;
  bool interactable = true;
  Tamsel::ServiceEvent<bool> onValueChanged;

  ToggleButton() = default;
  ToggleButton(const ToggleButton&) = delete;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // Active, its own flag and the transparency groups above allow it.
  bool IsInteractable() const;

  void OnPointerClick(Engine::PointerEventData& data) override;
  void OnSubmit();

 protected:
  void OnEnable() override { PlayEffect(true); }
  void Start() override { PlayEffect(true); }

 private:
  void Set(bool value, bool notify);
  void PlayEffect(bool instant);
  void Toggle();

  bool _isOn = false;
  std::vector<Engine::Tween> _activeTweens;
  Engine::Tween _fadeOn, _fadeOff;
};

}  // namespace Tamsel
