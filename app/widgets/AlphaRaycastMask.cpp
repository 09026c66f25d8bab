// AlphaRaycastMask: the point's texture pixel for simple and sliced images.
#include "app/widgets/AlphaRaycastMask.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace Tamsel {

namespace {

// One axis: position p in a rectangle `size` long, borders lo and hi, texture origin t and length.
float MapSliced(float p, float size, float lo, float hi, float t, float length) {
  // Below the low border the texture is not stretched, so the point keeps its distance from the
  // low edge: t = 10 and p = 3 give 13.
  if (p < lo) return t + p;
  if (p > size - hi) return t + length - (size - p);
  // Only the middle part is stretched. With size 100, both borders 10, t = 0 and length 40, p = 50
  // gives 10 + 20 * 40 / 80 = 20, the centre of the texture.
  return t + lo + (length - lo - hi) * (p - lo) / (size - lo - hi);
}

}  // namespace

bool AlphaRaycastMask::IsRaycastLocationValid(Engine::Vector2 screenPoint) {
  const auto* image = gameObject().GetComponent<Engine::Image>();
  const auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!image || !rect || !image->sprite || !image->sprite->texture) return true;
  Engine::Vector2 local;
  if (!Engine::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local)) return false;
  const Engine::Vector2 size = rect->size();
  // The local point is relative to the pivot; adding pivot times size moves the origin to the
  // rectangle's low corner. At width 200 and pivot 0.5, local.x = -100 becomes 0.
  const float x = local.x + rect->pivot->x * size.x, y = local.y + rect->pivot->y * size.y;
  const Engine::Sprite& sprite = *image->sprite;
  const Engine::Rect t = sprite.textureRect;
  float u, v;
  if (image->type == Engine::Image::Type::Sliced) {
    // x and z are the low and high borders across, y and w those upwards.
    const Engine::Vector4 b = sprite.border;
    u = MapSliced(x, size.x, b.x, b.z, t.x, t.width);
    v = MapSliced(y, size.y, b.y, b.w, t.y, t.height);
  } else {
    // Plain scaling: x = 50 of 200, on a texture rectangle that starts at 32 and is 64 wide, gives
    // 32 + 50 * 64 / 200 = 48.
    u = t.x + x * t.width / size.x;
    v = t.y + y * t.height / size.y;
  }
  const Engine::Texture2D& texture = *sprite.texture;
  if (!texture.isReadable) {
    Engine::Log::Warning(
        "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check "
        "'Read/Write Enabled'");
    scene().Destroy(*this);
    return false;
  }
  const auto px = static_cast<int>(std::floor(u)), py = static_cast<int>(std::floor(v));
  return texture.GetPixel(px, py).a > 0;
}

}  // namespace Tamsel
