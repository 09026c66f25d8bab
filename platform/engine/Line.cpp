// Lines: world points to capsules in draw-list pixels.
#include "platform/engine/Line.h"

#include "platform/engine/GameObject.h"

namespace Engine {

// Turns a two-point line into one capsule in the draw list. The stored points pass through the
// object's matrix unless they are already world positions, MakeCapsule projects them to pixels,
// and the optional shortening works on those pixels. Drawing and depth sorting both start from
// WorldPoints.
std::array<Vector3, 2> Line::WorldPoints() const {
  if (useWorldSpace) return points;
  const Matrix2D m = transform().localToWorldMatrix();
  return {m.MultiplyPoint(points[0]), m.MultiplyPoint(points[1])};
}

void Line::AppendDrawCommands(const CameraView& view, DrawList& list) const {
  // Written as a negation so that a NaN width is rejected too.
  if (!(width > 0) || color->a == 0) return;
  const auto [a, b] = WorldPoints();
  DrawCapsule capsule = MakeCapsule(view, a, b, width, color);
  if (capsWithinPoints) {
    const Vector2 d = capsule.b - capsule.a;
    const float length = d.Length();
    const float r = width / 2;
    // With width 10 and ends 30 pixels apart, r is 5 and a 20-pixel segment remains. The test also
    // keeps a zero length out of the division.
    if (length > 2 * r) {
      const Vector2 step = d * (r / length);
      capsule.a = capsule.a + step;
      capsule.b = capsule.b - step;
    } else {
      capsule.a = capsule.b = (capsule.a + capsule.b) * 0.5f;
    }
  }
  list.Add(capsule);
}

float Line::SortingDepth() const {
  const auto [a, b] = WorldPoints();
  return (a.z + b.z) / 2;
}

DrawCapsule MakeCapsule(const CameraView& view, Vector3 a, Vector3 b, float width, Color32 color) {
  DrawCapsule capsule;
  capsule.a = view.WorldToPixel(a);
  capsule.b = view.WorldToPixel(b);
  capsule.width = width;
  capsule.color = color;
  return capsule;
}

}  // namespace Engine
