// The interface canvas: scale factor, reference pixels per unit, draw order, input receiver.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tracked.h"

namespace Engine {

class Scene;

// A root canvas covers the screen; its units are screen pixels / scaleFactor, with the origin
// at the screen's lower-left corner and y up. Canvases nested under another one are placed by
// their RectTransform like any interface object and share the root's scale.
// Root canvases draw over every camera, in increasing sortingOrder (then scene order). A
// world-space canvas is laid out but neither drawn nor hit by the pointer.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  Tracked<RenderMode> renderMode = RenderMode::ScreenSpaceOverlay;
  Tracked<float> scaleFactor = 1;
  // Kept for the canvas scalers; images are flat colour, so drawing does not read it.
  Tracked<float> referencePixelsPerUnit = 100;
  Tracked<int> sortingOrder = 0;

  // No enabled canvas on an object above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // scaleFactor of the root canvas, kept above zero.
  float effectiveScaleFactor() const;
  // Size of a root canvas in canvas units: the screen size / scale factor.
  Vector2 size() const;

  // Runs the layout of every root canvas in `scene` now, as happens after each frame's LateUpdate.
  static void ForceUpdateCanvases(Scene& scene);

 protected:
  void LateUpdate() override;

 private:
  std::uint64_t layoutSettledAt_ = 0;  // StateVersion of the last pass that changed nothing
};

// An input receiver, usually on a canvas's object. A graphic takes pointer input only while
// the nearest receiver on its object or above it is enabled (and the object active), so
// switching a receiver off makes its part of the interface let presses through.
class GraphicRaycaster : public Component {};

}  // namespace Engine
