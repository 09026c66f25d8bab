// Image drawing: an axis-aligned rectangle when it can be, triangles when rotated or rounded.
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Adds a single-coloured rectangle, with corners rounded on request, to the draw list and tests
// points against the same shape. AppendDrawCommands picks one of three routes by radius and
// matrix: a single DrawRect, rectangles with corner fans, or one fan over the points of Outline.
// Drawing and hit testing both take their radius from Radius, so they agree on its limit.
constexpr int kCornerSegments = 6;

float Radius(float cornerRadius, Rect r) {
  // At most half the shorter side, so that opposite arcs can't overlap: a 100 by 40 rectangle
  // asking for 30 gets 20.
  return std::clamp(cornerRadius, 0.0f, std::min(std::fabs(r.width), std::fabs(r.height)) / 2);
}

// Outline of the rounded rectangle, counter-clockwise from the lower-right corner's arc.
std::vector<Vector2> Outline(Rect r, float radius) {
  std::vector<Vector2> points;
  if (radius <= 0) {
    points = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    return points;
  }
  // The order must match the start angles below: corner 0 starts at -90 degrees, and each later
  // one 90 degrees further on.
  const Vector2 centres[4] = {{r.xMax() - radius, r.y + radius},
                              {r.xMax() - radius, r.yMax() - radius},
                              {r.x + radius, r.yMax() - radius},
                              {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = (static_cast<float>(corner) - 1) * std::numbers::pi_v<float> / 2;
    // Both ends of the arc are included, giving 7 points a corner and 28 in all; the straight
    // sides arise between one arc's last point and the next one's first.
    for (int i = 0; i <= kCornerSegments; ++i) {
      const float a =
          start + static_cast<float>(i) * std::numbers::pi_v<float> / 2 / kCornerSegments;
      points.push_back(centres[corner] + Vector2{std::cos(a) * radius, std::sin(a) * radius});
    }
  }
  return points;
}

// Axis-aligned and rounded: three non-overlapping rectangles and a small fan per corner, so
// the software rasteriser fills the large interior as rectangles (a centre fan of thin
// triangles over a large panel costs ten times more) and translucent colours blend once.
void AppendAxisAlignedRounded(Rect r, float radius, const Matrix2D& m, Color32 color,
                              DrawList& list) {
  auto pixelRect = [&](float x0, float y0, float x1, float y1) {
    const Vector3 p0 = m.MultiplyPoint({x0, y0, 0});
    const Vector3 p1 = m.MultiplyPoint({x1, y1, 0});
    // The transform may flip an axis and swap the corners, so the smaller coordinates and absolute
    // sizes are taken.
    const float x = std::min(p0.x, p1.x), y = std::min(p0.y, p1.y);
    const Rect pr{x, y, std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    // A strip can be empty: at 100 by 40 with radius 20, the middle one is 60 by 40 but the side
    // ones have no height.
    if (pr.width > 0 && pr.height > 0) list.Add(DrawRect{pr, color});
  };
  pixelRect(r.x + radius, r.y, r.xMax() - radius, r.yMax());
  pixelRect(r.x, r.y + radius, r.x + radius, r.yMax() - radius);
  pixelRect(r.xMax() - radius, r.y + radius, r.xMax(), r.yMax() - radius);
  const Vector2 centres[4] = {{r.xMax() - radius, r.y + radius},
                              {r.xMax() - radius, r.yMax() - radius},
                              {r.x + radius, r.yMax() - radius},
                              {r.x + radius, r.y + radius}};
  DrawTriangles tris;
  for (int corner = 0; corner < 4; ++corner) {
    // All four fans share one vertex array, so each fan's indices count from its own centre.
    const int base = static_cast<int>(tris.vertices.size());
    tris.vertices.push_back({m.MultiplyPoint(centres[corner]).xy(), color});
    const float start = (static_cast<float>(corner) - 1) * std::numbers::pi_v<float> / 2;
    for (int i = 0; i <= kCornerSegments; ++i) {
      const float a =
          start + static_cast<float>(i) * std::numbers::pi_v<float> / 2 / kCornerSegments;
      const Vector2 p = centres[corner] + Vector2{std::cos(a) * radius, std::sin(a) * radius};
      tris.vertices.push_back({m.MultiplyPoint(p).xy(), color});
      // Joins the centre, the previous arc point and the one just added; the first point has no
      // predecessor.
      if (i > 0) tris.indices.insert(tris.indices.end(), {base, base + i, base + i + 1});
    }
  }
  list.Add(std::move(tris));
}

}  // namespace

void Image::AppendDrawCommands(const DrawArgs& args, DrawList& list) const {
  const Color c = DrawColor(args.alpha);
  if (c.a <= 0 || args.rect.width == 0 || args.rect.height == 0) return;
  const Color32 c32 = c.ToColor32();
  const Matrix2D& m = args.localToPixel;
  const float radius = Radius(cornerRadius, args.rect);
  if (radius <= 0 && m.b == 0 && m.c == 0) {
    const Vector3 p0 = m.MultiplyPoint({args.rect.x, args.rect.y, 0});
    const Vector3 p1 = m.MultiplyPoint({args.rect.xMax(), args.rect.yMax(), 0});
    const float x = std::min(p0.x, p1.x), y = std::min(p0.y, p1.y);
    list.Add(DrawRect{Rect{x, y, std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)}, c32});
    return;
  }
  if (m.b == 0 && m.c == 0) {
    AppendAxisAlignedRounded(args.rect, radius, m, c32, list);
    return;
  }
  // A convex outline: a fan from its centre.
  DrawTriangles tris;
  const std::vector<Vector2> outline = Outline(args.rect, radius);
  tris.vertices.push_back({m.MultiplyPoint(args.rect.center()).xy(), c32});
  for (const Vector2& p : outline) tris.vertices.push_back({m.MultiplyPoint(p).xy(), c32});
  const int n = static_cast<int>(outline.size());
  // The modulo closes the fan: with 4 outline points the last triangle is 0, 4, 1.
  for (int i = 0; i < n; ++i) tris.indices.insert(tris.indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  list.Add(std::move(tris));
}

bool Image::HitTest(Vector2 p, Rect r) const {
  // The rounding only takes away from what the base test accepts.
  if (!UIGraphic::HitTest(p, r)) return false;
  const float radius = Radius(cornerRadius, r);
  if (radius <= 0) return true;
  // Distance from the inner rectangle that the corner circles are centred on.
  const float dx = std::max({r.x + radius - p.x, 0.0f, p.x - (r.xMax() - radius)});
  const float dy = std::max({r.y + radius - p.y, 0.0f, p.y - (r.yMax() - radius)});
  // Between the corner centres dx or dy is 0, so only corners are cut. For a 100 by 40 rectangle
  // at the origin with radius 10, (95, 35) gives 25 + 25 = 50 and hits; (98, 38) gives 64 + 64 =
  // 128, over 100, and misses.
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace Engine
