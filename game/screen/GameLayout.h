// GameLayout: the word list below the grid in a tall window, beside it in a wide one.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

// Sits on the bottom panel. In a window at least `landscapeAspect` times as wide as tall the
// panel shrinks to the bottom strip (the safe-area inset, lifted over the banner room) and the
// views placed in it (the word list, the first puzzle's hint) stand at the right edge, from the
// strip up to the top bar, `sideFraction` of the window wide; the grid takes the rest, and the
// game camera moves so that the grid, centred on the world origin, sits in the middle of that
// rest. The authored portrait placements are taken at the creation step and restored whenever
// the window is no longer wide (or too low for a side column). Only placements change: the
// game, its words and its clock stay.
class GameLayout : public Engine::Component {
 public:
  Engine::Camera* gameCamera = nullptr;
  // The generating panel takes the grid's place in either layout.
  Engine::RectTransform* generatingPanel = nullptr;
  float landscapeAspect = 1.25f;
  float sideFraction = 0.3f;
  // Canvas units kept above the side views (the top bar).
  float topReserve = 56;
  // A wide window lower than this (canvas units between the strip and the top bar) keeps the
  // tall layout: a list beside the grid would not show a useful column.
  float minSideHeight = 120;

  // Whether a window of these pixels takes the side layout.
  static bool IsWide(Engine::Vector2 screenPixels, float aspect);

  // Places the panel, its views, the generating panel and the camera for the window now.
  void Apply();

  bool landscape() const { return _landscape; }
  // The side views' width in canvas units; 0 in the tall layout.
  float sideWidth() const;

 protected:
  void Awake() override;
  // After the banner fitter has lifted the panel this frame.
  void LateUpdate() override { Apply(); }

 private:
  struct Placement {
    Engine::RectTransform* rect = nullptr;
    Engine::Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  static Placement Take(Engine::RectTransform& rect);
  static void Put(Engine::RectTransform& rect, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                  Engine::Vector2 pivot, Engine::Vector2 sizeDelta, Engine::Vector2 position);
  void ApplyCamera();

  Engine::RectTransform* _panel = nullptr;
  Engine::Vector2 _panelAnchorMax;
  std::vector<Placement> _views;
  Placement _generating;
  bool _taken = false;
  bool _landscape = false;
  bool _applying = false;
};
