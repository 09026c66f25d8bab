// Damage arithmetic: which whole pixels a draw command may touch, and which differ between lists.
#pragma once

#include <functional>
#include <optional>

#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"

namespace Engine {

// Whole screen pixels, origin top-left, y down. Empty when its width or height is not positive.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// Coordinates far off screen are pulled in to this distance: the renderers compute in ints, and
// a shape this far out is off screen either way.
constexpr float kFarPixels = 16384;
// `v` within ±kFarPixels; not-a-number counts as 0.
float TamePixel(float v);

// The pixels of a rectangle, its edges rounded to the nearest pixel; never of negative size.
PixelRect PixelsOf(const Rect& r);
// Whole pixels around the points (x0, y0) to (x1, y1), with a pixel to spare on each side for
// rounding.
PixelRect PixelsAround(float x0, float y0, float x1, float y1);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect UnionOf(const PixelRect& a, const PixelRect& b);
// The pixels in both; {0, 0, 0, 0} when they do not overlap or either is empty.
PixelRect IntersectionOf(const PixelRect& a, const PixelRect& b);
bool Overlap(const PixelRect& a, const PixelRect& b);

// The pixels a text run may touch; it needs the drawing backend's rendering of the run.
using TextBoundsFn = std::function<PixelRect(const DrawText&)>;

// The pixels `command` may touch; none for a clear or a clip, which reach beyond bounds of their
// own.
std::optional<PixelRect> CommandBounds(const DrawCommand& command, const TextBoundsFn& textBounds);

// The pixels of `screen` whose colour can differ between the two lists: the bounds of the
// commands between their common beginning and their common end, on either side. None (all of
// it) when a clear or a clip is among them; empty when nothing changed on screen.
std::optional<PixelRect> ChangedArea(const DrawList& before, const DrawList& after,
                                     const PixelRect& screen, const TextBoundsFn& textBounds);

}  // namespace Engine
