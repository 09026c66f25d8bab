// DialogBackgroundHandler: opacity fades of the backdrop and the click beside a popup.
#include "app/screens/DialogBackgroundHandler.h"

#include "app/screens/GUIScreen.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Tamsel {

// Fades the backdrop through a single alpha value and a single tween handle. Show and Hide kill
// the running fade before starting another, and a finished or needless fade-out ends in
// Deactivate, which may switch off the canvas too. Clicks pass through the manager to the
// displayed screen.
Engine::CanvasGroup& DialogBackgroundHandler::canvasGroup() {
  if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<Engine::CanvasGroup>();
  return *_canvasGroup;
}

void DialogBackgroundHandler::Awake() {
  Engine::GameObject* parent = gameObject().parent();
  _parentCanvas = parent ? parent->GetComponentInParent<Engine::Canvas>() : nullptr;
  // Starts transparent, so the first Show has a fade to run.
  canvasGroup().alpha = 0;
}

void DialogBackgroundHandler::FadeTo(float alpha, std::function<void()> onComplete) {
  Engine::CanvasGroup* group = &canvasGroup();
  _fade = scene()
              .tweens()
              .To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                         alpha, animDuration)
              .SetTarget(group);
  if (onComplete) _fade.OnComplete(std::move(onComplete));
}

void DialogBackgroundHandler::Show() {
  _isShown = true;
  _fade.Kill();
  gameObject().SetActive(true);
  // Read after activation; a backdrop that is already opaque stays as it is and gets no new tween.
  if (canvasGroup().alpha < 0.999f) FadeTo(1, nullptr);
}

void DialogBackgroundHandler::Hide() {
  _isShown = false;
  _fade.Kill();
  // ScreenManager also calls Hide for full screens when no backdrop is up; at zero alpha the
  // object goes inactive at once, without a tween.
  if (canvasGroup().alpha > 0.001f)
    FadeTo(0, [this] { Deactivate(); });
  else
    Deactivate();
}

void DialogBackgroundHandler::Deactivate() {
  gameObject().SetActive(false);
  if (_parentCanvas) ScreenManager::DisableCanvasIfNotActive(*_parentCanvas);
}

void DialogBackgroundHandler::OnPointerClick(Engine::PointerEventData&) {
  // During the fade-out _isShown is already false, so late clicks are dropped.
  if (!interceptClicks || !_isShown || !ScreenManager::current) return;
  if (GUIScreen* screen = ScreenManager::current->displayedScreen()) screen->FireClickOutside();
}

}  // namespace Tamsel
