// AutoRotateImage: an endless linear turn, played while active and paused while inactive.
#include "game/grid/AutoRotateImage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

void AutoRotateImage::Awake() {
  // Clockwise on screen: a negative turn about the axis facing the viewer.
  _rotation = scene()
                  .tweens()
                  .LocalRotate(transform(), -360, rotationTime)
                  .SetRelative()
                  .SetEase(Engine::Ease::Linear)
                  .SetLoops(-1)
                  .SetAutoKill(false)
                  .Pause();
}

void AutoRotateImage::OnEnable() {
  _rotation.Play();
}

void AutoRotateImage::OnDisable() {
  _rotation.Pause();
}
