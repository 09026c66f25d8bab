// PreventIdleWhileActive: the counter's increment on enable and decrement on disable.
#include "app/startup/PreventIdleWhileActive.h"

#include "app/startup/FPSManager.h"

namespace Tamsel {

void PreventIdleWhileActive::OnEnable() {
  FPSManager* manager = FPSManager::Instance();
  if (!manager || _countedOn) return;
  manager->SetActiveObjectsCounter(manager->ActiveObjectsCounter() + 1);
  _countedOn = manager;
}

void PreventIdleWhileActive::OnDisable() {
  FPSManager* manager = FPSManager::Instance();
  if (manager && manager == _countedOn)
    manager->SetActiveObjectsCounter(manager->ActiveObjectsCounter() - 1);
  _countedOn = nullptr;
}

}  // namespace Tamsel
