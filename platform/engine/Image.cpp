// Image drawing: rects on whole pixels when axis-aligned (rounded corners as spans with
// smoothed arcs), a triangle fan when rotated.
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// Segments of a quarter circle of `pixels` radius, few enough that the outline strays at most
// a quarter pixel from the arc.
int CornerSegments(float pixels) {
  if (!(pixels > 0.25f)) return 1;
  const float step = 2 * std::acos(1 - 0.25f / pixels);
  return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / 2 / step)), 1, 32);
}

// Pixel radii of a corner of `radius` local units under `m` when `m` keeps rectangles upright
// (a scale, a mirror or a quarter turn, within float noise); none when it turns them.
std::optional<Vector2> UprightRadii(const Matrix2D& m, float radius) {
  const float scale = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
  const float noise = scale * 1e-5f;
  if (std::fabs(m.b) <= noise && std::fabs(m.c) <= noise)
    return Vector2{radius * std::fabs(m.a), radius * std::fabs(m.d)};
  if (std::fabs(m.a) <= noise && std::fabs(m.d) <= noise)
    return Vector2{radius * std::fabs(m.c), radius * std::fabs(m.b)};
  return std::nullopt;
}

float Radius(float cornerRadius, Rect r) {
  // At most half the shorter side, so that opposite arcs can't overlap: a 100 by 40 rectangle
  // asking for 30 gets 20.
  return std::clamp(cornerRadius, 0.0f, std::min(std::fabs(r.width), std::fabs(r.height)) / 2);
}

// Outline of the rounded rectangle, counter-clockwise from the lower-right corner's arc.
std::vector<Vector2> Outline(Rect r, float radius, int segments) {
  std::vector<Vector2> points;
  if (radius <= 0) {
    points = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    return points;
  }
  const Vector2 centres[4] = {{r.xMax() - radius, r.y + radius},
                              {r.xMax() - radius, r.yMax() - radius},
                              {r.x + radius, r.yMax() - radius},
                              {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = (static_cast<float>(corner) - 1) * std::numbers::pi_v<float> / 2;
    for (int i = 0; i <= segments; ++i) {
      const float a = start + static_cast<float>(i) * std::numbers::pi_v<float> / 2 /
                                  static_cast<float>(segments);
      points.push_back(centres[corner] + Vector2{std::cos(a) * radius, std::sin(a) * radius});
    }
  }
  return points;
}

// Axis-aligned and rounded, on whole pixels (where DrawRect edges land): a rectangle for the
// rows between the corners, one span per corner row and single pixels along each arc at their
// covered fraction of the colour's opacity, so the arcs are smooth on every renderer (triangles
// of a few pixels come out as chamfers on the software rasteriser). Nothing overlaps: a
// translucent colour blends once. Runs of edge pixels with the same coverage are one rect.
void AppendAxisAlignedRounded(Rect r, Vector2 radii, const Matrix2D& m, Color32 color,
                              DrawList& list) {
  const Vector3 p0 = m.MultiplyPoint({r.x, r.y, 0});
  const Vector3 p1 = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
  const float left = std::round(std::min(p0.x, p1.x)), right = std::round(std::max(p0.x, p1.x));
  const float top = std::round(std::min(p0.y, p1.y)), bottom = std::round(std::max(p0.y, p1.y));
  const float w = right - left, h = bottom - top;
  if (!(w > 0) || !(h > 0)) return;
  const float rx = std::min(radii.x, w / 2);
  const float ry = std::min(radii.y, h / 2);
  auto add = [&](float x, float y, float width, float height, std::uint8_t alpha) {
    if (width > 0 && height > 0 && alpha > 0)
      list.Add(DrawRect{Rect{x, y, width, height}, Color32{color.r, color.g, color.b, alpha}});
  };
  if (rx < 0.5f || ry < 0.5f) {
    add(left, top, w, h, color.a);
    return;
  }
  const int rows = static_cast<int>(std::ceil(ry));
  const int columns = static_cast<int>(std::ceil(rx));
  add(left, top + static_cast<float>(rows), w, h - 2 * static_cast<float>(rows), color.a);
  // Each pixel row of the corner bands is sampled in kSubRows lines; along each line the arc's
  // inset from the side is exact, so a pixel's coverage is the mean of its covered widths.
  constexpr int kSubRows = 8;
  std::vector<float> coverage(static_cast<std::size_t>(columns));
  for (int row = 0; row < rows; ++row) {
    const float yTop = top + static_cast<float>(row);
    const float yBottom = bottom - 1 - static_cast<float>(row);
    if (yBottom < yTop) break;
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    for (int s = 0; s < kSubRows; ++s) {
      const float y = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) / kSubRows;
      float inset = 0;
      if (y < ry) {
        const float dy = (ry - y) / ry;
        inset = rx * (1 - std::sqrt(std::max(0.0f, 1 - dy * dy)));
      }
      for (int c = 0; c < columns; ++c) {
        const float x = static_cast<float>(c);
        // The covered part of [x, x + 1) within [inset, w - inset].
        const float covered = std::min(x + 1, w - inset) - std::max(x, inset);
        coverage[static_cast<std::size_t>(c)] += std::clamp(covered, 0.0f, 1.0f) / kSubRows;
      }
    }
    // Columns from the side up to the first fully covered one carry the arc.
    int full = 0;
    while (full < columns && coverage[static_cast<std::size_t>(full)] < 1 - 1e-4f) ++full;
    auto level = [&](int c) {
      return static_cast<std::uint8_t>(
          std::lround(static_cast<float>(color.a) * coverage[static_cast<std::size_t>(c)]));
    };
    const bool oneRow = yBottom == yTop;
    for (float y : {yTop, yBottom}) {
      add(left + static_cast<float>(full), y, w - 2 * static_cast<float>(full), 1, color.a);
      for (int c = 0; c < full;) {
        const std::uint8_t alpha = level(c);
        int end = c + 1;
        while (end < full && level(end) == alpha) ++end;
        const float run = static_cast<float>(end - c);
        const float x = static_cast<float>(c);
        // Mirrored on the right; a column both sides reach (an odd width) is drawn once.
        const float mirrored = std::max(w - x - run, x + run);
        add(left + x, y, run, 1, alpha);
        add(left + mirrored, y, w - x - mirrored, 1, alpha);
        c = end;
      }
      if (oneRow) break;
    }
  }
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
  if (radius > 0) {
    if (const std::optional<Vector2> radii = UprightRadii(m, radius)) {
      AppendAxisAlignedRounded(args.rect, *radii, m, c32, list);
      return;
    }
  }
  // A convex outline: a fan from its centre.
  DrawTriangles tris;
  const float scale = std::sqrt(m.a * m.a + m.b * m.b);
  const std::vector<Vector2> outline = Outline(args.rect, radius, CornerSegments(radius * scale));
  tris.vertices.push_back({m.MultiplyPoint(args.rect.center()).xy(), c32});
  for (const Vector2& p : outline) tris.vertices.push_back({m.MultiplyPoint(p).xy(), c32});
  const int n = static_cast<int>(outline.size());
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
