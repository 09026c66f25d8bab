// TweenFadeGUIScreen: a screen that fades its transparency group in and out.
#pragma once

#include "app/screens/TweenGUIScreen.h"

namespace Engine {
class CanvasGroup;
}

namespace Tamsel {

// Fades with the tween library's default ease: in from the present opacity (0 after DoShow).
class TweenFadeGUIScreen : public TweenGUIScreen {
 public:
  virtual float FadeInDuration() const { return 0.3f; }
  virtual float FadeOutDuration() const { return 0.1f; }

 protected:
  void DoShow() override;
  Engine::Tween TweenAppear() override;
  Engine::Tween TweenDisappear() override;

 private:
  Engine::CanvasGroup& Group();
  Engine::Tween FadeTo(float alpha, float duration);

  Engine::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace Tamsel
