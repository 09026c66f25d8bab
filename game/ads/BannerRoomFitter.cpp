// The bottom panel follows the game camera's lower edge; a backdrop fills the room below it.
#include "game/ads/BannerRoomFitter.h"

#include <algorithm>

#include "app/localization/Loc.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"

void BannerRoomFitter::Awake() {
  Engine::Transform* parent = transform().parent();
  if (!parent) return;
  Engine::GameObject& room = scene().CreateGameObject("BannerRoom", parent);
  _backdrop = &SceneFactory::MakeRect(room, {0, 0}, {1, 0}, {0.5f, 0});
  // Behind every other view of the canvas; the banner's own canvas draws over it.
  room.transform().SetSiblingIndex(0);
  _backdropImage = &room.AddComponent<Engine::Image>();
  _backdropImage->raycastTarget = false;
  _label = &SceneFactory::Label(scene(), room, "Label", SceneConfig::BannerRoomFontSize,
                                Engine::TextAnchor::MiddleCenter);
  _label->text = Loc::current().Advertisement;
  room.SetActive(false);
}

void BannerRoomFitter::Apply() {
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!rect || !gameCamera) return;
  const Engine::Canvas* canvas = gameObject().GetComponentInParent<Engine::Canvas>();
  const float scale = canvas ? canvas->effectiveScaleFactor() : 1;
  const float edge = gameCamera->pixelRect().y;
  const float inset = Engine::Screen::safeArea().y;
  const float lift = edge > inset + 0.5f ? edge : 0;
  if (rect->anchoredPosition->y != lift / scale) rect->anchoredPosition.edit()->y = lift / scale;

  if (!_backdrop) return;
  const float height = lift > 0 ? (lift - inset) / scale : 0;
  _backdrop->gameObject().SetActive(height > 0);
  if (!(height > 0)) return;
  _backdrop->sizeDelta = {0, height};
  _backdrop->anchoredPosition = {0, inset / scale};
  const Engine::Color back = gameCamera->backgroundColor;
  _backdropImage->color = back;
  // A quiet label: the background moved toward black on a light theme, toward white on a dark.
  const float luminance = 0.299f * back.r + 0.587f * back.g + 0.114f * back.b;
  const float toward = luminance > 0.5f ? 0.0f : 1.0f;
  auto mix = [&](float c) { return c + (toward - c) * labelContrast; };
  _label->color = Engine::Color(mix(back.r), mix(back.g), mix(back.b), 1);
  _label->gameObject().SetActive(height >= minLabelRoomHeight);
}
