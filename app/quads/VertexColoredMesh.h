// VertexColoredMesh: gives every vertex of its object's mesh one colour.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tamsel {

// Recolours the (possibly shared) mesh of the MeshFilter on its object at its start step and
// whenever the colour is set.
class VertexColoredMesh : public Engine::Component {
 public:
  Engine::Color vertexColor() const { return _vertexColor; }
  void SetVertexColor(Engine::Color color);

 protected:
  void Start() override { Apply(); }

 private:
  void Apply();
  Engine::Color _vertexColor = Engine::Color::Black();
};

}  // namespace Tamsel
