// GradientQuadGenerator: a unit quad whose four corners carry colours, for gradients.
#pragma once

#include <array>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tamsel {

// Gives the MeshFilter on its object a new unit quad when it becomes active and on Generate().
class GradientQuadGenerator : public Engine::Component {
 public:
  enum class ColorMode {
    All = 0,
    TopLeftBottomLeft = 1,
    TopLeftTopRight = 2,
    BottomRightSameAsTopLeft = 3
  };

  ColorMode colorMode = ColorMode::All;
  Engine::Color topLeftColor = Engine::Color::White();
  Engine::Color topRightColor = Engine::Color::White();
  Engine::Color bottomLeftColor = Engine::Color::White();
  Engine::Color bottomRightColor = Engine::Color::White();

  // The vertex colours in unit-quad order (top right, bottom right, top left, bottom left);
  // an unknown mode is an std::invalid_argument "Unexpected color mode: " and its name.
  std::array<Engine::Color, 4> VertexColors() const;
  void Generate();
  // Four opaque colours, each channel drawn from `uniform01` (top left, top right, bottom left,
  // bottom right, in that order, r g b each), then Generate().
  void GenerateRandomColors(const std::function<float()>& uniform01);

 protected:
  void OnEnable() override { Generate(); }
};

}  // namespace Tamsel
