// FPSManager: the idle frame-rate governor, lowering the frame rate while nothing moves.
#pragma once

#include "platform/engine/AwakeSingleton.h"

namespace Tamsel {

// The screen is idle when no tween plays, the primary pointer is not held and the active-objects
// counter is 0; the governor then asks for idleFPS, otherwise for defaultFPS. It checks tweens
// and the pointer once per frame (when the flags ask for it), taking at most one of the two
// changes per frame, the tween change first.
class FPSManager : public AwakeSingleton<FPSManager> {
 public:
  bool autoCheckTweens = true;
  bool autoCheckMouseButton0 = true;
  int defaultFPS = 60;
  int idleFPS = 30;

  // What a negative counter is pinned to: the governor then never returns to idle.
  static constexpr int PinnedCounter = 99999999;

  int ActiveObjectsCounter() const { return _activeObjectsCounter; }
  // A negative value is reported as a non-fatal error and stored as PinnedCounter.
  void SetActiveObjectsCounter(int value);
  // Counts one active object for `seconds` of game time and one frame more.
  void AddActiveObjectForTime(float seconds);

  bool IsIdle() const { return _isIdle; }

 protected:
  void OnSingletonAwake() override;
  void Update() override;

 private:
  void UpdateState();

  bool _isIdle = false;
  bool _hasActiveTweens = false;
  bool _hasActiveInput = false;
  int _activeObjectsCounter = 0;
};

}  // namespace Tamsel
