// Label: a text without pointer input, in the style given.
#include "app/widgets/Label.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TextLayout.h"

namespace Tamsel {

// Builds a text component from a style, and shrinks a label's font in steps until its text fits a
// width.
Engine::Text& AddLabel(Engine::GameObject& object, const LabelStyle& style,
                       const std::string& text) {
  auto& label = object.AddComponent<Engine::Text>();
  // Empty text leaves the component's initial text in place.
  if (!text.empty()) label.text = text;
  label.font = style.font;
  label.fontSize = style.fontSize;
  label.alignment = style.alignment;
  label.wordWrap = style.wordWrap;
  label.richText = style.richText;
  if (style.color) label.color = *style.color;
  label.raycastTarget = false;
  return label;
}

}  // namespace Tamsel

void FitLabelText(Engine::Text& label, const std::string& text, float width, float minFontSize) {
  label.text = text;
  Engine::TextLayoutOptions options;
  options.font = label.font;
  options.lineSpacing = label.lineSpacing;
  // From size 14 with a minimum of 11, the sizes 14, 13 and 12 are measured; 11 is then kept
  // unmeasured, so the text may still be wider than the limit.
  while (label.fontSize > minFontSize) {
    options.pixelSize = label.fontSize;
    if (Engine::LayoutText(label.Runs(), options).size.x <= width) return;
    label.fontSize -= 1;
  }
}
