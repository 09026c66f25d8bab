// FPSManager: the idle test, the frame-rate requests and the active-objects counter.
#include "app/startup/FPSManager.h"

#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace Tamsel {

// Recomputes idleness from three stored inputs and asks the engine for a new frame rate only when
// the answer flips. Update polls tweens and the pointer, while other components move the counter
// through SetActiveObjectsCounter; both paths end in UpdateState. Since the state starts as not
// idle, waking with nothing active requests idleFPS at once.
void FPSManager::OnSingletonAwake() {
  UpdateState();
}

void FPSManager::UpdateState() {
  const bool idle = !_hasActiveTweens && !_hasActiveInput && _activeObjectsCounter == 0;
  if (idle && !_isIdle) {
    Engine::FrameRate::SetTarget(idleFPS);
    _isIdle = true;
  } else if (!idle && _isIdle) {
    Engine::FrameRate::SetTarget(defaultFPS);
    _isIdle = false;
  }
}

void FPSManager::Update() {
  if (autoCheckTweens) {
    const bool tweens = scene().tweens().playingCount() > 0;
    if (tweens != _hasActiveTweens) {
      _hasActiveTweens = tweens;
      UpdateState();
      return;
    }
  }
  if (autoCheckMouseButton0) {
    const bool pressed = Engine::Input::GetMouseButton(0);
    if (pressed != _hasActiveInput) {
      _hasActiveInput = pressed;
      UpdateState();
    }
  }
}

void FPSManager::SetActiveObjectsCounter(int value) {
  if (value < 0) {
    CrashReporter::ReportFakeException("FPSManager: Tried to set active object counter below 0");
    // One decrement too many turns 0 into -1 and then 99999999, so later matched decrements still
    // leave it far above zero.
    value = PinnedCounter;
  }
  _activeObjectsCounter = value;
  UpdateState();
}

void FPSManager::AddActiveObjectForTime(float seconds) {
  SetActiveObjectsCounter(_activeObjectsCounter + 1);
  // The lambda captures nothing: parameters are copied into the coroutine frame, whereas captures
  // would die with the temporary lambda at the first suspension.
  StartRoutine([](FPSManager& self, float wait) -> Engine::Routine {
    co_await Engine::WaitSeconds{wait};
    co_await Engine::WaitFrame{};
    // Reads the counter again after the wait, so overlapping calls each take back only their own
    // 1.
    self.SetActiveObjectsCounter(self._activeObjectsCounter - 1);
  }(*this, seconds));
}

}  // namespace Tamsel
