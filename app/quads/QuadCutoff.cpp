// QuadCutoff: the axis strips, the radial sweeps and the single-corner cut.
#include "app/quads/QuadCutoff.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"

namespace Tamsel {

namespace {

using Quad = std::array<Engine::Vector2, 4>;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// Moves the points of `q` so that the quad keeps the part of a sweep about corner `corner`
// whose angle has cosine c and sine s.
void CornerCut(Quad& q, float c, float s, bool invert, int corner) {
  // i0 is the pivot, which stays put, and i2 the corner opposite. Interpolating from i0 towards i2
  // makes one formula serve all four corners, with c measured along x and s along y, so the angle
  // starts at the pivot's horizontal side.
  const int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
  // Points run lower left, upper left, upper right, lower right. From an odd corner the next point
  // is therefore the horizontal neighbour, from an even one the vertical neighbour, which is why
  // the branches move different points.
  if (corner % 2 == 1) {
    // The larger of c and s is scaled to 1 to find where the ray leaves the rectangle. At 60
    // degrees c = 0.5 and s = 0.866 become 0.577 and 1: the ray crosses the side facing the pivot
    // vertically, 0.577 of the way along. The divisor is the larger value, so it is not zero for
    // angles from 0 to 90 degrees.
    if (s > c) {
      c /= s;
      s = 1;
      if (invert) {
        q[i1].x = Lerp(q[i0].x, q[i2].x, c);
        q[i2].x = q[i1].x;
      }
    } else if (c > s) {
      s /= c;
      c = 1;
      if (!invert) {
        q[i2].y = Lerp(q[i0].y, q[i2].y, s);
        q[i3].y = q[i2].y;
      }
    } else {
      c = s = 1;
    }
    if (!invert)
      q[i3].x = Lerp(q[i0].x, q[i2].x, c);
    else
      q[i1].y = Lerp(q[i0].y, q[i2].y, s);
  } else {
    if (c > s) {
      s /= c;
      c = 1;
      if (!invert) {
        q[i1].y = Lerp(q[i0].y, q[i2].y, s);
        q[i2].y = q[i1].y;
      }
    } else if (s > c) {
      c /= s;
      s = 1;
      if (invert) {
        q[i2].x = Lerp(q[i0].x, q[i2].x, c);
        q[i3].x = q[i2].x;
      }
    } else {
      c = s = 1;
    }
    if (invert)
      q[i3].y = Lerp(q[i0].y, q[i2].y, s);
    else
      q[i1].x = Lerp(q[i0].x, q[i2].x, c);
  }
}

// Cuts positions and texture points alike; false when nothing is left.
bool RadialCut(Quad& xy, Quad& uv, float fill, bool invert, int corner) {
  if (fill < 0.001f) return false;
  // The angle runs from the horizontal side, and going round the square that side is alternately
  // the start and the end of a clockwise quarter turn. Flipping odd corners keeps the sweep
  // direction the same for all four.
  if (corner % 2 == 1) invert = !invert;
  if (!invert && fill > 0.999f) return true;
  float angle = Clamp01(fill);
  // An inverted cut keeps the part beyond the ray. With fill 1/3 the ray stands at 60 degrees and
  // the 30 degrees between it and the vertical side remain.
  if (invert) angle = 1 - angle;
  angle *= std::numbers::pi_v<float> / 2;
  const float c = std::cos(angle), s = std::sin(angle);
  CornerCut(xy, c, s, invert, corner);
  CornerCut(uv, c, s, invert, corner);
  return true;
}

// The part of the rectangle (x0,y0)-(x1,y1) between the fractions fx0..fx1 and fy0..fy1, as
// work points (lower left, upper left, upper right, lower right).
Quad Part(float x0, float y0, float x1, float y1, float fx0, float fx1, float fy0, float fy1) {
  const float a = Lerp(x0, x1, fx0), b = Lerp(x0, x1, fx1);
  const float c = Lerp(y0, y1, fy0), d = Lerp(y0, y1, fy1);
  return {Engine::Vector2{a, c}, Engine::Vector2{a, d}, Engine::Vector2{b, d},
          Engine::Vector2{b, c}};
}

}  // namespace

void QuadCutoff::SetFillAmount(float value) {
  _fillAmount = Clamp01(value);
  Rebuild();
}

void QuadCutoff::AddQuad(const Quad& positions, const Quad& uvs) {
  const int first = _helper.currentVertCount();
  const Engine::Color32 color = _vertexColor.ToColor32();
  for (int i = 0; i < 4; ++i) _helper.AddVert(positions[i], color, uvs[i]);
  // Both triangles share the diagonal from point 0 to point 2. After a radial cut two points may
  // coincide, which merely leaves one triangle without area.
  _helper.AddTriangle(first, first + 1, first + 2);
  _helper.AddTriangle(first + 2, first + 3, first);
}

void QuadCutoff::Rebuild() {
  _helper.Clear();
  const float fill = _fillAmount;
  // Below this threshold no vertex is added, and FillMesh then leaves the mesh empty.
  if (fill >= 0.001f) {
    float x0 = -_size / 2, y0 = -_size / 2, x1 = _size / 2, y1 = _size / 2;
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    // Position and texture ranges shrink by the same fraction, so the picture is cropped, not
    // squeezed. Size 2, fill 0.25 and origin 0 give x from -1 to -0.5 and s from 0 to 0.25. Any
    // origin other than 1 counts as the left or bottom side.
    if (_fillMethod == FillMethod::Horizontal) {
      if (_fillOrigin == 1) {
        x0 = x1 - (x1 - x0) * fill;
        s0 = s1 - fill;
      } else {
        x1 = x0 + (x1 - x0) * fill;
        s1 = s0 + fill;
      }
    } else if (_fillMethod == FillMethod::Vertical) {
      if (_fillOrigin == 1) {
        y0 = y1 - (y1 - y0) * fill;
        t0 = t1 - fill;
      } else {
        y1 = y0 + (y1 - y0) * fill;
        t1 = t0 + fill;
      }
    }
    const bool radial = _fillMethod == FillMethod::Radial90 ||
                        _fillMethod == FillMethod::Radial180 ||
                        _fillMethod == FillMethod::Radial360;
    if (fill < 1 && radial) {
      // Corners and sides are numbered around the square, so any origin names one of the four.
      const int origin = (_fillOrigin % 4 + 4) % 4;
      auto cutAndAdd = [&](float fx0, float fx1, float fy0, float fy1, float amount, int corner) {
        Quad xy = Part(x0, y0, x1, y1, fx0, fx1, fy0, fy1);
        Quad uv = Part(s0, t0, s1, t1, fx0, fx1, fy0, fy1);
        if (RadialCut(xy, uv, amount, _fillClockwise, corner)) AddQuad(xy, uv);
      };
      if (_fillMethod == FillMethod::Radial90) {
        cutAndAdd(0, 1, 0, 1, fill, origin);
      } else if (_fillMethod == FillMethod::Radial180) {
        // The two halves meet at the middle of the origin side, and the corner passed below is
        // that point as seen from each half. Origin 0 pivots on the bottom middle: corner 3 of the
        // left half, corner 0 of the right half.
        const int e = origin > 1 ? 1 : 0;
        for (int side = 0; side < 2; ++side) {
          float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
          if (origin == 0 || origin == 2) {
            (side == e ? fx1 : fx0) = 0.5f;  // left half when side == e
          } else {
            (side == e ? fy0 : fy1) = 0.5f;  // top half when side == e
          }
          // The first half fills completely before the second begins: clockwise with fill 0.75,
          // side 0 gets 1 and side 1 gets 0.5.
          const float amount = Clamp01(_fillClockwise ? 2 * fill - side : 2 * fill - (1 - side));
          cutAndAdd(fx0, fx1, fy0, fy1, amount, (side + origin + 3) % 4);
        }
      } else {
        // Quadrants run lower left, upper left, upper right, lower right, and (q + 2) % 4 is each
        // one's corner at the centre. k is the quadrant's turn in a clockwise sweep: fill 0.6 from
        // origin 0 gives amounts 1, 1, 0.4 and 0.
        for (int q = 0; q < 4; ++q) {
          const float fx0 = q < 2 ? 0 : 0.5f, fy0 = (q == 0 || q == 3) ? 0 : 0.5f;
          const int k = (q + origin) % 4;
          const float amount = Clamp01(_fillClockwise ? 4 * fill - k : 4 * fill - (3 - k));
          cutAndAdd(fx0, fx0 + 0.5f, fy0, fy0 + 0.5f, amount, (q + 2) % 4);
        }
      }
    } else {
      AddQuad(Part(x0, y0, x1, y1, 0, 1, 0, 1), Part(s0, t0, s1, t1, 0, 1, 0, 1));
    }
  }
  // The same mesh object is refilled on each rebuild, so whoever holds it sees the new shape.
  _helper.FillMesh(*_mesh);
  auto* filter = gameObject().GetComponent<Engine::MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<Engine::MeshFilter>();
  filter->mesh = _mesh;
}

}  // namespace Tamsel
