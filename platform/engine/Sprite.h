// Textures kept in memory and sprites cut from them, for images that test their pixels' opacity.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// Pixels row by row from the bottom row up. A texture that is not readable keeps no pixels the
// game may look at (as the GPU-only textures of a device).
struct Texture2D {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
  bool isReadable = true;

  // Transparent black outside the texture.
  Color32 GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
      return {0, 0, 0, 0};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// A rectangle of a texture (pixels, origin bottom-left) with the borders of a sliced image:
// x = left, y = bottom, z = right, w = top, in pixels.
struct Sprite {
  std::shared_ptr<const Texture2D> texture;
  Rect textureRect;
  Vector4 border;
};

}  // namespace Engine
