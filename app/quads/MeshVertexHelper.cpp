// MeshVertexHelper: vertex lists, the vertex limit and the unit quad.
#include "app/quads/MeshVertexHelper.h"

#include <stdexcept>

#include "platform/engine/Tracked.h"

namespace Tamsel {

// Builds meshes in two ways: UnitQuad makes a fixed quad with given corner colours, while
// MeshVertexHelper gathers vertices and triangles that FillMesh copies into a mesh. AddVert
// extends every per-vertex list together, so one index means the same vertex in all of them.
// FillMesh keeps the lists, so call Clear before collecting a different shape.
std::shared_ptr<Engine::Mesh> UnitQuad::Make(const std::array<Engine::Color, 4>& colors) {
  auto mesh = std::make_shared<Engine::Mesh>();
  mesh->vertices.assign(Vertices.begin(), Vertices.end());
  mesh->uv[0].assign(UV.begin(), UV.end());
  for (const Engine::Color& c : colors) mesh->colors.push_back(c.ToColor32());
  mesh->triangles.assign(Triangles.begin(), Triangles.end());
  mesh->RecalculateBounds();
  return mesh;
}

void MeshVertexHelper::Clear() {
  _positions.clear();
  _colors.clear();
  for (auto& channel : _uv) channel.clear();
  _normals.clear();
  _tangents.clear();
  _indices.clear();
}

void MeshVertexHelper::AddVert(Engine::Vector3 position, Engine::Color32 color,
                               Engine::Vector2 uv0) {
  // The other three channels get default coordinates rather than none, which keeps them as long as
  // the position list.
  AddVert(position, color, {uv0, {}, {}, {}}, DefaultNormal, DefaultTangent);
}

void MeshVertexHelper::AddVert(Engine::Vector3 position, Engine::Color32 color,
                               const std::array<Engine::Vector2, 4>& uv, Engine::Vector3 normal,
                               Engine::Vector4 tangent) {
  _positions.push_back(position);
  _colors.push_back(color);
  for (std::size_t i = 0; i < uv.size(); ++i) _uv[i].push_back(uv[i]);
  _normals.push_back(normal);
  _tangents.push_back(tangent);
}

void MeshVertexHelper::AddTriangle(int a, int b, int c) {
  // Indices count AddVert calls from 0 since the last Clear: the first three vertices form the
  // triangle 0, 1, 2.
  _indices.insert(_indices.end(), {a, b, c});
}

void MeshVertexHelper::FillMesh(Engine::Mesh& mesh) const {
  mesh.Clear();
  if (currentVertCount() >= MaxVertices)
    throw std::invalid_argument("Mesh can not have more than 65000 vertices");
  mesh.vertices = _positions;
  mesh.colors = _colors;
  mesh.uv = _uv;
  mesh.normals = _normals;
  mesh.tangents = _tangents;
  mesh.triangles = _indices;
  mesh.RecalculateBounds();
  Engine::MarkStateChanged();  // a mesh's contents are not tracked fields
}

}  // namespace Tamsel
