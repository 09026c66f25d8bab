// PreventIdleWhileScrolling: counts a moving scroll view as active for the governor.
#pragma once

#include "platform/engine/Component.h"

namespace Tamsel {

class FPSManager;

// On a scroll view's object. Each frame the view is moving when either component of its
// velocity is below -0.0001 or above 0.0001; the change to moving adds 1 to the governor's
// counter and the change to still takes it back. It starts as still. A view disabled while it
// moves takes its count back too, so a closed list cannot hold the frame rate up for good.
class PreventIdleWhileScrolling : public Engine::Component {
 public:
  static constexpr float MovingThreshold = 0.0001f;

  bool IsMoving() const { return _isMoving; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool _isMoving = false;
  FPSManager* _countedOn = nullptr;
};

}  // namespace Tamsel
