// AlphaRaycastMask: an image takes the pointer only where its sprite is not transparent.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/UIEvents.h"

namespace Tamsel {

// On an image's object. The pointer's point is mapped into the sprite's texture rectangle
// (through the borders for a sliced image) and floored to a pixel; it hits where that pixel's
// opacity is above 0. An image without a sprite is hit everywhere, as without the mask. A
// texture that cannot be read is logged, the mask removes itself and the point counts as no hit.
class AlphaRaycastMask : public Engine::Component, public Engine::ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Engine::Vector2 screenPoint) override;
};

}  // namespace Tamsel
