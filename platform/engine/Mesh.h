// Meshes with vertex colours: the mesh data, its holder (filter) and the renderer that draws it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tracked.h"

namespace Engine {

// Triangles in an object's local space. `colors` is one per vertex, or empty for white. The
// first texture-coordinate channel maps a renderer's texture; the other channels, the normals and
// the tangents are kept for the procedural meshes (their values are part of what they build).
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Color32> colors;
  std::array<std::vector<Vector2>, 4> uv;  // texture-coordinate channels 0-3
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<int> triangles;  // three vertex indexes per triangle
  Rect bounds;                 // set by RecalculateBounds or by the mesh's maker

  void Clear() {
    vertices.clear();
    colors.clear();
    for (auto& channel : uv) channel.clear();
    normals.clear();
    tangents.clear();
    triangles.clear();
    bounds = {};
  }
  // Smallest rectangle holding every vertex (x, y); empty for no vertices.
  Rect Bounds() const;
  void RecalculateBounds() { bounds = Bounds(); }
};

// Holds the mesh of its object; several filters may share one mesh.
class MeshFilter : public Component {
 public:
  Tracked<std::shared_ptr<Mesh>> mesh;
};

// Draws the mesh of the MeshFilter on the same object, each vertex colour times `color`, times
// `texture` at the vertices' first texture coordinates when there is one and the mesh has a
// coordinate per vertex. Triangles naming a vertex that does not exist are left out.
class MeshRenderer : public CameraDrawable {
 public:
  Tracked<Color> color = Color::White();
  Tracked<std::shared_ptr<const Texture2D>> texture;

  void AppendDrawCommands(const CameraView& view, DrawList& list) const override;
};

}  // namespace Engine
