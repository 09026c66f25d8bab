// A canvas scaler that fits a content column to a width given in density-independent pixels.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Tamsel::Utils {

// Set with the scene; a copy of the component copies it whole.
struct DIPCanvasScalerSettings {
  float referencePixelsPerUnit = 100;
  Engine::RectTransform* contentRoot = nullptr;
  float xMarginDIP = 0;
  float minWidthDIP = 0;
  float maxWidthDIP = 0;
  bool fitContentHeightInScreen = false;
};

// Scales the root canvas on its own object so that `contentRoot` is as wide as the screen less
// the side margins, kept between the minimum and maximum widths (all in DIP) and never wider
// than the screen; with `fitContentHeightInScreen` the column's height fits the screen too.
// Applied when enabled and every frame; on the way out the canvas goes back to scale 1 and
// 100 reference pixels per unit.
class DIPCanvasScaler : public Engine::Component, public DIPCanvasScalerSettings {
 public:
  using Settings = DIPCanvasScalerSettings;

  DIPCanvasScaler() = default;
  // A copy takes the settings (one Settings value); it finds its own canvas and density when
  // enabled.
  DIPCanvasScaler(const DIPCanvasScaler& other);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Handle();
  void SetScaleFactor(float scaleFactor);
  void SetReferencePixelsPerUnit(float pixelsPerUnit);

  Engine::Canvas* _canvas = nullptr;
  float _prevScaleFactor = 1;
  float _prevReferencePixelsPerUnit = 100;
  float _screenDpiFactor = 1;
};

}  // namespace Tamsel::Utils
