// LongPressableElement: the scheduled long-press action and its cancellation.
#include "app/widgets/ClickableGUIElement.h"

#include "platform/engine/Scene.h"

namespace Tamsel {

void LongPressableElement::OnPointerDown(Engine::PointerEventData&) {
  Cancel();
  _pending = Invoke(holdTime, [this] {
    _pending = {};
    onLongPress.Raise();
  });
}

void LongPressableElement::Cancel() {
  if (_pending) scene().delayedCalls().Cancel(_pending);
  _pending = {};
}

}  // namespace Tamsel
