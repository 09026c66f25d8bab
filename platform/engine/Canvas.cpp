// Canvas: root lookup, size in canvas units, and the layout run after each frame.
#include "platform/engine/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"

namespace Engine {

namespace {
constexpr float kMinScale = 1e-4f;
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (const Canvas* c = o->layoutRoles().canvas; c && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (const Canvas* c = o->layoutRoles().canvas; c && c->enabled()) root = c;
  }
  return const_cast<Canvas*>(root);
}

float Canvas::effectiveScaleFactor() const {
  const Canvas* root = rootCanvas();
  return std::max(root->scaleFactor, kMinScale);
}

Vector2 Canvas::size() const {
  const float s = effectiveScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::ForceUpdateCanvases(Scene& scene) {
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
    if (canvas->enabled() && canvas->isRootCanvas()) LayoutRebuilder::Update(canvas->gameObject());
  }
}

void Canvas::LateUpdate() {
  if (isRootCanvas()) LayoutRebuilder::Update(gameObject());
}

}  // namespace Engine
