// PreventIdleWhileActive: counts its object as active for the governor while it is enabled.
#pragma once

#include "platform/engine/Component.h"

namespace Tamsel {

class FPSManager;

// Adds 1 to the governor's counter when it becomes active and takes it back when it becomes
// inactive. Only what it added is taken back, and only from the governor it was added to, so a
// governor that appears or goes in between cannot be driven below zero (and pinned non-idle).
class PreventIdleWhileActive : public Engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  FPSManager* _countedOn = nullptr;
};

}  // namespace Tamsel
