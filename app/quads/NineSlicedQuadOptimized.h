// NineSlicedQuadOptimized: a frame of two meshes, the eight border cells and the centre fill.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace Tamsel {

// A w x h frame centred on the origin with a border b wide and texture margin m. The border
// mesh is the 4 x 4 grid of x in {0, b, w-b, w}, y in {0, b, h-b, h} (row by row from the
// bottom) without its centre cell; the fill mesh is that centre cell.
class NineSlicedQuadOptimized : public Engine::Component {
 public:
  Engine::MeshRenderer* quadBorders = nullptr;
  Engine::MeshRenderer* quadFill = nullptr;

  float Border() const { return b; }
  float Width() const { return w; }
  float Height() const { return h; }
  float Margin() const { return m; }
  void SetBorder(float value) { b = value, ApplyBorders(); }
  void SetWidth(float value) { w = value, ApplyBorders(); }
  void SetHeight(float value) { h = value, ApplyBorders(); }
  void SetMargin(float value) { m = value, ApplyBorders(); }

  std::shared_ptr<Engine::Mesh> BuildBorderMesh() const;
  std::shared_ptr<Engine::Mesh> BuildFillMesh() const;

 protected:
  void Start() override;

 private:
  void ApplyBorders();
  static void Give(Engine::MeshRenderer* renderer, std::shared_ptr<Engine::Mesh> mesh);

  float b = 0.1f;
  float w = 1;
  float h = 1;
  float m = 0.1f;
};

}  // namespace Tamsel
