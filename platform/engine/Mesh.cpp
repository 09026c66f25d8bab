// Mesh bounds and the mesh renderer's triangles in draw-list pixels.
#include "platform/engine/Mesh.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Engine {

// Finds a mesh's extent in x and y, and turns a mesh into one batch of pixel triangles.
// AppendDrawCommands takes the mesh from the filter on its own object, carries each vertex from
// local to world to pixels, tints it, then copies the usable triangles. The list receives nothing
// when no triangle survives.
Rect Mesh::Bounds() const {
  if (vertices.empty()) return {};
  // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh that
  // lies away from it.
  float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (const Vector3& v : vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void MeshRenderer::AppendDrawCommands(const CameraView& view, DrawList& list) const {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  const Mesh& mesh = *filter->mesh;
  const int n = static_cast<int>(mesh.vertices.size());
  // Any other colour count falls back to white, which also keeps the indexing below in range.
  const bool colored = mesh.colors.size() == mesh.vertices.size();
  const Matrix2D toWorld = transform().localToWorldMatrix();

  DrawTriangles out;
  out.vertices.reserve(mesh.vertices.size());
  for (int i = 0; i < n; ++i) {
    const Color c =
        colored ? Color::FromColor32(mesh.colors[static_cast<std::size_t>(i)]) : Color::White();
    const Color tinted{c.r * color->r, c.g * color->g, c.b * color->b, c.a * color->a};
    out.vertices.push_back(
        {view.WorldToPixel(toWorld.MultiplyPoint(mesh.vertices[static_cast<std::size_t>(i)])),
         tinted.ToColor32()});
  }
  // An incomplete last triple is dropped: 7 indexes give two triangles. The sum avoids size() - 2,
  // which would wrap for an empty list.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  if (out.indices.empty()) return;
  if (texture && mesh.uv[0].size() == mesh.vertices.size()) {
    out.texture = texture;
    out.uv = mesh.uv[0];
  }
  list.Add(std::move(out));
}

}  // namespace Engine
