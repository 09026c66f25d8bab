// The draw-list builder: painter's order across cameras, scene drawables and canvases.
#include "platform/engine/DrawListBuilder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UIGeometry.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

namespace {

// Turns a scene into an ordered list of draw commands in which later commands paint over earlier
// ones. BuildDrawList sorts the usable cameras and sends each through AppendCamera with one
// shared, sorted list of drawables; the overlay canvases follow, so they cover what the cameras
// drew. Cameras and drawables come from FoundIn, a cache refreshed when the hierarchy version
// moves. Each clip that is pushed is popped before the function that pushed it returns.
Rect ScreenRect() {
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Screen pixels (y up) to draw-list pixels (y down).
Rect FlipY(Rect r) {
  // The top edge becomes the new y: on a screen 600 high, y 100 with height 50 gives 600 - 150 =
  // 450.
  return {r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height};
}

// The cameras and scene drawables of active objects, found again only after the hierarchy
// changed. Keyed by the scene's address: a scene's end destroys its objects, which changes the
// hierarchy version, so a later scene at the same address finds its own.
struct Found {
  // The hierarchy version starts at 1, so a new entry never matches and is filled on its first
  // use.
  std::uint64_t version = 0;
  std::vector<Camera*> cameras;
  std::vector<CameraDrawable*> drawables;
};

const Found& FoundIn(const Scene& scene) {
  static std::unordered_map<const Scene*, Found> kept;
  // Must come before the lookup: clearing later would leave `found` dangling. It also ends any
  // reference returned by an earlier call, so callers copy what they need.
  if (kept.size() > 16) kept.clear();
  Found& found = kept[&scene];
  if (found.version != HierarchyVersion()) {
    found.cameras = scene.FindObjectsOfType<Camera>();
    found.drawables = scene.FindObjectsOfType<CameraDrawable>();
    found.version = HierarchyVersion();
  }
  return found;
}

std::vector<const CameraDrawable*> SortedDrawables(const Scene& scene) {
  // Order and depth are read once per drawable, so the sort doesn't call SortingDepth for each
  // comparison.
  struct Keyed {
    const CameraDrawable* drawable;
    int order;
    float depth;
  };
  std::vector<Keyed> keyed;
  for (const CameraDrawable* d : FoundIn(scene).drawables) {
    // Both states are read on every call, since the cached list says nothing about them.
    if (d->enabled() && !d->gameObject().destroying())
      keyed.push_back({d, d->sortingOrder, d->SortingDepth()});
  }
  // Equal keys keep the order in which they were found. As (order, depth), the drawables (1, 20),
  // (0, 5), (0, 9) come out as (0, 9), (0, 5), (1, 20).
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;  // farther first: the camera looks along +z
  });
  std::vector<const CameraDrawable*> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.drawable);
  return out;
}

void AppendCamera(const Camera& camera, const std::vector<const CameraDrawable*>& drawables,
                  DrawList& list) {
  const Rect area = IntersectRects(camera.pixelRect(), ScreenRect());
  // A camera wholly off the screen adds nothing, not even its background.
  if (area.width <= 0 || area.height <= 0) return;
  const CameraView view = camera.view();
  list.Add(DrawPushClip{FlipY(area)});
  if (camera.clearFlags == Camera::ClearFlags::SolidColor)
    list.Add(DrawRect{FlipY(area), camera.backgroundColor->ToColor32()});
  for (const CameraDrawable* d : drawables) d->AppendDrawCommands(view, list);
  list.Add(DrawPopClip{});
}

}  // namespace

void AppendCameraDrawList(const Scene& scene, const Camera& camera, DrawList& list) {
  AppendCamera(camera, SortedDrawables(scene), list);
}

void AppendCanvasDrawList(const Canvas& canvas, DrawList& list) {
  const float scale = canvas.effectiveScaleFactor();
  const Matrix2D toPixel = CanvasToPixelMatrix(scale, static_cast<float>(Screen::height()));
  bool clipOpen = false;
  Rect openClip;
  for (const UIElement& e : CollectUIElements(canvas)) {
    if (e.clipped) {
      const Rect pixels = TransformedBounds(toPixel, e.clip);
      if (pixels.width <= 0 || pixels.height <= 0) continue;  // masked out entirely
      // Neighbours with the same clip share one push: elements clipped to A, A, B and then
      // unclipped give push A, pop, push B, pop.
      if (!clipOpen || !(pixels == openClip)) {
        if (clipOpen) list.Add(DrawPopClip{});
        list.Add(DrawPushClip{pixels});
        clipOpen = true;
        openClip = pixels;
      }
    } else if (clipOpen) {
      list.Add(DrawPopClip{});
      clipOpen = false;
    }
    UIGraphic::DrawArgs args;
    args.localToPixel = toPixel * e.localToCanvas;
    args.rect = e.rect;
    args.alpha = e.alpha;
    e.graphic->AppendDrawCommands(args, list);
  }
  if (clipOpen) list.Add(DrawPopClip{});
}

void BuildDrawList(const Scene& scene, DrawList& list) {
  list.Clear();
  list.Add(DrawClear{Color32{0, 0, 0, 255}});

  std::vector<const Camera*> cameras;
  for (const Camera* c : FoundIn(scene).cameras) {
    if (c->enabled() && !c->gameObject().destroying()) cameras.push_back(c);
  }
  // Cameras of equal depth keep the order in which they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (!cameras.empty()) {
    // Sorted once for all cameras, as neither sort key depends on the camera.
    const std::vector<const CameraDrawable*> drawables = SortedDrawables(scene);
    for (const Camera* c : cameras) AppendCamera(*c, drawables, list);
  }
  for (const Canvas* canvas : OverlayCanvases(scene)) AppendCanvasDrawList(*canvas, list);
}

}  // namespace Engine
