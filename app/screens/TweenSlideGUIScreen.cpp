// TweenSlideGUIScreen: anchored-position tweens of the screen's rectangle.
#include "app/screens/TweenSlideGUIScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace Tamsel {

// Slides the rectangle along x, with _basePosition holding one width as the offset. For a width of
// 1080 the screen starts at 1080, comes to rest at 0 and leaves towards -1080. Without a rectangle
// SlideTo returns an empty tween, and the base class then completes the transition at once.
void TweenSlideGUIScreen::PrepareTransition() {
  if (auto* rect = gameObject().GetComponent<Engine::RectTransform>())
    _basePosition = {rect->sizeDelta->x, 0};
}

Engine::Tween TweenSlideGUIScreen::SlideTo(Engine::Vector2 position) {
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return {};
  return scene()
      .tweens()
      .To<Engine::Vector2>([rect] { return rect->anchoredPosition; },
                           [rect](Engine::Vector2 p) { rect->anchoredPosition = p; }, position,
                           SlideDuration)
      .SetEase(Engine::Ease::OutCubic)
      .SetTarget(rect)
      .Pause();
}

Engine::Tween TweenSlideGUIScreen::TweenAppear() {
  Engine::Tween tween = SlideTo({0, 0});
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  const Engine::Vector2 start = _basePosition;
  // The start position is applied when the tween starts, not when it is built a frame earlier.
  if (tween.IsActive()) tween.OnStart([rect, start] { rect->anchoredPosition = start; });
  return tween;
}

Engine::Tween TweenSlideGUIScreen::TweenDisappear() {
  return SlideTo({-_basePosition.x, 0});
}

}  // namespace Tamsel
