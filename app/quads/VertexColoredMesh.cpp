// VertexColoredMesh: writing the colour into every vertex.
#include "app/quads/VertexColoredMesh.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Tracked.h"

namespace Tamsel {

void VertexColoredMesh::SetVertexColor(Engine::Color color) {
  _vertexColor = color;
  Apply();
}

void VertexColoredMesh::Apply() {
  auto* filter = gameObject().GetComponent<Engine::MeshFilter>();
  if (!filter || !filter->mesh) return;
  filter->mesh->colors.assign(filter->mesh->vertices.size(), _vertexColor.ToColor32());
  Engine::MarkStateChanged();  // a mesh's contents are not tracked fields
}

}  // namespace Tamsel
