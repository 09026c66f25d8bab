// Triangulation of round-capped segments (see CapsuleGeometry.h for the two shapes and why).
#include "platform/sdl/CapsuleGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

SDL_Vertex MakeVertex(Vector2 p, SDL_Color color) {
  return SDL_Vertex{{p.x, p.y}, color, {0, 0}};
}

// Half circle of radius r around `end` from end + n*r through end + u*r to end - n*r.
Vector2 CapPoint(Vector2 end, Vector2 u, Vector2 n, float r, int i, int segments) {
  const float angle = kPi * static_cast<float>(i) / static_cast<float>(segments);
  return end + n * (r * std::cos(angle)) + u * (r * std::sin(angle));
}

// Half circle around `end` from end + n*r to end - n*r, fanned from `end`.
void AppendCentredCap(Vector2 end, Vector2 u, Vector2 n, float r, SDL_Color color,
                      std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const int segments = CapSegments(r);
  const int hub = static_cast<int>(vertices.size());
  vertices.push_back(MakeVertex(end, color));
  for (int i = 0; i <= segments; ++i)
    vertices.push_back(MakeVertex(CapPoint(end, u, n, r, i, segments), color));
  for (int i = 0; i < segments; ++i) indices.insert(indices.end(), {hub, hub + 1 + i, hub + 2 + i});
}

// Along an axis: one quad for the body and a fan around each end point. The rim vertices share
// the end point's coordinate along the axis, so cap and body meet without a seam.
void AppendAxisCapsule(Vector2 a, Vector2 b, Vector2 u, float r, SDL_Color color,
                       std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const Vector2 n{-u.y, u.x};
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(MakeVertex(a + n * r, color));
  vertices.push_back(MakeVertex(a - n * r, color));
  vertices.push_back(MakeVertex(b - n * r, color));
  vertices.push_back(MakeVertex(b + n * r, color));
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  AppendCentredCap(b, u, n, r, color, vertices, indices);
  AppendCentredCap(a, u * -1.0f, n * -1.0f, r, color, vertices, indices);
}

// Cap around `end` whose rim runs from vertex `first` (end + n*r) to vertex `last` (end - n*r),
// fanned from `first`.
void AppendCap(Vector2 end, Vector2 u, Vector2 n, float r, int first, int last, SDL_Color color,
               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const int segments = CapSegments(r);
  int previous = -1;
  for (int i = 1; i <= segments; ++i) {
    int current = last;
    if (i < segments) {
      current = static_cast<int>(vertices.size());
      vertices.push_back(MakeVertex(CapPoint(end, u, n, r, i, segments), color));
    }
    if (previous >= 0) {
      indices.push_back(first);
      indices.push_back(previous);
      indices.push_back(current);
    }
    previous = current;
  }
}

void AppendSplitCapsule(Vector2 a, Vector2 b, Vector2 u, Vector2 n, float r, float length,
                        SDL_Color color, std::vector<SDL_Vertex>& vertices,
                        std::vector<int>& indices) {
  const int quads = std::clamp(static_cast<int>(std::ceil(length / (2 * r))), 1, 64);
  const int base = static_cast<int>(vertices.size());
  for (int k = 0; k <= quads; ++k) {
    const Vector2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(quads));
    vertices.push_back(MakeVertex(p + n * r, color));  // left: base + 2k
    vertices.push_back(MakeVertex(p - n * r, color));  // right: base + 2k + 1
  }
  for (int k = 0; k < quads; ++k) {
    const int l0 = base + 2 * k, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    indices.insert(indices.end(), {l0, r0, r1, l0, r1, l1});
  }
  const int leftA = base, rightA = base + 1;
  const int leftB = base + 2 * quads, rightB = leftB + 1;
  AppendCap(b, u, n, r, leftB, rightB, color, vertices, indices);
  AppendCap(a, u * -1.0f, n * -1.0f, r, rightA, leftA, color, vertices, indices);
}

}  // namespace

// Few enough that the rim strays at most 0.2 px from the true circle: every triangle costs the
// software renderer a pass over its bounding box.
int CapSegments(float radius) {
  if (!(radius > 0.2f)) return 4;
  const float step = 2 * std::acos(1 - 0.2f / radius);
  return std::clamp(static_cast<int>(std::ceil(kPi / step)), 4, 48);
}

void AppendCapsule(const DrawCapsule& capsule, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices) {
  const float r = capsule.width * 0.5f;
  if (!(r > 0) || !std::isfinite(r)) return;
  const SDL_Color color{capsule.color.r, capsule.color.g, capsule.color.b, capsule.color.a};
  const Vector2 d = capsule.b - capsule.a;
  const float length = d.Length();
  if (!std::isfinite(length)) return;
  // A point: a circle, any direction will do.
  const Vector2 u = length > 1e-4f ? d / length : Vector2{1, 0};
  const Vector2 n{-u.y, u.x};
  if (std::abs(d.x) < 1 || std::abs(d.y) < 1) {
    // Within a pixel of an axis: drawn exactly along it.
    const Vector2 axis = std::abs(d.x) >= std::abs(d.y) ? Vector2{d.x < 0 ? -1.0f : 1.0f, 0}
                                                        : Vector2{0, d.y < 0 ? -1.0f : 1.0f};
    AppendAxisCapsule(capsule.a, capsule.b, axis, r, color, vertices, indices);
  } else {
    AppendSplitCapsule(capsule.a, capsule.b, u, n, r, length, color, vertices, indices);
  }
}

}  // namespace Engine
