// Damage arithmetic: command bounds in whole pixels, their unions and the changed area.
#include "platform/engine/DamageArea.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <variant>

#include "platform/engine/Overloaded.h"

namespace Engine {

// Makes a coordinate fit for conversion to int. NaN needs its own test because clamp would pass it
// through; infinities end at plus or minus kFarPixels.
float TamePixel(float v) {
  return std::isnan(v) ? 0 : std::clamp(v, -kFarPixels, kFarPixels);
}

// Rounds the edges, not the size, so rectangles that share an edge also share it in pixels. With x
// 0.4 and width 10.2 the edges are 0 and 11, giving width 11, where rounding the width alone would
// give 10. A negative size becomes 0.
PixelRect PixelsOf(const Rect& r) {
  const auto x0 = static_cast<int>(std::lround(TamePixel(r.x)));
  const auto y0 = static_cast<int>(std::lround(TamePixel(r.y)));
  const auto x1 = static_cast<int>(std::lround(TamePixel(r.x + r.width)));
  const auto y1 = static_cast<int>(std::lround(TamePixel(r.y + r.height)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rounds outward and adds one spare pixel on each side: 2.3 to 5.1 becomes 1 to 7. Even a single
// point gets a non-empty rectangle.
PixelRect PixelsAround(float x0, float y0, float x1, float y1) {
  const int left = static_cast<int>(std::floor(TamePixel(x0))) - 1;
  const int top = static_cast<int>(std::floor(TamePixel(y0))) - 1;
  const int right = static_cast<int>(std::ceil(TamePixel(x1))) + 1;
  const int bottom = static_cast<int>(std::ceil(TamePixel(y1))) + 1;
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The smallest rectangle around both, which may include pixels of neither. An empty operand is
// ignored, so its position cannot stretch the result; ChangedArea relies on this when it gathers
// bounds from an empty start.
PixelRect UnionOf(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

PixelRect IntersectionOf(const PixelRect& a, const PixelRect& b) {
  if (a.empty() || b.empty()) return {};
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that lie apart give a negative size here: spans 0 to 10 and 20 to 30 give left 20
  // and width -10. Such a result is replaced by the default rectangle.
  const PixelRect both{left, top, right - left, bottom - top};
  return both.empty() ? PixelRect{} : both;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !IntersectionOf(a, b).empty();
}

// An empty optional means the command has no bounds of its own, while an empty rectangle means it
// paints nothing. ChangedArea gives up on the first and carries on with the second. The visitor
// has no catch-all, so a new kind of command needs its own case here.
std::optional<PixelRect> CommandBounds(const DrawCommand& command, const TextBoundsFn& textBounds) {
  return std::visit(
      Overloaded{
          [](const DrawClear&) -> std::optional<PixelRect> { return std::nullopt; },
          [](const DrawPushClip&) -> std::optional<PixelRect> { return std::nullopt; },
          [](const DrawPopClip&) -> std::optional<PixelRect> { return std::nullopt; },
          [](const DrawRect& r) -> std::optional<PixelRect> { return PixelsOf(r.rect); },
          [](const DrawTriangles& t) -> std::optional<PixelRect> {
            if (t.vertices.empty()) return PixelRect{};
            // The limits start inverted, so the first vertex replaces all four.
            float x0 = kFarPixels, y0 = kFarPixels, x1 = -kFarPixels, y1 = -kFarPixels;
            for (const DrawVertex& v : t.vertices) {
              x0 = std::min(x0, TamePixel(v.position.x));
              y0 = std::min(y0, TamePixel(v.position.y));
              x1 = std::max(x1, TamePixel(v.position.x));
              y1 = std::max(y1, TamePixel(v.position.y));
            }
            return PixelsAround(x0, y0, x1, y1);
          },
          [](const DrawCapsule& c) -> std::optional<PixelRect> {
            // Half the width reaches out on every side of the segment; a width that is not finite
            // counts as very large. From (10, 10) to (20, 10) with width 6, the reach is 7 to 23
            // across and 7 to 13 down, and PixelsAround widens it to 6 to 24 and 6 to 14.
            const float r = std::isfinite(c.width) ? std::abs(c.width) / 2 : kFarPixels;
            return PixelsAround(std::min(c.a.x, c.b.x) - r, std::min(c.a.y, c.b.y) - r,
                                std::max(c.a.x, c.b.x) + r, std::max(c.a.y, c.b.y) + r);
          },
          [&](const DrawText& t) -> std::optional<PixelRect> { return textBounds(t); },
      },
      command);
}

// Skips the commands both lists share at the start and at the end, then joins the bounds of what
// lies between in both: the old commands for what they leave behind, the new ones for what they
// paint. For A B C D against A X C D, head is 1 and tail is 2, so only B and X count.
std::optional<PixelRect> ChangedArea(const DrawList& before, const DrawList& after,
                                     const PixelRect& screen, const TextBoundsFn& textBounds) {
  const auto& a = before.commands;
  const auto& b = after.commands;
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  // The tail stops where the head ended, so no command is matched twice: for A A against A, head
  // is 1, tail stays 0 and the second A counts as changed.
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  PixelRect area;
  for (const auto* list : {&a, &b}) {
    for (std::size_t i = head; i + tail < list->size(); ++i) {
      const std::optional<PixelRect> bounds = CommandBounds((*list)[i], textBounds);
      // A changed clear or clip command can affect pixels beyond any one rectangle, so no area is
      // given.
      if (!bounds) return std::nullopt;
      area = UnionOf(area, *bounds);
    }
  }
  // Bounds may reach past the screen, through spare pixels or far coordinates, so they are cut to
  // it. Equal lists give an empty rectangle.
  return IntersectionOf(area, screen);
}

}  // namespace Engine
