// PreventIdleWhileScrolling: the moving test on the scroll view's velocity.
#include "app/startup/PreventIdleWhileScrolling.h"

#include "app/startup/FPSManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScrollRect.h"

namespace Tamsel {

namespace {
// Turns the scroll velocity into a moving or still state and adjusts the governor's counter only
// on a change. The remembered governor pairs each increment with at most one decrement, whether
// the view comes to rest or is disabled.
bool Moving(float v) {
  return v < -PreventIdleWhileScrolling::MovingThreshold ||
         v > PreventIdleWhileScrolling::MovingThreshold;
}
}  // namespace

void PreventIdleWhileScrolling::Update() {
  const Engine::ScrollRect* scroll = gameObject().GetComponent<Engine::ScrollRect>();
  if (!scroll) return;
  const bool moving = Moving(scroll->velocity.x) || Moving(scroll->velocity.y);
  if (moving == _isMoving) return;
  // Stored even without a governor, so one that appears in mid-scroll gets no count until the view
  // next starts moving.
  _isMoving = moving;
  FPSManager* manager = FPSManager::Instance();
  if (moving) {
    if (manager && !_countedOn) {
      manager->SetActiveObjectsCounter(manager->ActiveObjectsCounter() + 1);
      _countedOn = manager;
    }
  } else {
    if (manager && manager == _countedOn)
      manager->SetActiveObjectsCounter(manager->ActiveObjectsCounter() - 1);
    _countedOn = nullptr;
  }
}

void PreventIdleWhileScrolling::OnDisable() {
  FPSManager* manager = FPSManager::Instance();
  if (manager && manager == _countedOn)
    manager->SetActiveObjectsCounter(manager->ActiveObjectsCounter() - 1);
  _countedOn = nullptr;
  // Back to still, so a view enabled again while its velocity is nonzero registers as a new change
  // and is counted.
  _isMoving = false;
}

}  // namespace Tamsel
