// QuadFixedDipSize and ScaleToFitCamera: the scales and the screen-size subscription.
#include "app/quads/FixedSizeQuads.h"

#include "app/layout/ScreenSizeObserver.h"
#include "app/layout/ScreenUtils.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace Tamsel {

using Utils::ScreenSizeObserver;

// Scales once before subscribing, because the event tells only of later size changes. Without an
// observer the quad keeps this first scale.
void ScreenSizeFollower::Start() {
  Rescale();
  if (ScreenSizeObserver* observer = ScreenSizeObserver::Instance())
    _listener = observer->SizeChanged.Subscribe([this] { Rescale(); });
}

void ScreenSizeFollower::OnDestroy() {
  // Ends the subscription, whose callback holds a bare this pointer, before the component goes
  // away.
  _listener.Reset();
}

void QuadFixedDipSize::Rescale() {
  if (!targetCamera) return;
  const Engine::Vector2 size =
      Utils::ScreenUtils::DipToWorldUnits(*targetCamera, {dipWidth, dipHeight});
  transform().localScale = {size.x, size.y, 1};
}

void ScaleToFitCamera::Rescale() {
  if (!targetCamera) {
    Engine::Log::Warning("No target camera set");
    return;
  }
  // orthographicSize is half the view height: a size of 5 with an aspect of 2 gives a scale of 20
  // x 10.
  const float height = 2 * targetCamera->orthographicSize;
  transform().localScale = {height * targetCamera->aspect(), height, 1};
}

}  // namespace Tamsel
