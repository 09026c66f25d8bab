// BannerRoomFitter: lifts the bottom panel above the banner room the game camera leaves free.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {
class Camera;
}

// Sits on the bottom panel (a RectTransform anchored to the screen's bottom). The ads manager
// moves the game camera's lower edge up to leave room for a bottom banner; the panel follows
// that edge, so the grid, the panel and the banner never overlap. Without a banner (the camera's
// edge at the safe-area inset or below) the panel stays at the screen's bottom.
class BannerRoomFitter : public Engine::Component {
 public:
  Engine::Camera* gameCamera = nullptr;

  // Places the panel for the camera's edge now.
  void Apply();

 protected:
  void Update() override { Apply(); }
};
