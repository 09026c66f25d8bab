// ClickableGUIElement and LongPressableElement: a plain click receiver and a held-pointer one.
#pragma once

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/UIEvents.h"

namespace Tamsel {

// Raises onClick on every click of its element.
class ClickableGUIElement : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  Tamsel::ServiceEvent<> onClick;
  void OnPointerClick(Engine::PointerEventData&) override { onClick.Raise(); }
};

// Raises onLongPress once the pointer has been held on it for holdTime seconds of frame time;
// lifting the pointer or leaving the element first cancels it.
class LongPressableElement : public Engine::Component,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Engine::IPointerExitHandler {
 public:
  float holdTime = 1;
  Tamsel::ServiceEvent<> onLongPress;

  void OnPointerDown(Engine::PointerEventData&) override;
  void OnPointerUp(Engine::PointerEventData&) override { Cancel(); }
  void OnPointerExit(Engine::PointerEventData&) override { Cancel(); }

 private:
  void Cancel();
  Engine::DelayedCallHandle _pending;
};

}  // namespace Tamsel
