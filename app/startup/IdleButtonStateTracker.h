// IdleButtonStateTracker: keeps the frame rate up while a button's colour tint fades.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/UIEvents.h"

namespace Tamsel {

// On a button's object. Each pointer down, up, enter and exit, select and deselect of a button
// with the colour-tint transition counts one active object for the fade duration + 0.1 s.
// Does nothing without an FPSManager.
class IdleButtonStateTracker : public Engine::Component,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler,
                               public Engine::IPointerEnterHandler,
                               public Engine::IPointerExitHandler,
                               public Engine::ISelectHandler,
                               public Engine::IDeselectHandler {
 public:
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnPointerEnter(Engine::PointerEventData& data) override;
  void OnPointerExit(Engine::PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void StateChanged();
};

}  // namespace Tamsel
