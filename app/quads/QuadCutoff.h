// QuadCutoff: a square quad filled partly, along an axis or radially, like a progress dial.
#pragma once

#include <array>
#include <memory>

#include "app/quads/MeshVertexHelper.h"
#include "platform/engine/Component.h"

namespace Tamsel {

// Builds the mesh of the MeshFilter on its object (adding one if missing): a square of side
// `size` centred on the origin with texture coordinates (0,0)-(1,1), of which `fillAmount` is
// kept. Horizontal and vertical fills keep a strip from the origin side (origin 1: the right or
// top side). Radial fills sweep from corner or side `fillOrigin` over 90, 180 or 360 degrees;
// the origin counts around the square, so any value names one of the four (-1 is 3, 4 is 0).
// Every setter rebuilds the mesh.
class QuadCutoff : public Engine::Component {
 public:
  enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };

  FillMethod fillMethod() const { return _fillMethod; }
  float fillAmount() const { return _fillAmount; }
  int fillOrigin() const { return _fillOrigin; }
  bool fillClockwise() const { return _fillClockwise; }
  Engine::Color vertexColor() const { return _vertexColor; }
  float size() const { return _size; }

  void SetFillMethod(FillMethod value) { _fillMethod = value, Rebuild(); }
  void SetFillAmount(float value);  // kept within [0, 1]
  void SetFillOrigin(int value) { _fillOrigin = value, Rebuild(); }
  void SetFillClockwise(bool value) { _fillClockwise = value, Rebuild(); }
  void SetVertexColor(Engine::Color value) { _vertexColor = value, Rebuild(); }
  void SetSize(float value) { _size = value, Rebuild(); }

  const Engine::Mesh& mesh() const { return *_mesh; }
  void Rebuild();

 protected:
  void Awake() override { Rebuild(); }

 private:
  using Quad = std::array<Engine::Vector2, 4>;
  void AddQuad(const Quad& positions, const Quad& uvs);

  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  Engine::Color _vertexColor = Engine::Color::White();
  float _size = 1;
  MeshVertexHelper _helper;
  std::shared_ptr<Engine::Mesh> _mesh = std::make_shared<Engine::Mesh>();
};

}  // namespace Tamsel
