// Orthographic camera math and the registry behind Camera::main().
#include "platform/engine/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace Engine {

namespace {
// Enabled cameras on active objects, in the order they were enabled.
std::vector<Camera*>& LiveCameras() {
  // A function-local static is built on first use, so it exists before the first camera registers.
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

float CameraView::worldUnitsPerPixel() const {
  return pixelRect.height > 0 ? 2 * orthographicSize / pixelRect.height : 0;
}

float CameraView::pixelsPerWorldUnit() const {
  return orthographicSize > 0 ? pixelRect.height / (2 * orthographicSize) : 0;
}

Vector2 CameraView::worldSize() const {
  const float aspect = pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 0;
  return {2 * orthographicSize * aspect, 2 * orthographicSize};
}

// The viewport's centre maps to the camera's own position, and offsets from it scale equally on
// both axes.
Vector3 CameraView::ScreenToWorld(Vector3 screen) const {
  const float k = worldUnitsPerPixel();
  const Vector2 centre = pixelRect.center();
  return {position.x + (screen.x - centre.x) * k, position.y + (screen.y - centre.y) * k,
          position.z + screen.z};
}

// Inverts ScreenToWorld, up to rounding, as long as the size and viewport height are positive.
Vector3 CameraView::WorldToScreen(Vector3 world) const {
  const float k = pixelsPerWorldUnit();
  const Vector2 centre = pixelRect.center();
  return {centre.x + (world.x - position.x) * k, centre.y + (world.y - position.y) * k,
          world.z - position.z};
}

Vector2 CameraView::WorldToPixel(Vector3 world) const {
  const Vector3 s = WorldToScreen(world);
  // The flip uses the whole screen's height, not the viewport's: on a 720-pixel screen, y = 100
  // from the bottom becomes 620 from the top.
  return {s.x, static_cast<float>(screenHeight) - s.y};
}

Rect Camera::pixelRect() const {
  const auto w = static_cast<float>(Screen::width());
  const auto h = static_cast<float>(Screen::height());
  return {rect->x * w, rect->y * h, rect->width * w, rect->height * h};
}

void Camera::SetPixelRect(Rect pixels) {
  const auto w = static_cast<float>(Screen::width());
  const auto h = static_cast<float>(Screen::height());
  // Dividing by a zero screen size would store infinities or NaN in the viewport; the old one is
  // kept instead.
  if (w <= 0 || h <= 0) return;
  rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 0;
}

CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.orthographicSize = orthographicSize;
  v.pixelRect = pixelRect();
  v.screenHeight = Screen::height();
  return v;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : LiveCameras()) {
    if (c->isMainCamera) return c;
    // The strict comparison leaves the earliest enabled camera in place when depths are equal.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

void Camera::OnEnable() {
  LiveCameras().push_back(this);
}

void Camera::OnDisable() {
  // Must undo OnEnable's entry, as main() dereferences every pointer in the list.
  std::erase(LiveCameras(), this);
}

float CameraDrawable::SortingDepth() const {
  return transform().position().z;
}

}  // namespace Engine
