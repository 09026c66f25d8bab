// The interface as placed for a frame: every drawn element of a root canvas in painter's order.
#pragma once

#include <vector>

#include "platform/engine/Transform.h"

namespace Engine {

class Canvas;
class GraphicRaycaster;
class Scene;
class UIGraphic;

struct UIElement {
  const UIGraphic* graphic = nullptr;
  Matrix2D localToCanvas;  // the graphic's local space to root-canvas units
  Rect rect;               // the graphic's rectangle in local space
  float alpha = 1;         // of the transparency groups above
  bool blocksRaycasts = true;
  // The nearest input receiver at or above the graphic; nullptr when there is none.
  const GraphicRaycaster* raycaster = nullptr;
  bool clipped = false;
  Rect clip;  // root-canvas units, when clipped
};

// Enabled screen-space root canvases of active objects, in drawing order (sortingOrder, then
// scene order).
std::vector<Canvas*> OverlayCanvases(const Scene& scene);

// Every enabled graphic of active objects under `root`, parents before children, siblings in
// order. Objects under a disabled nested canvas are left out.
std::vector<UIElement> CollectUIElements(const Canvas& root);

// Root-canvas units to draw-list pixels (y down).
Matrix2D CanvasToPixelMatrix(float scaleFactor, float screenHeight);

// Intersection of two rectangles (empty, at a's position, when they do not overlap).
Rect IntersectRects(Rect a, Rect b);
// The bounding box of `rect` mapped by `m`.
Rect TransformedBounds(const Matrix2D& m, Rect rect);

}  // namespace Engine
