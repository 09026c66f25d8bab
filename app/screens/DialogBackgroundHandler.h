// DialogBackgroundHandler: the dimming backdrop behind popups; a click on it reaches the popup.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIEvents.h"

namespace Engine {
class Canvas;
class CanvasGroup;
}  // namespace Engine

namespace Tamsel {

// Fades its own transparency group in over animDuration when shown and out when hidden,
// deactivating its object (and the canvas, when nothing else on it is active) once faded.
// Its look (an image, colour and full opacity) is scene content.
class DialogBackgroundHandler : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  bool interceptClicks = true;
  float animDuration = 0.3f;

  DialogBackgroundHandler() = default;
  DialogBackgroundHandler(const DialogBackgroundHandler&) = delete;

  void Show();
  void Hide();
  bool isShown() const { return _isShown; }
  Engine::CanvasGroup& canvasGroup();

  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  void FadeTo(float alpha, std::function<void()> onComplete);
  void Deactivate();

  bool _isShown = false;
  Engine::Canvas* _parentCanvas = nullptr;
  Engine::CanvasGroup* _canvasGroup = nullptr;
  Engine::Tween _fade;
};

}  // namespace Tamsel
