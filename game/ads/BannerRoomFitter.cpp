// The bottom panel follows the game camera's lower edge.
#include "game/ads/BannerRoomFitter.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

void BannerRoomFitter::Apply() {
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!rect || !gameCamera) return;
  // Camera edges are in pixels and anchored positions in canvas units, hence the division below:
  // an edge at 150 pixels with scale 3 lifts the panel by 50.
  const Engine::Canvas* canvas = gameObject().GetComponentInParent<Engine::Canvas>();
  const float scale = canvas ? canvas->effectiveScaleFactor() : 1;
  const float edge = gameCamera->pixelRect().y;
  // The half pixel absorbs rounding, so an edge resting on the safe-area inset counts as no
  // banner.
  const float lift = edge > Engine::Screen::safeArea().y + 0.5f ? edge : 0;
  if (rect->anchoredPosition->y != lift / scale) rect->anchoredPosition.edit()->y = lift / scale;
}
