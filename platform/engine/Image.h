// A coloured rectangle of the interface, optionally with rounded corners.
#pragma once

#include "platform/engine/UIGraphic.h"

namespace Engine {

class Image : public UIGraphic {
 public:
  // Corner radius in canvas units; at most half the shorter side is used.
  float cornerRadius = 0;

  void AppendDrawCommands(const DrawArgs& args, DrawList& list) const override;
  // Outside the rounded corners is not a hit.
  bool HitTest(Vector2 localPoint, Rect rect) const override;
};

}  // namespace Engine
