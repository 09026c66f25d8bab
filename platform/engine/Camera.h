// Orthographic cameras: viewport and pixel rectangles, background, screen<->world conversion.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tracked.h"

namespace Engine {

// The projection of one camera for one screen size. Screen points are pixels with the origin
// at the bottom-left and y up; the camera looks along +z, unrotated, so a screen point's z is
// its distance in front of the camera.
struct CameraView {
  Vector3 position;            // the camera's world position
  float orthographicSize = 5;  // half the visible height, world units
  Rect pixelRect;              // where the camera draws, screen pixels
  int screenHeight = 0;        // for the flip to draw-list pixels (y down)

  float worldUnitsPerPixel() const;
  float pixelsPerWorldUnit() const;
  // Visible width and height in world units.
  Vector2 worldSize() const;
  Vector3 ScreenToWorld(Vector3 screen) const;
  Vector3 WorldToScreen(Vector3 world) const;
  // Draw-list pixels: origin top-left, y down.
  Vector2 WorldToPixel(Vector3 world) const;
};

class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  Tracked<float> orthographicSize = 5;
  // Normalized viewport: fractions of the screen, origin bottom-left.
  Tracked<Rect> rect{Rect{0, 0, 1, 1}};
  // Cameras draw in increasing depth; later ones over earlier ones.
  Tracked<float> depth = 0;
  Tracked<Color> backgroundColor{Color{0.19f, 0.3f, 0.47f, 1}};
  Tracked<ClearFlags> clearFlags = ClearFlags::SolidColor;
  // Camera::main() prefers a camera with this set.
  bool isMainCamera = false;

  // The viewport in screen pixels for the current screen size.
  Rect pixelRect() const;
  // Sets the normalized viewport from pixels (ignored while the screen has no size).
  void SetPixelRect(Rect pixels);
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;
  Vector2 worldSize() const { return view().worldSize(); }

  Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorld(screen); }
  Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreen(world); }
  CameraView view() const;

  // The first enabled camera of an active object marked isMainCamera; failing that, the
  // enabled one of lowest depth; nullptr when there is none.
  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A component that every camera draws: lines, 3-D text, meshes. Painter's order: lower
// sortingOrder first, then farther (larger world z) first, then scene order.
class CameraDrawable : public Component {
 public:
  Tracked<int> sortingOrder = 0;

  // Appends this object's draw commands as seen through `view`.
  virtual void AppendDrawCommands(const CameraView& view, DrawList& list) const = 0;
  // World z used for sorting.
  virtual float SortingDepth() const;

 protected:
  CameraDrawable() = default;
  CameraDrawable(const CameraDrawable&) = default;
};

}  // namespace Engine
