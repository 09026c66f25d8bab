// GameLayout: switching the word list between the bottom panel and the right side.
#include "game/screen/GameLayout.h"

#include <cmath>

#include "app/layout/ScreenSizeObserver.h"
#include "app/layout/ScreenUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

using Engine::RectTransform;
using Engine::Vector2;

namespace {

bool Near(Vector2 a, Vector2 b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
}

void SetVector(Engine::Tracked<Vector2>& field, Vector2 value) {
  if (!Near(field.get(), value)) field = value;
}

}  // namespace

bool GameLayout::IsWide(Vector2 screenPixels, float aspect) {
  return screenPixels.y > 0 && screenPixels.x >= aspect * screenPixels.y;
}

GameLayout::Placement GameLayout::Take(RectTransform& rect) {
  return {&rect,
          rect.anchorMin.get(),
          rect.anchorMax.get(),
          rect.pivot.get(),
          rect.sizeDelta.get(),
          rect.anchoredPosition.get()};
}

void GameLayout::Put(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 sizeDelta, Vector2 position) {
  SetVector(rect.anchorMin, anchorMin);
  SetVector(rect.anchorMax, anchorMax);
  SetVector(rect.pivot, pivot);
  SetVector(rect.sizeDelta, sizeDelta);
  SetVector(rect.anchoredPosition, position);
}

void GameLayout::Awake() {
  _panel = gameObject().GetComponent<RectTransform>();
  if (!_panel) return;
  _panelAnchorMax = _panel->anchorMax.get();
  for (Engine::Transform* child : transform().children())
    if (auto* rect = child->gameObject().GetComponent<RectTransform>())
      _views.push_back(Take(*rect));
  if (generatingPanel) _generating = Take(*generatingPanel);
  _taken = true;
}

float GameLayout::sideWidth() const {
  if (!_landscape || !_panel) return 0;
  return _panel->rect().width * sideFraction;
}

void GameLayout::Apply() {
  if (!_taken || !_panel) return;
  const Vector2 screen{static_cast<float>(Engine::Screen::width()),
                       static_cast<float>(Engine::Screen::height())};
  const auto* parent = transform().parent()
                           ? transform().parent()->gameObject().GetComponent<RectTransform>()
                           : nullptr;
  const float canvasHeight = parent ? parent->rect().height : 0;
  // The panel keeps its anchored position (the banner fitter's lift) and its height delta (the
  // safe-area inset) in both layouts; in the side layout that delta is all its height.
  const float stripTop = _panel->anchoredPosition->y + _panel->sizeDelta->y;
  const bool was = _landscape;
  _landscape =
      IsWide(screen, landscapeAspect) && canvasHeight - topReserve - stripTop >= minSideHeight;
  const float side = 1 - sideFraction;
  SetVector(_panel->anchorMax,
            _landscape ? Vector2{_panelAnchorMax.x, _panel->anchorMin->y} : _panelAnchorMax);
  const float panelTop = _panel->anchoredPosition->y + _panel->rect().height;
  const float sideHeight = std::max(0.0f, canvasHeight - topReserve - panelTop);
  for (const Placement& view : _views) {
    if (!_landscape) {
      Put(*view.rect, view.anchorMin, view.anchorMax, view.pivot, view.sizeDelta,
          view.anchoredPosition);
      continue;
    }
    // From the panel's top edge up to the top bar, keeping the view's own insets.
    Put(*view.rect, {side, 1}, {1, 1}, {0.5f, 0}, {view.sizeDelta.x, sideHeight + view.sizeDelta.y},
        {0, -view.sizeDelta.y / 2});
  }
  if (_generating.rect) {
    const Placement& g = _generating;
    if (_landscape)
      Put(*g.rect, {0, 0}, {side, 1}, {0.5f, 0}, {0, -topReserve - panelTop}, {0, panelTop});
    else
      Put(*g.rect, g.anchorMin, g.anchorMax, g.pivot, g.sizeDelta, g.anchoredPosition);
  }
  ApplyCamera();
  // A switch found here rather than in a resize's handling (the canvas took its size a frame
  // late): the grid is placed and fitted again as after a resize.
  if (was != _landscape && !_applying) {
    if (auto* observer = Tamsel::Utils::ScreenSizeObserver::Instance()) {
      _applying = true;
      observer->FireSizeChanged();
      _applying = false;
    }
  }
}

void GameLayout::ApplyCamera() {
  if (!gameCamera) return;
  // The grid is centred on the world origin: the camera looks that far right of it that the
  // origin falls in the middle of the room left of the side views.
  float shift = 0;
  if (_landscape) {
    const float world = Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*gameCamera).x;
    const float pixels = gameCamera->pixelWidth();
    const Engine::Canvas* canvas = gameObject().GetComponentInParent<Engine::Canvas>();
    const float scale = canvas ? canvas->effectiveScaleFactor() : 1;
    if (pixels > 0) shift = world * sideWidth() * scale / pixels / 2;
  }
  Engine::Transform& t = gameCamera->transform();
  if (std::abs(t.localPosition->x - shift) > 1e-5f) t.localPosition.edit()->x = shift;
}
