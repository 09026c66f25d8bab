// TweenGUIScreen: a screen whose show and hide are tweens, started a frame after the show.
#pragma once

#include "app/screens/GUIScreen.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

namespace Tamsel {

// The appear tween is built (paused) when the show starts and played on the next frame, so
// that the screen's content has been laid out; a hide before then skips it. Playing a tween
// first runs the playing one to its end, so its completion (which may deactivate the object)
// always happens before the next transition starts.
class TweenGUIScreen : public GUIScreen {
 protected:
  // A new paused tween, or an empty one for no animation.
  virtual Engine::Tween TweenAppear() { return {}; }
  virtual Engine::Tween TweenDisappear() { return {}; }

  void DoShow() override;
  void DoHide() override;

 private:
  Engine::Routine ShowAfterAFrame();
  void Play(Engine::Tween tween, std::function<void()> onComplete);

  Engine::Tween _currentTween;
  Engine::Tween _pendingAppear;
  bool _showPending = false;
};

}  // namespace Tamsel
