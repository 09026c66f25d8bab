// Scroll view: drag, inertia, elastic or clamped edges, normalized position, change events.
#include "platform/engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tracked.h"

namespace Engine {

namespace {

float& At(Vector2& v, int axis) {
  // Axis 0 is x and any other value is y, so the per-axis code below can be written once for both
  // directions.
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far content pulled `overStretch` past an edge shows: less and less as it is pulled further.
float RubberDelta(float overStretch, float viewSize) {
  // A view without size would divide by zero below.
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  // The result approaches viewSize without reaching it: in a view of 100, a pull of 100 shows
  // about 35 and a pull of 20 about 10.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target`, reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the output lies beyond the target as seen from the start, or lands on it from above;
  // stopping there keeps the spring from swinging back.
  if ((target - current > 0) == (output > target)) {  // overshot
    output = target;
    speed = 0;
  }
  return output;
}

}  // namespace

const RectTransform* ScrollRect::viewRect() const {
  // May still be null when the object has no RectTransform, so callers test the result.
  return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
  const RectTransform* v = viewRect();
  if (!v || !content) return false;
  const Rect r = v->rect();
  view = {{r.x, r.y}, {r.xMax(), r.yMax()}};

  // The corners come in canvas space; the inverse matrix brings them into the view's own space,
  // where the box around all four is comparable with its rect.
  const Matrix2D toView = v->localToCanvasMatrix().Inverse();
  const auto corners = content->GetCanvasCorners();
  Vector2 lo = toView.MultiplyPoint(corners[0]).xy(), hi = lo;
  for (const Vector2& c : corners) {
    const Vector2 p = toView.MultiplyPoint(c).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view behaves as if it were view-sized around its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    // For a view 100 high and content 60 high with pivot 1, excess is 40 and shift -20: the bottom
    // moves down 40 and the top stays. With pivot 0.5 each side grows by 20.
    const float excess = At(view.size(), axis) - (At(hi, axis) - At(lo, axis));
    if (excess > 0) {
      const float shift = -excess * (At(content->pivot, axis) - 0.5f);
      At(lo, axis) += shift - excess / 2;
      At(hi, axis) += shift + excess / 2;
    }
  }
  contentBounds = {lo, hi};
  return true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view, c;
  if (!ComputeBounds(view, c)) return 0;
  const float hidden = At(c.size(), axis) - At(view.size(), axis);
  if (hidden <= 0.0001f) return At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
  // Content 300 wide in a view of 100 hides 200; with its left edge 50 before the view's, the
  // position is 50 / 200 = 0.25.
  return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
  Bounds view, c;
  if (!ComputeBounds(view, c)) return;
  const float hidden = At(c.size(), axis) - At(view.size(), axis);
  // The inverse of NormalizedOnAxis. The value is not clamped, so one outside 0..1 puts the
  // content past an edge.
  const float targetMin = At(view.min, axis) - value * hidden;
  const float current = At(content->anchoredPosition, axis);
  // Adds a distance in view space to an anchored position, which holds only while the content's
  // parent is unscaled and unrotated against the view.
  const float next = current + targetMin - At(c.min, axis);
  if (std::fabs(next - current) > 0.01f) {
    At(content->anchoredPosition.edit(), axis) = next;
    At(velocity, axis) = 0;
  }
}

Vector2 ScrollRect::normalizedPosition() const {
  return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

// Moves the content even on an axis whose scrolling is disabled, since only drags and LateUpdate
// go through SetContentAnchoredPosition.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedOnAxis(0, position.x);
  SetNormalizedOnAxis(1, position.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
  return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedOnAxis(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
  return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedOnAxis(1, value);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  Bounds view, c;
  if (movementType == MovementType::Unrestricted || !ComputeBounds(view, c)) return offset;
  const Vector2 lo = c.min + delta, hi = c.max + delta;
  // ComputeBounds makes the content at least view-sized, so normally only one edge can have come
  // inside. View 0..100, content 0..300 and a delta of 20 give lo 20 and an offset of -20.
  if (horizontal) {
    if (lo.x > view.min.x) {
      offset.x = view.min.x - lo.x;
    } else if (hi.x < view.max.x) {
      offset.x = view.max.x - hi.x;
    }
  }
  if (vertical) {
    if (hi.y < view.max.y) {
      offset.y = view.max.y - hi.y;
    } else if (lo.y > view.min.y) {
      offset.y = view.min.y - lo.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!horizontal) position.x = content->anchoredPosition->x;
  if (!vertical) position.y = content->anchoredPosition->y;
  content->anchoredPosition = position;
}

bool ScrollRect::PointerToViewLocal(Vector2 screen, Vector2& local) const {
  const RectTransform* v = viewRect();
  return v && ScreenPointToLocalPointInRectangle(*v, screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content || !PointerToViewLocal(data.position, pointerStartLocal_))
    return;
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  Vector2 local;
  if (!dragging_ || !isActiveAndEnabled() || !content || !PointerToViewLocal(data.position, local))
    return;
  // Measured from the start of the drag rather than the last event, so the elastic resistance does
  // not add up from event to event.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The bounds are those of the content where it is now, so the offset needs the step from there,
  // not the absolute position.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    Bounds view, c;
    ComputeBounds(view, c);
    // The position was pulled fully back to the edge above; this gives part of the overshoot back.
    // A nonzero offset implies that ComputeBounds succeeded.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  // Velocity is kept, and LateUpdate turns it into the glide after release.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  // At rest, with no change marked since the last pass found nothing to do, there is still none.
  if (!dragging_ && velocity == Vector2{} && StateVersion() == restingAt_) return;
  // Set again at the end only if this pass, too, finds nothing to do.
  restingAt_ = 0;
  const float dt = Time::unscaledDeltaTime();
  // An offset below 1e-5 is rounding in the bounds, not room to move back: chasing it would move
  // the content by a few millionths every frame and redo the layout each time.
  Vector2 offset = CalculateOffset({});
  if (offset.x * offset.x + offset.y * offset.y < 1e-10f) offset = {};
  if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity != Vector2{})) {
    Vector2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float& p = At(position, axis);
        p = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
        // Decay alone never reaches zero, so slow speeds are cut off to let the content come to
        // rest.
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 is 135
        // after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position = position + CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
  }
  if (dt > 0 && dragging_ && inertia) {
    // Blends in the speed since the last pass, by a sixth at 60 frames per second and wholly from
    // 0.1 seconds up, so one jerky frame does not decide the fling.
    const Vector2 measured = (content->anchoredPosition - prevPosition_) / dt;
    velocity = velocity + (measured - velocity) * std::min(1.0f, dt * 10);
  }

  Bounds view, c;
  ComputeBounds(view, c);
  const bool moved = !hasPrev_ || content->anchoredPosition != prevPosition_ ||
                     view.min != prevView_.min || view.max != prevView_.max ||
                     c.min != prevContent_.min || c.max != prevContent_.max;
  // Saved before the event is raised, so a handler that moves the content is noticed in the next
  // pass.
  prevPosition_ = content->anchoredPosition;
  prevView_ = view;
  prevContent_ = c;
  // The first pass only records a starting point and raises nothing.
  if (moved && hasPrev_) onValueChanged.Raise(normalizedPosition());
  hasPrev_ = true;
  // Velocity is a plain field whose changes mark no state, which is why the early return tests it
  // beside the version.
  if (!moved && !dragging_ && velocity == Vector2{} && offset == Vector2{})
    restingAt_ = StateVersion();
}

}  // namespace Engine
