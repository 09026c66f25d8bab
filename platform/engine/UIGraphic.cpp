// UIGraphic: default hit test and the colour it draws with.
#include "platform/engine/UIGraphic.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace Engine {

bool UIGraphic::HitTest(Vector2 p, Rect r) const {
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

RectTransform* UIGraphic::rectTransform() const {
  return gameObject().layoutRoles().rectTransform;
}

Color UIGraphic::DrawColor(float groupAlpha) const {
  return {color->r * tint->r, color->g * tint->g, color->b * tint->b,
          std::clamp(color->a * tint->a * groupAlpha, 0.0f, 1.0f)};
}

}  // namespace Engine
