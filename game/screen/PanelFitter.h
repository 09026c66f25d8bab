// PanelFitter: shrinks a panel hung under the top bar until it ends above a floor.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {
class RectTransform;
}

// Sits on a holder stretched over the screen below the top bar, pivot at its top-left, with the
// panel at its top. Where the panel at its natural size would run below the floor's lower edge
// (the word list's bottom, above any banner room), the holder is scaled down as a whole, so
// every button stays on screen and reachable; where there is room it keeps scale 1.
class PanelFitter : public Engine::Component {
 public:
  Engine::RectTransform* panel = nullptr;
  Engine::RectTransform* floor = nullptr;
  float bottomMargin = 4;  // canvas units kept free above the floor's edge
  float minScale = 0.5f;

  // Scales the holder for the layout now.
  void Apply();
  float scale() const { return _scale; }

 protected:
  void Update() override { Apply(); }

 private:
  float _scale = 1;
};
