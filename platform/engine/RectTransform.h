// Interface rectangles: anchors, pivot, anchored position and size delta, and their rect math.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Tracked.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Canvas;

// Places an interface object inside its parent's rectangle. All values are canvas units
// (screen pixels / the canvas scale factor) with y up:
// - the anchors are fractions of the parent's rectangle (min = lower-left, max = upper-right);
// - size = anchor span x parent size + sizeDelta;
// - the pivot (fractions of the own rectangle) sits at the pivot-weighted point between the
//   anchors, moved by anchoredPosition.
// The object's local space has its origin at the pivot, so rect() = (-pivot x size, size).
// For an object with a RectTransform the position within the parent comes from here;
// Transform::localPosition.z, the scale and the rotation still apply. The object of a root
// canvas is sized by its canvas: its rectangle is the whole canvas.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Tracked<Vector2> anchorMin{Vector2{0.5f, 0.5f}};
  Tracked<Vector2> anchorMax{Vector2{0.5f, 0.5f}};
  Tracked<Vector2> anchoredPosition;
  Tracked<Vector2> sizeDelta{Vector2{100, 100}};
  Tracked<Vector2> pivot{Vector2{0.5f, 0.5f}};

  struct Placement {
    Rect rect;              // in the object's local space (origin at the pivot)
    Vector2 pivotPosition;  // where the pivot sits in the parent's local space
  };
  static Placement Place(Rect parentRect, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot);

  Placement placement() const;
  Rect rect() const { return placement().rect; }
  Vector2 size() const {
    const Rect r = rect();
    return {r.width, r.height};
  }
  // The rectangle this one is placed in: the parent's rect, the canvas for a root canvas's
  // children, or an empty rect at the parent's origin when the parent is not an interface object.
  Rect parentRect() const;

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Keeps the anchors and makes the size along `axis` equal to `size`.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, with `size` along that edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Local space to the parent's local space, and to the space of the root canvas (canvas
  // units, origin at the lower-left of the screen, y up).
  Matrix2D localToParentMatrix() const;
  Matrix2D localToCanvasMatrix() const;
  // Corners in root-canvas space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector2, 4> GetCanvasCorners() const;

  // The nearest canvas at or above this object, and the root canvas above that.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;
};

// Screen pixels (origin bottom-left, y up) to the local space of `rect`; false when the
// rectangle is not under a root canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

// The placement of any object inside a canvas: with a RectTransform as above; otherwise at its
// Transform's local position with an empty rect.
RectTransform::Placement PlaceInParent(const GameObject& object);
// The same with the parent's rectangle already known.
RectTransform::Placement PlaceInParentRect(const GameObject& object, Rect parentRect);
Matrix2D LocalToParentMatrix(const GameObject& object);
Matrix2D LocalToParentMatrix(const GameObject& object, const RectTransform::Placement& placement);

}  // namespace Engine
