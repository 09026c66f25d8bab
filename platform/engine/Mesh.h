// Meshes with vertex colours: the mesh data, its holder (filter) and the renderer that draws it.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Camera.h"

namespace Engine {

// Triangles in an object's local space. `colors` is one per vertex, or empty for white.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Color32> colors;
  std::vector<int> triangles;  // three vertex indexes per triangle

  void Clear() {
    vertices.clear();
    colors.clear();
    triangles.clear();
  }
  // Smallest rectangle holding every vertex (x, y); empty for no vertices.
  Rect Bounds() const;
};

// Holds the mesh of its object; several filters may share one mesh.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

// Draws the mesh of the MeshFilter on the same object, each vertex colour times `color`.
// Triangles naming a vertex that does not exist are left out.
class MeshRenderer : public CameraDrawable {
 public:
  Color color = Color::White();

  void AppendDrawCommands(const CameraView& view, DrawList& list) const override;
};

}  // namespace Engine
