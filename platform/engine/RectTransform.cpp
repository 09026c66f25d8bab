// RectTransform: placement in the parent's rectangle, offsets, and canvas-space matrices.
#include "platform/engine/RectTransform.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace Engine {

namespace {

// Works out where an interface object sits by climbing its parents: a rectangle depends on the
// parent's rectangle, found the same way, until a root canvas supplies its own size. Place does
// the anchor arithmetic, while PlaceInParentRect chooses between canvas, plain transform and
// anchored placement. The matrices and screen tests build on that result. No placement is stored
// between calls, so each query climbs again unless the caller passes in a known parent rectangle.
float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// The root canvas on this very object, if any.
const Canvas* RootCanvasOn(const GameObject& object) {
  // A disabled or nested canvas does not count, so its object is placed like any other.
  const Canvas* canvas = object.layoutRoles().canvas;
  return canvas && canvas->enabled() && canvas->isRootCanvas() ? canvas : nullptr;
}

Rect RectOf(const GameObject& object) {
  return PlaceInParent(object).rect;
}

}  // namespace

RectTransform::Placement RectTransform::Place(Rect parent, Vector2 anchorMin, Vector2 anchorMax,
                                              Vector2 anchoredPosition, Vector2 sizeDelta,
                                              Vector2 pivot) {
  const Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  const Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  // With equal anchors the span is zero and sizeDelta is the whole size. With anchors 0 and 1 in a
  // parent 800 wide, a sizeDelta of -20 gives 780.
  const Vector2 size = hi - lo + sizeDelta;
  Placement p;
  // The pivot weights the span between the anchors, not the final size: anchors 0 and 1 across 800
  // with pivot 0.5 start from 400, whatever sizeDelta is.
  p.pivotPosition = {lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return p;
}

RectTransform::Placement PlaceInParent(const GameObject& object) {
  const RectTransform* rt = object.layoutRoles().rectTransform;
  // The climb ends at a root canvas or at an object without a RectTransform, since neither uses
  // the parent's rectangle.
  return PlaceInParentRect(object, rt && !RootCanvasOn(object) ? rt->parentRect() : Rect{});
}

RectTransform::Placement PlaceInParentRect(const GameObject& object, Rect parentRect) {
  const RectTransform* rt = object.layoutRoles().rectTransform;
  if (const Canvas* canvas = RootCanvasOn(object)) {
    const Vector2 size = canvas->size();
    const Vector2 pivot = rt ? rt->pivot.get() : Vector2{0, 0};
    // The pivot position cancels the rectangle's negative corner, so the canvas's lower-left
    // corner lands on (0, 0) for any pivot.
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
            {pivot.x * size.x, pivot.y * size.y}};
  }
  if (!rt) {
    const Vector3 p = object.transform().localPosition;
    return {Rect{}, {p.x, p.y}};
  }
  return RectTransform::Place(parentRect, rt->anchorMin, rt->anchorMax, rt->anchoredPosition,
                              rt->sizeDelta, rt->pivot);
}

Matrix2D LocalToParentMatrix(const GameObject& object) {
  return LocalToParentMatrix(object, PlaceInParent(object));
}

Matrix2D LocalToParentMatrix(const GameObject& object, const RectTransform::Placement& placement) {
  const Transform& t = object.transform();
  const Vector2 p = placement.pivotPosition;
  // A root canvas covers the screen whatever its object's transform says.
  if (RootCanvasOn(object)) return Matrix2D::TRS({p.x, p.y, 0}, 0, {1, 1, 1});
  return Matrix2D::TRS({p.x, p.y, t.localPosition->z}, t.localRotation, t.localScale);
}

RectTransform::Placement RectTransform::placement() const {
  return PlaceInParent(gameObject());
}

Rect RectTransform::parentRect() const {
  const GameObject* parent = gameObject().parent();
  // Without a parent the rectangle is empty, so the anchors add nothing and the size is sizeDelta
  // alone.
  return parent ? RectOf(*parent) : Rect{};
}

Vector2 RectTransform::offsetMin() const {
  // With anchoredPosition 10, sizeDelta 100 and pivot 0.5, offsetMin is -40 and offsetMax is 60.
  return anchoredPosition - Vector2{sizeDelta->x * pivot->x, sizeDelta->y * pivot->y};
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Vector2{sizeDelta->x * (1 - pivot->x), sizeDelta->y * (1 - pivot->y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // Taken before the writes below, because offsetMin reads both fields they change. The
  // upper-right corner stays put: from offsets -40 and 60, setting -20 gives delta 20, sizeDelta
  // 80 and anchoredPosition 20, so offsetMax is still 60.
  const Vector2 delta = value - offsetMin();
  sizeDelta = sizeDelta - delta;
  anchoredPosition = anchoredPosition + Vector2{delta.x * (1 - pivot->x), delta.y * (1 - pivot->y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 delta = value - offsetMax();
  sizeDelta = sizeDelta + delta;
  // Growing at the upper-right moves the pivot by its own share of the growth, which leaves
  // offsetMin unchanged.
  anchoredPosition = anchoredPosition + Vector2{delta.x * pivot->x, delta.y * pivot->y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = static_cast<int>(axis);
  const Rect parent = parentRect();
  const float parentSize = a == 0 ? parent.width : parent.height;
  // Solves size = span x parent + sizeDelta for sizeDelta: a width of 300 between anchors 0.25 and
  // 0.75 of an 800-wide parent needs -100. With anchors apart, the size drifts again when the
  // parent is resized.
  At(sizeDelta.edit(), a) = size - parentSize * (At(anchorMax.get(), a) - At(anchorMin.get(), a));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int a = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  // Both anchors on the same edge make the span zero, so sizeDelta below is the size itself.
  At(anchorMin.edit(), a) = anchor;
  At(anchorMax.edit(), a) = anchor;
  At(sizeDelta.edit(), a) = size;
  const float p = At(pivot.get(), a);
  // From the right or top edge, inward is negative: inset 10, size 100 and pivot 0.5 give -60
  // there and 60 from the left or bottom.
  At(anchoredPosition.edit(), a) = fromEnd ? -inset - size * (1 - p) : inset + size * p;
}

Matrix2D RectTransform::localToParentMatrix() const {
  return LocalToParentMatrix(gameObject());
}

Matrix2D RectTransform::localToCanvasMatrix() const {
  Matrix2D m;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    // The parent's matrix goes on the left so that a point passes through the innermost object
    // first. The root canvas's own matrix is included before the loop stops.
    m = LocalToParentMatrix(*o) * m;
    if (RootCanvasOn(*o)) break;
  }
  return m;
}

std::array<Vector2, 4> RectTransform::GetCanvasCorners() const {
  const Rect r = rect();
  const Matrix2D m = localToCanvasMatrix();
  auto at = [&](float x, float y) { return m.MultiplyPoint({x, y, 0}).xy(); };
  return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        Vector2& localPoint) {
  const Canvas* root = rect.rootCanvas();
  if (!root) return false;
  const Vector2 canvasPoint = screenPoint / root->effectiveScaleFactor();
  // Inverting the full matrix undoes rotation and scale as well as position. When false is
  // returned above, localPoint is left untouched.
  localPoint = rect.localToCanvasMatrix().Inverse().MultiplyPoint(canvasPoint).xy();
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  const Rect r = rect.rect();
  // Testing in local space follows the outline of a rotated rectangle. Unlike Rect::Contains, the
  // maximum edges count as inside.
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

}  // namespace Engine
