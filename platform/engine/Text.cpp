// Text label: runs, layout in its rectangle, draw commands and preferred sizes.
#include "platform/engine/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace Engine {

// Turns a label into coloured runs, fixes its line breaks at the canvas font size, lays the result
// out at the wanted pixel size and adds a draw command for each visible run. Runs feeds
// WrappedRuns, which feeds Layout; drawing, the preferred height and the link lookup all go
// through that chain, so they agree on where lines break. The drawn layout and the two preferred
// sizes are each kept beside the inputs they came from, and are made again when those differ. The
// height is measured from the rectangle's current width, so that width has to be set before the
// vertical pass.
std::vector<TextRun> Text::Runs() const {
  // The base colour is opaque because the label's alpha is multiplied into all runs below; taking
  // it here as well would fade unmarked text twice.
  const Color32 base = Color(color->r, color->g, color->b, 1).ToColor32();
  std::vector<TextRun> runs =
      richText ? ParseColorMarkup(text.get(), base) : std::vector<TextRun>{{text, base}};
  MultiplyRuns(runs, {1, 1, 1, color->a});
  return runs;
}

std::vector<TextRun> Text::WrappedRuns(float wrapWidth) const {
  std::vector<TextRun> runs = Runs();
  if (!wordWrap) return runs;
  TextLayoutOptions options;
  options.font = font;
  options.pixelSize = fontSize;
  // Only line numbers and texts are read from this layout, so the zero height, which merely shifts
  // offsets, does no harm.
  options.boxSize = {wrapWidth, 0};
  options.wordWrap = true;
  const TextLayoutResult wrapped = LayoutText(runs, options);
  std::vector<TextRun> out;
  int line = 0;
  for (const TextLayoutRun& run : wrapped.runs) {
    if (run.line > line || out.empty()) {
      const std::string breaks(static_cast<std::size_t>(run.line - line), '\n');
      if (!out.empty()) {
        out.back().text += breaks;
      } else if (!breaks.empty()) {
        out.push_back({breaks, run.color, run.link});
      }
      line = run.line;
    }
    if (!out.empty() && out.back().color == run.color && out.back().link == run.link) {
      out.back().text += run.text;
    } else {
      out.push_back({run.text, run.color, run.link});
    }
  }
  // An empty text has a lineCount of 0, and returning here also keeps the count below from
  // becoming negative.
  if (out.empty()) return runs;  // nothing but line breaks and spaces
  out.back().text += std::string(static_cast<std::size_t>(wrapped.lineCount - 1 - line), '\n');
  return out;
}

TextLayoutResult Text::Layout(float pixelSize, Vector2 boxSize, float wrapWidth) const {
  TextLayoutOptions options;
  options.font = font;
  options.pixelSize = pixelSize;
  options.lineSpacing = lineSpacing;
  options.boxSize = boxSize;
  options.alignment = alignment;
  // wordWrap stays false in these options: the breaks are already in the runs, and wrapping again
  // at pixelSize could move them.
  return LayoutText(WrappedRuns(wrapWidth), options);
}

void Text::AppendDrawCommands(const DrawArgs& args, DrawList& list) const {
  if (text->empty()) return;
  const Matrix2D& m = args.localToPixel;
  // Lengths of the transformed x and y axes, the scales from local units to pixels. The font
  // follows the vertical one: fontSize 14 with sy 2 is drawn at 28 pixels.
  const float sx = std::hypot(m.a, m.b);
  const float sy = std::hypot(m.c, m.d);
  const float pixelSize = fontSize * sy;
  // Written as negations so that NaN is refused too; past this point sx and sy are non-zero and
  // can be divided by.
  if (!(pixelSize > 0) || !(sx > 0)) return;
  const Color factor{tint->r, tint->g, tint->b, std::clamp(tint->a * args.alpha, 0.0f, 1.0f)};
  if (factor.a <= 0) return;

  // The box is in pixels but the wrap width stays in canvas units, as WrappedRuns expects.
  const TextLayoutResult& layout =
      CachedLayout(pixelSize, {std::fabs(args.rect.width) * sx, std::fabs(args.rect.height) * sy},
                   std::fabs(args.rect.width));
  const float rotation = std::atan2(m.b, m.a) * 180 / std::numbers::pi_v<float>;
  for (const TextLayoutRun& run : layout.runs) {
    // Tint and group alpha are applied here, outside the kept layout, so fading a label does not
    // lay it out again.
    Color c = Color::FromColor32(run.color);
    c = {c.r * factor.r, c.g * factor.g, c.b * factor.b, c.a * factor.a};
    if (c.a <= 0) continue;
    const Vector2 half{run.width / 2, layout.lineHeight / 2};
    // The run's centre in local space (layout offsets run right and down from the top-left).
    const Vector3 centre{args.rect.x + (run.offset.x + half.x) / sx,
                         args.rect.yMax() - (run.offset.y + half.y) / sy, 0};
    DrawText draw;
    draw.font = font;
    draw.pixelSize = pixelSize;
    draw.text = run.text;
    // Only the centre goes through the matrix; the unrotated half size is then taken off, and the
    // rotation is passed on separately.
    draw.position = m.MultiplyPoint(centre).xy() - half;
    draw.color = c.ToColor32();
    draw.rotationDegrees = rotation;
    list.Add(std::move(draw));
  }
}

// The values are listed in the order of LayoutInputs' fields, which this initialisation depends
// on.
Text::LayoutInputs Text::Inputs(float pixelSize, Vector2 boxSize, float wrapWidth) const {
  return {TextMetricsGeneration(),
          text,
          font,
          fontSize,
          lineSpacing,
          richText,
          wordWrap,
          alignment,
          color,
          pixelSize,
          boxSize,
          wrapWidth};
}

bool Text::Same(const LayoutInputs& kept, float pixelSize, Vector2 boxSize, float wrapWidth,
                bool wrapped) const {
  return kept.metrics == TextMetricsGeneration() && kept.fontSize == fontSize &&
         kept.pixelSize == pixelSize && kept.boxSize == boxSize && kept.wrapWidth == wrapWidth &&
         kept.lineSpacing == lineSpacing && kept.richText == richText &&
         (!wrapped || kept.wordWrap == wordWrap) && kept.text == text && kept.font == font;
}

// Keeps a single layout, so the returned reference shows new contents after a call with other
// inputs. Same leaves out alignment and colour, which change offsets and runs, so they are
// compared here.
const TextLayoutResult& Text::CachedLayout(float pixelSize, Vector2 boxSize,
                                           float wrapWidth) const {
  if (!hasDrawnLayout_ || !Same(drawnInputs_, pixelSize, boxSize, wrapWidth) ||
      drawnInputs_.alignment != alignment || drawnInputs_.color != color) {
    drawnLayout_ = Layout(pixelSize, boxSize, wrapWidth);
    drawnInputs_ = Inputs(pixelSize, boxSize, wrapWidth);
    hasDrawnLayout_ = true;
  }
  return drawnLayout_;
}

// Both sizes are kept with what they were measured from (colour and alignment do not change
// them), so an unchanged label costs a comparison per frame.
void Text::CalculateLayoutInputHorizontal() {
  // Wrapping plays no part in the unwrapped width.
  if (hasWidth_ && Same(widthInputs_, fontSize, {}, 0, false)) return;
  // With no wrapping and a zero box, size.x is the widest line between the text's own breaks.
  TextLayoutOptions options;
  options.font = font;
  options.pixelSize = fontSize;
  options.lineSpacing = lineSpacing;
  preferredWidth_ = LayoutText(Runs(), options).size.x;
  widthInputs_ = Inputs(fontSize, {}, 0);
  hasWidth_ = true;
}

void Text::CalculateLayoutInputVertical() {
  const RectTransform* rt = rectTransform();
  // Without a rectangle the width is 0, which puts each word on its own line when wordWrap is on.
  const float width = rt ? rt->size().x : 0;
  if (hasHeight_ && Same(heightInputs_, fontSize, {width, 0}, width)) return;
  preferredHeight_ = Layout(fontSize, {width, 0}, width).size.y;
  heightInputs_ = Inputs(fontSize, {width, 0}, width);
  hasHeight_ = true;
}

}  // namespace Engine

namespace Engine {

std::string Text::FindLinkAt(Vector2 localPoint) const {
  const RectTransform* rect = rectTransform();
  if (!rect) return {};
  const Rect r = rect->rect();
  // Laid out at fontSize, so offsets are in canvas units like localPoint and need no scaling.
  const TextLayoutResult layout = Layout(fontSize, {r.width, r.height}, r.width);
  // The layout counts from the box's top-left with y down.
  const Vector2 p{localPoint.x - r.x, r.yMax() - localPoint.y};
  for (const TextLayoutRun& run : layout.runs) {
    if (run.link.empty()) continue;
    // The far edges are excluded, so a point between two touching runs belongs to the later one.
    // Where a small lineSpacing makes lines overlap, the earlier line wins.
    if (p.x >= run.offset.x && p.x < run.offset.x + run.width && p.y >= run.offset.y &&
        p.y < run.offset.y + layout.lineHeight)
      return run.link;
  }
  return {};
}

}  // namespace Engine
