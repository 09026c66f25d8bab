// 3-D text: layout at the projected pixel size, rotated about the anchor point.
#include "platform/engine/TextMesh.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"

namespace Engine {

// Draws a text placed in the world: its font size is scaled to screen pixels, the text is laid out
// around the anchor point, and each visible run is turned about that point and added to the list.
// The layout is kept with its inputs, which leave out position and rotation, so moving or turning
// the text reuses it while a change of zoom does not.
void TextMesh::AppendDrawCommands(const CameraView& view, DrawList& list) const {
  if (text->empty() || color->a <= 0) return;
  const float pixelSize =
      fontSize * std::fabs(transform().lossyScale().y) * view.pixelsPerWorldUnit();
  if (!(pixelSize > 0)) return;

  const bool same = hasLayout_ && inputs_.metrics == TextMetricsGeneration() &&
                    inputs_.pixelSize == pixelSize && inputs_.color == color &&
                    inputs_.anchor == anchor && inputs_.lineSpacing == lineSpacing &&
                    inputs_.richText == richText && inputs_.text == text && inputs_.font == font;
  if (!same) {
    // Plain text takes `color`; marked-up runs keep their colour, faded with `color`'s alpha.
    const Color opaque{color->r, color->g, color->b, 1};
    std::vector<TextRun> runs = richText ? ParseColorMarkup(text.get(), opaque.ToColor32())
                                         : std::vector<TextRun>{{text, opaque.ToColor32()}};
    MultiplyRuns(runs, {1, 1, 1, color->a});
    TextLayoutOptions options;
    options.font = font;
    options.pixelSize = pixelSize;
    options.lineSpacing = lineSpacing;
    options.alignment = anchor;
    layout_ = LayoutText(runs, options);
    inputs_ = {
        TextMetricsGeneration(), text, font, pixelSize, color, anchor, lineSpacing, richText};
    hasLayout_ = true;
  }
  const TextLayoutResult& layout = layout_;

  const Vector2 origin = view.WorldToPixel(transform().position());
  const float clockwise = -transform().rotation();
  const float r = clockwise * std::numbers::pi_v<float> / 180;
  const float cs = std::cos(r), sn = std::sin(r);
  for (const TextLayoutRun& run : layout.runs) {
    if (run.color.a == 0) continue;
    const Vector2 half{run.width / 2, layout.lineHeight / 2};
    const Vector2 o = run.offset + half;
    // Offsets have y down, so this turns clockwise on screen: at 90 degrees (10, 0) becomes (0,
    // 10), below the origin.
    const Vector2 centre = origin + Vector2{o.x * cs - o.y * sn, o.x * sn + o.y * cs};
    DrawText draw;
    draw.font = font;
    draw.pixelSize = pixelSize;
    draw.text = run.text;
    // The half size is not rotated; the turn is handed over in rotationDegrees.
    draw.position = centre - half;
    draw.color = run.color;
    draw.rotationDegrees = clockwise;
    list.Add(std::move(draw));
  }
}

}  // namespace Engine
