// Scroll views: content dragged inside a viewport, with inertia, elastic edges and a normalized
// position; and the rectangular mask that clips a viewport.
#pragma once

#include <cstdint>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIEvents.h"

namespace Engine {

// Clips the drawing and the pointer hits of everything below its object to its rectangle
// (the bounding box on screen, if rotated).
class RectMask2D : public Component {};

// Moves `content` inside `viewport` (its own rectangle when unset) by pointer drags on either
// axis that is enabled. After a drag the content keeps moving with its velocity, slowing by
// decelerationRate per second; with Elastic movement content pulled past an edge springs back
// within about `elasticity` seconds, with Clamped it never passes one. Content and viewport
// must share a root canvas, and the content's parent must not be scaled or rotated against the
// viewport (the content is usually the viewport's child).
// The normalized position is 0 at the left/bottom end of the content and 1 at the right/top;
// it is 0 or 1 (by which end is beyond the view) when the content fits in the view.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Canvas units per second; settable, for example to stop or fling the content.
  Vector2 velocity;
  // Raised with the normalized position whenever the content moved in a frame.
  Tamsel::ServiceEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  const RectTransform* viewRect() const;
  // Content and view bounds in the viewport's local space; the content's grown to the view
  // size, around its pivot, when smaller.
  bool ComputeBounds(Bounds& view, Bounds& content) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float value);
  // How far the content moved by `delta` must go back to stay within the view.
  Vector2 CalculateOffset(Vector2 delta) const;
  // Moves the content's anchored position to `position` on the enabled axes.
  void SetContentAnchoredPosition(Vector2 position);
  bool PointerToViewLocal(Vector2 screen, Vector2& local) const;

  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Bounds prevContent_{};
  Bounds prevView_{};
  bool hasPrev_ = false;
  std::uint64_t restingAt_ = 0;  // StateVersion of the last pass that found nothing to do
};

}  // namespace Engine
