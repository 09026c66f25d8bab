// TweenGUIScreen: the one-frame wait of a show, the appear and disappear tweens.
#include "app/screens/TweenGUIScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Tamsel {

// A show activates the object at once, builds its appear tween paused and plays it a frame later;
// a hide plays its own tween and then deactivates the object. Both go through Play, which keeps
// the running transition in _currentTween. _showPending covers the waited frame, so that a hide
// within it can report the appearance before the disappearance.
void TweenGUIScreen::DoShow() {
  gameObject().SetActive(true);
  if (ScreenManager::current) ScreenManager::current->StartRoutine(ShowAfterAFrame());
}

Engine::Routine TweenGUIScreen::ShowAfterAFrame() {
  _showPending = true;
  _pendingAppear = TweenAppear();
  co_await Engine::WaitFrame{};
  Engine::Tween tween = _pendingAppear;
  _pendingAppear = {};
  if (isShown()) {
    if (tween.IsActive()) {
      Play(tween, [this] { OnScreenAppeared(); });
      // Play may just have completed a running hide, whose callback deactivates the object, so it
      // is activated again here.
      gameObject().SetActive(true);
    } else {
      OnScreenAppeared();
    }
  } else {
    tween.Kill();
  }
  _showPending = false;
}

void TweenGUIScreen::DoHide() {
  if (_showPending) OnScreenAppeared();
  Engine::Tween tween = TweenDisappear();
  auto done = [this] {
    gameObject().SetActive(false);
    OnScreenDisappeared();
  };
  if (tween.IsActive())
    Play(tween, done);
  else
    done();
}

void TweenGUIScreen::Play(Engine::Tween tween, std::function<void()> onComplete) {
  if (_currentTween.IsActive()) _currentTween.Kill(true);
  Engine::Sequence sequence = scene().tweens().CreateSequence();
  sequence.Append(tween);
  sequence.SetTarget(this);
  sequence.OnComplete(std::move(onComplete));
  sequence.Play();
  _currentTween = sequence;
}

}  // namespace Tamsel
