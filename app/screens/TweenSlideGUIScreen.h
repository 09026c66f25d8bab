// TweenSlideGUIScreen: a screen that slides in from the right and out to the left.
#pragma once

#include "app/screens/TweenGUIScreen.h"
#include "platform/engine/Math.h"

namespace Tamsel {

// Moves its rectangle's anchored position over 0.5 s with cubic ease-out: in from one width to
// the right (the width of its size delta when created), out to one width to the left.
class TweenSlideGUIScreen : public TweenGUIScreen {
 public:
  static constexpr float SlideDuration = 0.5f;

 protected:
  void PrepareTransition() final;
  Engine::Tween TweenAppear() override;
  Engine::Tween TweenDisappear() override;

 private:
  Engine::Tween SlideTo(Engine::Vector2 position);

  Engine::Vector2 _basePosition;
};

}  // namespace Tamsel
