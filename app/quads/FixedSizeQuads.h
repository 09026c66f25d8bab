// QuadFixedDipSize and ScaleToFitCamera: quads scaled to a size in DIPs or to the camera's view.
#pragma once

#include <cstdint>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"

namespace Engine {
class Camera;
}

namespace Tamsel {

// Both rescale at their start step and on every change the screen-size observer reports.
class ScreenSizeFollower : public Engine::Component {
 protected:
  virtual void Rescale() = 0;
  void Start() final;
  void OnDestroy() final;

 private:
  Subscription _listener;
};

// Scales the unit quad to dipWidth x dipHeight density-independent pixels of targetCamera.
class QuadFixedDipSize : public ScreenSizeFollower {
 public:
  Engine::Camera* targetCamera = nullptr;
  float dipWidth = 100;
  float dipHeight = 100;
  void Rescale() override;
};

// Scales the unit quad to cover the whole view of targetCamera.
class ScaleToFitCamera : public ScreenSizeFollower {
 public:
  Engine::Camera* targetCamera = nullptr;
  void Rescale() override;
};

}  // namespace Tamsel
