// MeshVertexHelper: collects vertices and triangles, then writes them into a mesh in one go.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

namespace Tamsel {

// The unit quad every procedural quad starts from: top right, bottom right, top left, bottom
// left, with texture coordinates (1,1) (1,0) (0,1) (0,0) and triangles (0,1,2) (2,1,3).
struct UnitQuad {
  static constexpr std::array<Engine::Vector3, 4> Vertices{
      Engine::Vector3{0.5f, 0.5f, 0}, Engine::Vector3{0.5f, -0.5f, 0},
      Engine::Vector3{-0.5f, 0.5f, 0}, Engine::Vector3{-0.5f, -0.5f, 0}};
  static constexpr std::array<Engine::Vector2, 4> UV{Engine::Vector2{1, 1}, Engine::Vector2{1, 0},
                                                     Engine::Vector2{0, 1}, Engine::Vector2{0, 0}};
  static constexpr std::array<int, 6> Triangles{0, 1, 2, 2, 1, 3};
  // A new unit quad with these vertex colours, in vertex order.
  static std::shared_ptr<Engine::Mesh> Make(const std::array<Engine::Color, 4>& colors);
};

class MeshVertexHelper {
 public:
  static constexpr int MaxVertices = 65000;
  static constexpr Engine::Vector3 DefaultNormal{0, 0, -1};
  static constexpr Engine::Vector4 DefaultTangent{1, 0, 0, -1};

  int currentVertCount() const { return static_cast<int>(_positions.size()); }
  int currentIndexCount() const { return static_cast<int>(_indices.size()); }

  void Clear();
  void AddVert(Engine::Vector3 position, Engine::Color32 color, Engine::Vector2 uv0);
  void AddVert(Engine::Vector3 position, Engine::Color32 color,
               const std::array<Engine::Vector2, 4>& uv, Engine::Vector3 normal,
               Engine::Vector4 tangent);
  void AddTriangle(int a, int b, int c);
  // Empties `mesh`, then fills it; more than 64999 vertices is an std::invalid_argument
  // "Mesh can not have more than 65000 vertices" and leaves it empty.
  void FillMesh(Engine::Mesh& mesh) const;

 private:
  std::vector<Engine::Vector3> _positions;
  std::vector<Engine::Color32> _colors;
  std::array<std::vector<Engine::Vector2>, 4> _uv;
  std::vector<Engine::Vector3> _normals;
  std::vector<Engine::Vector4> _tangents;
  std::vector<int> _indices;
};

}  // namespace Tamsel
