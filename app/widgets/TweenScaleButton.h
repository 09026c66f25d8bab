// TweenScaleButton and TweenTintButton: tween buttons that scale their object or tint a graphic.
#pragma once

#include "app/widgets/TweenButtonBase.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIGraphic.h"

namespace Tamsel {

// Shrinks a little while pressed.
class TweenScaleButton : public TweenButtonBase<Engine::Vector3> {
 public:
  // In seconds; handed over once, when the state machine is built, so set it before the button is
  // first enabled.
  float transitionDuration = 0.1f;
  Engine::Vector3 normalScale{1, 1, 1};
  // Only x and y shrink: an object 200 wide shows 180 wide while pressed.
  Engine::Vector3 pressedScale{0.9f, 0.9f, 1};
  Engine::Vector3 disabledScale{1, 1, 1};

 protected:
  float TransitionDuration() const override { return transitionDuration; }
  // Reads the live scale, so a release in the middle of a press animates back from the size
  // reached so far.
  Engine::Vector3 Getter() const override { return transform().localScale; }
  // Replaces the whole local scale, so an object with a scale of its own needs it in all three
  // state values.
  void Setter(Engine::Vector3 value) override { transform().localScale = value; }
  Engine::Vector3 NormalStateValue() const override { return normalScale; }
  Engine::Vector3 PressedStateValue() const override { return pressedScale; }
  Engine::Vector3 DisabledStateValue() const override { return disabledScale; }
};

// Tints targetGraphic by state (nothing without one).
class TweenTintButton : public TweenButtonBase<Engine::Color> {
 public:
  float transitionDuration = 0.1f;
  Engine::Color normalColor = Engine::Color::White();
  Engine::Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  // Alpha is halved along with the colour.
  Engine::Color disabledColor{0.5f, 0.5f, 0.5f, 0.5f};

 protected:
  float TransitionDuration() const override { return transitionDuration; }
  Engine::Color Getter() const override {
    // White stands in without a graphic, so the tween still has a value to start from.
    return targetGraphic ? targetGraphic->tint.get() : Engine::Color::White();
  }
  void Setter(Engine::Color value) override {
    // The pointer is checked at each write, so a graphic assigned later is tinted from the next
    // write on.
    if (targetGraphic) targetGraphic->tint = value;
  }
  Engine::Color NormalStateValue() const override { return normalColor; }
  Engine::Color PressedStateValue() const override { return pressedColor; }
  Engine::Color DisabledStateValue() const override { return disabledColor; }
};

}  // namespace Tamsel
