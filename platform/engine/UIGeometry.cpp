// Walks a root canvas top-down, placing each object once, to list its graphics for a frame.
#include "platform/engine/UIGeometry.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

namespace {

// Flattens a canvas hierarchy into a list of elements in painter's order. CollectUIElements starts
// Walk with a default state; a visited object copies its parent's state, adds its own placement,
// groups, raycaster and mask, and hands the result to its children, so siblings cannot affect one
// another. OverlayCanvases picks and orders the root canvases, and the rectangle helpers keep
// clips in root-canvas units.
struct WalkState {
  Matrix2D toCanvas;
  Rect rect;
  float alpha = 1;
  bool blocks = true;
  const GraphicRaycaster* raycaster = nullptr;
  bool clipped = false;
  Rect clip;
};

// Pushes an object's graphics before visiting its children, so children paint over their parents.
// An early return drops the whole subtree.
void Walk(const GameObject& object, const WalkState& parent, bool isRoot,
          std::vector<UIElement>& out) {
  if (!object.activeSelf() || object.destroying()) return;
  const LayoutRoles& roles = object.layoutRoles();
  if (!isRoot) {
    if (const Canvas* nested = roles.canvas; nested && !nested->enabled()) return;
  }
  WalkState state = parent;
  const RectTransform::Placement placement = PlaceInParentRect(object, parent.rect);
  // The right-hand matrix applies first: local to parent, then parent to canvas. The root's own
  // matrix starts the chain.
  state.toCanvas = isRoot ? LocalToParentMatrix(object, placement)
                          : parent.toCanvas * LocalToParentMatrix(object, placement);
  state.rect = placement.rect;

  for (const CanvasGroup* g : roles.canvasGroups) {
    if (!g->enabled()) continue;
    const float a = std::clamp(g->alpha.get(), 0.0f, 1.0f);
    // Replaces everything gathered so far, including earlier groups on this same object. Under a
    // parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores parents.
    if (g->ignoreParentGroups) {
      state.alpha = a;
      state.blocks = g->blocksRaycasts;
    } else {
      state.alpha *= a;
      state.blocks = state.blocks && g->blocksRaycasts;
    }
  }
  if (const GraphicRaycaster* r = roles.raycaster) state.raycaster = r;

  for (const UIGraphic* g : roles.graphics) {
    if (!g->enabled()) continue;
    UIElement e;
    e.graphic = g;
    e.localToCanvas = state.toCanvas;
    e.rect = state.rect;
    e.alpha = state.alpha;
    e.blocksRaycasts = state.blocks;
    e.raycaster = state.raycaster;
    e.clipped = state.clipped;
    e.clip = state.clip;
    out.push_back(e);
  }

  // Comes after the graphics loop, so a mask clips its descendants but not graphics on its own
  // object. The clip is an axis-aligned box, even for a rotated mask.
  if (const RectMask2D* mask = roles.mask; mask && mask->enabled()) {
    const Rect bounds = TransformedBounds(state.toCanvas, state.rect);
    state.clip = state.clipped ? IntersectRects(state.clip, bounds) : bounds;
    state.clipped = true;
  }
  for (int i = 0; i < object.childCount(); ++i) Walk(object.GetChild(i), state, false, out);
}

}  // namespace

std::vector<Canvas*> OverlayCanvases(const Scene& scene) {
  // The canvases of active objects, found again only after the hierarchy changed (see the
  // draw-list builder for why the scene's address is a sound key).
  struct Found {
    std::uint64_t version = 0;
    std::vector<Canvas*> canvases;
  };
  static std::unordered_map<const Scene*, Found> kept;
  if (kept.size() > 16) kept.clear();
  Found& found = kept[&scene];
  if (found.version != HierarchyVersion()) {
    found.canvases = scene.FindObjectsOfType<Canvas>();
    found.version = HierarchyVersion();
  }
  std::vector<Canvas*> roots;
  // Tested on every call rather than kept, so a change to these settings counts even when the
  // hierarchy version stays the same.
  for (Canvas* c : found.canvases) {
    if (c->enabled() && !c->gameObject().destroying() &&
        c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay && c->isRootCanvas()) {
      roots.push_back(c);
    }
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

std::vector<UIElement> CollectUIElements(const Canvas& root) {
  std::vector<UIElement> out;
  // Walk tests only activeSelf from the root down; this also covers inactive ancestors above the
  // root.
  if (!root.gameObject().activeInHierarchy()) return out;
  Walk(root.gameObject(), WalkState{}, true, out);
  return out;
}

// With scale 2 and height 800, the point (10, 100) maps to (20, 600).
Matrix2D CanvasToPixelMatrix(float scaleFactor, float screenHeight) {
  Matrix2D m;
  m.a = scaleFactor;
  m.d = -scaleFactor;
  m.ty = screenHeight;
  return m;
}

Rect IntersectRects(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Touching edges count as empty: spans 0 to 10 and 10 to 20 give width 0 at 10. Zero sizes
  // instead of negative ones keep later intersections empty too.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Maps all four corners because rotation can make any of them the extreme: a 4 by 2 rectangle
// turned 90 degrees gives a 2 by 4 box.
Rect TransformedBounds(const Matrix2D& m, Rect r) {
  const Vector2 corners[4] = {
      m.MultiplyPoint({r.x, r.y, 0}).xy(), m.MultiplyPoint({r.xMax(), r.y, 0}).xy(),
      m.MultiplyPoint({r.x, r.yMax(), 0}).xy(), m.MultiplyPoint({r.xMax(), r.yMax(), 0}).xy()};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
