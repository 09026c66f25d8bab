// The scene builders' shared factory: rectangles, themed labels, buttons and screen canvases.
#include "game/scene/SceneFactory.h"

#include <string_view>

#include "app/layout/ScreenUtils.h"
#include "app/themes/ThemedElement.h"
#include "app/widgets/Label.h"
#include "game/scene/SceneConfig.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIGraphic.h"

using namespace Engine;
namespace Config = SceneConfig;

namespace SceneFactory {

namespace {

// Builds the engine objects that the scene builders put together: a rectangle, then the graphic,
// then the theme group. Label and MakeButton create a child object and go through AddText and
// Themed, while AddText hands its style to the label library. Themed needs the graphic to be
// present already, because it paints it with the colour this lookup gives. The lookup compares
// group names by content, and a name outside the six groups gives white.
Color DefaultColor(std::string_view group) {
  if (group == Group::TopBarBackground) return Config::DefaultTopBarBackground;
  if (group == Group::TopBarText) return Config::DefaultTopBarText;
  if (group == Group::PanelBackground) return Config::DefaultPanelBackground;
  if (group == Group::PanelText) return Config::DefaultPanelText;
  if (group == Group::ButtonBackground) return Config::DefaultButtonBackground;
  if (group == Group::ButtonText) return Config::DefaultButtonText;
  return Color::White();
}

}  // namespace

RectTransform& MakeRect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 sizeDelta, Vector2 anchoredPosition) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.sizeDelta = sizeDelta;
  rect.anchoredPosition = anchoredPosition;
  return rect;
}

// The parent's top-left corner serves as both anchor and pivot, and y grows upwards, so the
// distance down is negated: top 20 and left 10 give an anchored position of (10, -20). Anchors set
// earlier are overwritten.
void PlaceFromTop(RectTransform& rect, float top, Vector2 size, float left) {
  rect.anchorMin = {0, 1};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.sizeDelta = size;
  rect.anchoredPosition = {left, -top};
}

void Themed(GameObject& object, const char* group) {
  // Without a graphic on the object the colour step is skipped, yet the themed element is still
  // added. Add the Image or Text before calling this, or the start colour is lost.
  if (auto* graphic = object.GetComponent<UIGraphic>()) graphic->color = DefaultColor(group);
  object.AddComponent<Tamsel::Themes::ThemedElement>()._targetGroup.value = group;
}

Text& AddText(GameObject& object, float fontSize, TextAnchor alignment, bool wordWrap) {
  Tamsel::LabelStyle style;
  style.font = std::string(Config::UIFont);
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.wordWrap = wordWrap;
  return Tamsel::AddLabel(object, style);
}

Text& Label(Scene& scene, GameObject& parent, const char* name, float fontSize,
            TextAnchor alignment, const char* themeGroup) {
  GameObject& object = scene.CreateGameObject(name, parent);
  MakeRect(object, {0, 0}, {1, 1});
  Text& text = AddText(object, fontSize, alignment);
  if (themeGroup) Themed(object, themeGroup);
  return text;
}

Button& MakeButton(Scene& scene, GameObject& parent, const char* name, const std::string& label,
                   float fontSize, const char* imageGroup, const char* labelGroup) {
  GameObject& object = scene.CreateGameObject(name, parent);
  object.AddComponent<RectTransform>();
  auto& image = object.AddComponent<Image>();
  image.cornerRadius = Config::ButtonCornerRadius;
  if (imageGroup) Themed(object, imageGroup);
  auto& button = object.AddComponent<Button>();
  // The label is a child stretched over the whole button, so resizing the button later resizes the
  // label's area too. The button's own rectangle is left at its defaults, and callers place it.
  Text& text = Label(scene, object, "Label", fontSize, TextAnchor::MiddleCenter, labelGroup);
  text.text = label;
  return button;
}

GameObject& MakeScreenCanvas(Scene& scene, const char* name) {
  GameObject& object = scene.CreateGameObject(name);
  object.AddComponent<RectTransform>();
  object.AddComponent<Canvas>().scaleFactor = Tamsel::Utils::ScreenUtils::ScreenDpiFactor();
  object.AddComponent<GraphicRaycaster>();
  return object;
}

}  // namespace SceneFactory
