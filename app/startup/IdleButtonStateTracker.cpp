// IdleButtonStateTracker: a button's state changes as active time for the governor.
#include "app/startup/IdleButtonStateTracker.h"

#include "app/startup/FPSManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

namespace Tamsel {

// Funnels every pointer and selection event into StateChanged, which asks the governor for a timed
// active count as long as the button's tint fade. The events keep no state here, so quick
// successive ones overlap as separate counts that expire on their own.
void IdleButtonStateTracker::OnPointerDown(Engine::PointerEventData&) {
  StateChanged();
}
void IdleButtonStateTracker::OnPointerUp(Engine::PointerEventData&) {
  StateChanged();
}
void IdleButtonStateTracker::OnPointerEnter(Engine::PointerEventData&) {
  StateChanged();
}
void IdleButtonStateTracker::OnPointerExit(Engine::PointerEventData&) {
  StateChanged();
}
void IdleButtonStateTracker::OnSelect() {
  StateChanged();
}
void IdleButtonStateTracker::OnDeselect() {
  StateChanged();
}

void IdleButtonStateTracker::StateChanged() {
  FPSManager* manager = FPSManager::Instance();
  if (!manager) return;
  const Engine::Button* button = gameObject().GetComponent<Engine::Button>();
  if (!button || button->transition != Engine::Button::Transition::ColorTint) return;
  // The margin outlasts the fade: a fadeDuration of 0.1 gives a count of 0.2 s.
  manager->AddActiveObjectForTime(button->colors.fadeDuration + 0.1f);
}

}  // namespace Tamsel
