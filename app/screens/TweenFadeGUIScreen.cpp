// TweenFadeGUIScreen: opacity tweens on the screen's own transparency group.
#include "app/screens/TweenFadeGUIScreen.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Tamsel {

// Supplies the appear and disappear tweens of a fading screen, both acting on the alpha of one
// lazily found or added CanvasGroup. DoShow makes the group transparent, so that the appear tween
// has a range to cover.
Engine::CanvasGroup& TweenFadeGUIScreen::Group() {
  if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<Engine::CanvasGroup>();
  return *_canvasGroup;
}

void TweenFadeGUIScreen::DoShow() {
  TweenGUIScreen::DoShow();
  Group().alpha = 0;
}

Engine::Tween TweenFadeGUIScreen::FadeTo(float alpha, float duration) {
  Engine::CanvasGroup* group = &Group();
  // Handed back paused, so the caller decides when it starts.
  return scene()
      .tweens()
      .To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                 duration)
      .SetTarget(group)
      .Pause();
}

Engine::Tween TweenFadeGUIScreen::TweenAppear() {
  return FadeTo(1, FadeInDuration());
}

Engine::Tween TweenFadeGUIScreen::TweenDisappear() {
  // Gives only the target alpha, not a start value.
  return FadeTo(0, FadeOutDuration());
}

}  // namespace Tamsel
