// NineSlicedQuadOptimized: the border grid, the centre cell and handing them to the renderers.
#include "app/quads/NineSlicedQuadOptimized.h"

#include "platform/engine/GameObject.h"

namespace Tamsel {

// Builds a frame as a border mesh and a centre mesh, and gives each to the MeshFilter beside its
// renderer. Both derive their corners from the same size, border and margin, so the centre fits
// the hole in the border.
std::shared_ptr<Engine::Mesh> NineSlicedQuadOptimized::BuildBorderMesh() const {
  auto mesh = std::make_shared<Engine::Mesh>();
  // With w = 1 and b = 0.1, xs is 0, 0.1, 0.9, 1, and centring makes it -0.5, -0.4, 0.4, 0.5.
  const float xs[4] = {0, b, w - b, w}, ys[4] = {0, b, h - b, h};
  const float ts[4] = {0, m, 1 - m, 1};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      mesh->vertices.push_back({xs[col] - w / 2, ys[row] - h / 2, 0});
      mesh->uv[0].push_back({ts[col], ts[row]});
    }
  }
  // Vertex indices are row * 4 + col. The bottom left cell has corners 0, 1, 4, 5 and becomes (0,
  // 4, 5) and (0, 5, 1). The cell 5, 6, 9, 10 is left out, so 8 cells give 48 indices.
  mesh->triangles = {0,  4, 5,  0, 5, 1,  1,  5, 6,  1,  6,  2,  2,  6,  7,  2,
                     7,  3, 4,  8, 9, 4,  9,  5, 6,  10, 11, 6,  11, 7,  8,  12,
                     13, 8, 13, 9, 9, 13, 14, 9, 14, 10, 10, 14, 15, 10, 15, 11};
  mesh->bounds = {-w / 2, -h / 2, w, h};
  return mesh;
}

std::shared_ptr<Engine::Mesh> NineSlicedQuadOptimized::BuildFillMesh() const {
  auto mesh = std::make_shared<Engine::Mesh>();
  const Engine::Vector2 o{-w / 2, -h / 2};
  mesh->vertices = {{b + o.x, b + o.y, 0},
                    {w - b + o.x, b + o.y, 0},
                    {b + o.x, h - b + o.y, 0},
                    {w - b + o.x, h - b + o.y, 0}};
  mesh->uv[0] = {{m, m}, {1 - m, m}, {m, 1 - m}, {1 - m, 1 - m}};
  mesh->triangles = {0, 2, 3, 0, 3, 1};
  // These are the bounds of the whole frame, not of the smaller centre cell, and so equal those of
  // the border mesh.
  mesh->bounds = {-w / 2, -h / 2, w, h};
  return mesh;
}

void NineSlicedQuadOptimized::Give(Engine::MeshRenderer* renderer,
                                   std::shared_ptr<Engine::Mesh> mesh) {
  // A frame may leave either renderer unset; its mesh is then dropped.
  if (!renderer) return;
  auto* filter = renderer->gameObject().GetComponent<Engine::MeshFilter>();
  if (!filter) filter = &renderer->gameObject().AddComponent<Engine::MeshFilter>();
  filter->mesh = std::move(mesh);
}

void NineSlicedQuadOptimized::Start() {
  Give(quadBorders, BuildBorderMesh());
  Give(quadFill, BuildFillMesh());
}

void NineSlicedQuadOptimized::ApplyBorders() {
  Give(quadBorders, BuildBorderMesh());
}

}  // namespace Tamsel
