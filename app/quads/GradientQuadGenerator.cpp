// GradientQuadGenerator: the corner colours of each mode and the random colours.
#include "app/quads/GradientQuadGenerator.h"

#include <stdexcept>
#include <string>

#include "app/quads/MeshVertexHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"

namespace Tamsel {

// Turns four corner colours into a coloured unit quad. VertexColors picks them by mode in vertex
// order, and Generate puts a new mesh on the object's MeshFilter, so a changed field shows only
// after the next Generate or activation.
std::array<Engine::Color, 4> GradientQuadGenerator::VertexColors() const {
  switch (colorMode) {
    case ColorMode::All:
      return {topRightColor, bottomRightColor, topLeftColor, bottomLeftColor};
    case ColorMode::TopLeftBottomLeft:
      // Each right corner repeats the left one at its height, giving a purely vertical gradient.
      return {topLeftColor, bottomLeftColor, topLeftColor, bottomLeftColor};
    case ColorMode::TopLeftTopRight:
      // Each bottom corner repeats the top one on its side, giving a purely horizontal gradient.
      return {topRightColor, topRightColor, topLeftColor, topLeftColor};
    case ColorMode::BottomRightSameAsTopLeft:
      // Vertices 1 and 2 end the diagonal shared by both triangles, so that whole diagonal has one
      // colour.
      return {topRightColor, topLeftColor, topLeftColor, bottomLeftColor};
  }
  throw std::invalid_argument("Unexpected color mode: " +
                              std::to_string(static_cast<int>(colorMode)));
}

void GradientQuadGenerator::Generate() {
  auto* filter = gameObject().GetComponent<Engine::MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<Engine::MeshFilter>();
  filter->mesh = UnitQuad::Make(VertexColors());
}

void GradientQuadGenerator::GenerateRandomColors(const std::function<float()>& uniform01) {
  auto draw = [&] {
    // Declarators in one declaration are evaluated left to right, so the draw order is fixed; the
    // four colours use twelve draws.
    const float r = uniform01(), g = uniform01(), b = uniform01();
    return Engine::Color{r, g, b, 1};
  };
  topLeftColor = draw();
  topRightColor = draw();
  bottomLeftColor = draw();
  bottomRightColor = draw();
  Generate();
}

}  // namespace Tamsel
