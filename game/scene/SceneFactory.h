// The scene builders' shared factory: rectangles, themed labels, buttons and screen canvases.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/TextLayout.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace Engine

namespace SceneFactory {

// The library theme's target groups the game screen's elements belong to.
namespace Group {
constexpr const char* TopBarBackground = "TopBarBackground";
constexpr const char* TopBarText = "TopBarText";
constexpr const char* PanelBackground = "PanelBackground";
constexpr const char* PanelText = "PanelText";
constexpr const char* ButtonBackground = "ButtonBackground";
constexpr const char* ButtonText = "ButtonText";
}  // namespace Group

// Adds a RectTransform with these anchors, pivot, size and position.
Engine::RectTransform& MakeRect(Engine::GameObject& object, Engine::Vector2 anchorMin,
                                Engine::Vector2 anchorMax, Engine::Vector2 pivot = {0.5f, 0.5f},
                                Engine::Vector2 sizeDelta = {0, 0},
                                Engine::Vector2 anchoredPosition = {0, 0});

// Places `rect` at the top-left of its parent, `top` units down, with the given size.
void PlaceFromTop(Engine::RectTransform& rect, float top, Engine::Vector2 size, float left = 0);

// The element starts in its group's default colour; the library theme recolours it.
void Themed(Engine::GameObject& object, const char* group);

// Adds a Text in the interface font that takes no pointer hits.
Engine::Text& AddText(Engine::GameObject& object, float fontSize, Engine::TextAnchor alignment,
                      bool wordWrap = false);

// A one-line text filling its parent, in the theme group's colour when one is given.
Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, const char* name,
                    float fontSize, Engine::TextAnchor alignment, const char* themeGroup = nullptr);

// A rounded button with a centred label; the label's and image's colours come from the theme
// groups when given.
Engine::Button& MakeButton(Engine::Scene& scene, Engine::GameObject& parent, const char* name,
                           const std::string& label, float fontSize, const char* imageGroup,
                           const char* labelGroup);

// A root canvas at the screen's density that takes pointer hits.
Engine::GameObject& MakeScreenCanvas(Engine::Scene& scene, const char* name);

}  // namespace SceneFactory
