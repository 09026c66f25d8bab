// A coloured rectangle of the interface, optionally with rounded corners.
#pragma once

#include <memory>

#include "platform/engine/Sprite.h"
#include "platform/engine/Tracked.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

class Image : public UIGraphic {
 public:
  enum class Type { Simple, Sliced };

  // Corner radius in canvas units; at most half the shorter side is used.
  Tracked<float> cornerRadius = 0;
  // The picture the image stands for and how it is stretched. Drawing stays a flat colour; the
  // sprite serves the pixel tests of hit masks.
  Tracked<std::shared_ptr<const Sprite>> sprite;
  Tracked<Type> type = Type::Simple;

  void AppendDrawCommands(const DrawArgs& args, DrawList& list) const override;
  // Outside the rounded corners is not a hit.
  bool HitTest(Vector2 localPoint, Rect rect) const override;
};

}  // namespace Engine
