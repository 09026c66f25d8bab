// Lays coloured text runs out in a box: line breaks, word wrapping and alignment, in pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/TextMarkup.h"

namespace Engine {

// Where text sits in its box (and, for layout groups, where children sit in their parent).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0, 0.5 or 1: the share of spare room before the content, left to right and top to bottom.
float HorizontalAlignment(TextAnchor anchor);
float VerticalAlignment(TextAnchor anchor);

struct TextLayoutOptions {
  std::string font = "Sans";
  float pixelSize = 16;
  float lineSpacing = 1;  // times the font's line height
  Vector2 boxSize;        // pixels; a zero box aligns around its corner (centred text: its centre)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;  // break lines at spaces to fit boxSize.x
};

struct TextLayoutRun {
  std::string text;  // no line breaks
  Color32 color;
  std::string link;  // as in TextRun
  Vector2 offset;    // top-left of the run's line box from the box's top-left, pixels, y down
  int line = 0;      // index of the run's line
  float width = 0;
};

struct TextLayoutResult {
  std::vector<TextLayoutRun> runs;
  int lineCount = 0;
  float lineHeight = 0;  // line advance, pixels
  Vector2 size;          // widest line, all lines' height
};

// Multiplies every run's colour by `factor` (channels clamped to 0..1).
void MultiplyRuns(std::vector<TextRun>& runs, Color factor);

// Metrics come from Engine::TextBackend(). A word longer than the box stays whole on its line.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options);

}  // namespace Engine
