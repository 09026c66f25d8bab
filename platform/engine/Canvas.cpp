// Canvas: root lookup, size in canvas units, and the layout run after each frame.
#include "platform/engine/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Tracked.h"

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
  return std::max(root->scaleFactor.get(), kMinScale);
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

// The layout runs again only after a marked change (StateVersion moved), and once more after a
// pass that itself changed something, until a pass changes nothing.
void Canvas::LateUpdate() {
  if (!isRootCanvas()) return;
  const std::uint64_t before = StateVersion();
  const bool settled = before == layoutSettledAt_;
  if (settled && !ChangeMarksChecked()) return;
  LayoutRebuilder::Update(gameObject());
  const bool changed = StateVersion() != before;
  if (settled && changed) ReportUnmarkedChange("layout");
  layoutSettledAt_ = changed ? 0 : before;
}

}  // namespace Engine
