#include "game/screen/PanelFitter.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

void PanelFitter::Apply() {
  auto* holder = gameObject().GetComponent<Engine::RectTransform>();
  if (!holder || !panel) return;
  // Both in canvas units from the screen's bottom: the holder's top edge (its parent is the
  // screen's canvas) and the floor's lower edge.
  const float top = holder->parentRect().height + holder->offsetMax().y;
  const float bottom = floor ? floor->GetCanvasCorners()[0].y : 0;
  const float room = top - bottom - bottomMargin;
  const float needed = -panel->anchoredPosition->y + panel->sizeDelta->y;
  _scale = needed > 0 ? std::clamp(room / needed, minScale, 1.0f) : 1.0f;
  holder->transform().localScale = Engine::Vector3{_scale, _scale, 1};
}
