// Label: the one factory of interface labels (game screens, gallery, demo, dialogs).
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Text.h"

namespace Engine {
class GameObject;
}

namespace Tamsel {

// What a label is made with; the defaults are the text component's own.
struct LabelStyle {
  std::string font = "Sans";
  float fontSize = 14;
  Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft;
  bool wordWrap = true;
  bool richText = true;
  std::optional<Engine::Color> color;  // none: the text's default colour
};

// Adds a text to `object` that shows `text` in `style` and takes no pointer input (a press goes
// through it to what lies below).
Engine::Text& AddLabel(Engine::GameObject& object, const LabelStyle& style,
                       const std::string& text = {});

}  // namespace Tamsel

// Sets `label`'s text and lowers its font size, not below `minFontSize`, until the text's width
// fits `width` canvas units.
void FitLabelText(Engine::Text& label, const std::string& text, float width,
                  float minFontSize = 11);
