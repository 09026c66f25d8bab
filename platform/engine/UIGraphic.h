// The base of drawn interface elements: colour, tint, hit testing and its draw commands.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Tracked.h"
#include "platform/engine/Transform.h"

namespace Engine {

class RectTransform;

// A graphic fills its object's RectTransform rectangle. It is drawn with color x tint, its
// alpha also multiplied by the transparency groups above it; `tint` belongs to the controls
// (a button's pressed colour) so that `color` stays the element's own (themes set it).
class UIGraphic : public Component {
 public:
  Tracked<Color> color = Color::White();
  Tracked<Color> tint = Color::White();
  // Takes part in the pointer-over-element test and receives pointer events.
  bool raycastTarget = true;

  struct DrawArgs {
    Matrix2D localToPixel;  // local space to draw-list pixels (y down)
    Rect rect;              // the rectangle in local space
    float alpha = 1;        // of the groups above
  };
  virtual void AppendDrawCommands(const DrawArgs& args, DrawList& list) const = 0;
  // Whether a local point hits this graphic; by default anywhere in its rectangle.
  virtual bool HitTest(Vector2 localPoint, Rect rect) const;

  RectTransform* rectTransform() const;
  // color x tint with the alpha of the groups applied.
  Color DrawColor(float groupAlpha) const;

 protected:
  UIGraphic() = default;
  UIGraphic(const UIGraphic&) = default;
};

}  // namespace Engine
