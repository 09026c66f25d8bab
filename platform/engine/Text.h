// A text label of the interface: font, size, colour, alignment, colour mark-up and wrapping.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Layout.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Tracked.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

// Lays its text out in its rectangle. fontSize is in canvas units (pixels at scale factor 1).
// With richText, `<color=#RGB>`, `#RGBA`, `#RRGGBB` and `#RRGGBBAA` tags colour parts of the
// text; the label's own colour is used outside them, and its alpha (and the groups' alpha)
// fades all of it. Text outside the rectangle is drawn, not clipped.
// As a layout element it asks for its unwrapped width and the height of its lines.
class Text : public UIGraphic, public ILayoutElement {
 public:
  Tracked<std::string> text;
  Tracked<std::string> font = "Sans";
  Tracked<float> fontSize = 14;
  Tracked<TextAnchor> alignment = TextAnchor::UpperLeft;
  Tracked<bool> richText = true;
  Tracked<bool> wordWrap = true;
  Tracked<float> lineSpacing = 1;

  // The text's runs in their colours (the label's colour for unmarked parts, before tint).
  std::vector<TextRun> Runs() const;
  // The runs with a line break wherever the text wraps at fontSize in a box `wrapWidth` canvas
  // units wide, so that a label breaks its lines alike at every scale and font hinting.
  std::vector<TextRun> WrappedRuns(float wrapWidth) const;
  // Layout at `pixelSize` in a box of `boxSize` pixels, lines broken as by WrappedRuns.
  TextLayoutResult Layout(float pixelSize, Vector2 boxSize, float wrapWidth) const;

  // The identifier of the link drawn at `localPoint` (the rectangle's local space), or empty.
  std::string FindLinkAt(Vector2 localPoint) const;

  void AppendDrawCommands(const DrawArgs& args, DrawList& list) const override;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float minWidth() const override { return 0; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return -1; }

 private:
  // What a kept layout was made from; a layout is made again only when one of these changed.
  struct LayoutInputs {
    std::uint64_t metrics = 0;  // TextMetricsGeneration()
    std::string text;
    std::string font;
    float fontSize = 0;
    float lineSpacing = 0;
    bool richText = false;
    bool wordWrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color;
    float pixelSize = 0;
    Vector2 boxSize;
    float wrapWidth = 0;
    bool operator==(const LayoutInputs&) const = default;
  };
  LayoutInputs Inputs(float pixelSize, Vector2 boxSize, float wrapWidth) const;
  // Whether `kept` was made from the label as it is now (colour and alignment aside, and the
  // wrapping flag unless `wrapped`).
  bool Same(const LayoutInputs& kept, float pixelSize, Vector2 boxSize, float wrapWidth,
            bool wrapped = true) const;
  const TextLayoutResult& CachedLayout(float pixelSize, Vector2 boxSize, float wrapWidth) const;

  float preferredWidth_ = 0;
  float preferredHeight_ = 0;
  mutable LayoutInputs drawnInputs_;
  mutable TextLayoutResult drawnLayout_;
  mutable bool hasDrawnLayout_ = false;
  LayoutInputs widthInputs_, heightInputs_;
  bool hasWidth_ = false, hasHeight_ = false;
};

}  // namespace Engine
