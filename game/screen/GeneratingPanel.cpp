// GeneratingPanel: an endless linear turn of the spinner while the panel shows.
#include "game/screen/GeneratingPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

// Turns the spinner with an endless linear tween held in _spin. Enabling kills any earlier tween
// and resets the angle, so each start is from 0; disabling kills it. Without a spinner or a
// positive turn time nothing starts.
void GeneratingPanel::OnEnable() {
  if (!spinner || secondsPerTurn <= 0) return;
  _spin.Kill(false);
  spinner->localRotation = 0;
  _spin = scene()
              .tweens()
              .LocalRotate(*spinner, -360, secondsPerTurn)
              .SetEase(Engine::Ease::Linear)
              .SetLoops(-1);
}

void GeneratingPanel::OnDisable() {
  _spin.Kill(false);
}

void GeneratingPanel::SetSpinnerShown(bool shown) {
  if (!spinner) return;
  spinner->gameObject().SetActive(shown);
  // An active panel gets no new OnEnable when just its spinner is shown again, so it is called
  // here; a tween still active is left alone rather than restarted from 0.
  if (!shown) {
    _spin.Kill(false);
  } else if (isActiveAndEnabled() && !_spin.IsActive()) {
    OnEnable();
  }
}
