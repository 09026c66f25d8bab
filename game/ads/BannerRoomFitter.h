// BannerRoomFitter: lifts the bottom panel above the banner room the game camera leaves free.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

// Sits on the bottom panel (a RectTransform anchored to the screen's bottom). The ads manager
// moves the game camera's lower edge up to leave room for a bottom banner; the panel follows
// that edge, so the grid, the panel and the banner never overlap. Without a banner (the camera's
// edge at the safe-area inset or below) the panel stays at the screen's bottom.
//
// The room itself is covered by a backdrop in the game camera's background colour (the theme's)
// with a quiet label, behind the banner: where the banner fails, never loads or waits for
// consent, the room reads as part of the screen, not as a black strip.
class BannerRoomFitter : public Engine::Component {
 public:
  Engine::Camera* gameCamera = nullptr;
  // The label's colour is the background's, this much darker (or lighter on a dark theme).
  float labelContrast = 0.22f;
  // Below this room height (canvas units) the label is left out.
  float minLabelRoomHeight = 18;

  // Places the panel and the backdrop for the camera's edge now.
  void Apply();

  Engine::RectTransform* backdrop() const { return _backdrop; }
  Engine::Text* label() const { return _label; }

 protected:
  void Awake() override;
  void Update() override { Apply(); }

 private:
  Engine::RectTransform* _backdrop = nullptr;
  Engine::Image* _backdropImage = nullptr;
  Engine::Text* _label = nullptr;
};
