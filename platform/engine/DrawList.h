// What a frame draws, in screen pixels (origin top-left, y down), in painter's order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace Engine {

struct DrawVertex {
  Vector2 position;  // pixels, y down
  Color32 color;
  bool operator==(const DrawVertex&) const = default;
};

// Triangles with vertex colours; `indices` may be empty (then every three vertices are one).
struct DrawTriangles {
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  // With a texture and one texture coordinate per vertex ((0, 0) the texture's lower-left), each
  // pixel is the texture's colour times the vertex colour.
  std::shared_ptr<const Texture2D> texture;
  std::vector<Vector2> uv;
  bool operator==(const DrawTriangles&) const = default;
};

struct DrawRect {
  Rect rect;  // pixels, y down
  Color32 color;
  bool operator==(const DrawRect&) const = default;
};

// A round-capped segment: the region within width/2 of the segment a-b.
struct DrawCapsule {
  Vector2 a, b;  // pixels, y down
  float width = 1;
  Color32 color;
  bool operator==(const DrawCapsule&) const = default;
};

// One run of single-colour text, laid out by the engine (see ITextBackend::Measure).
struct DrawText {
  std::string font;      // font name ("Sans", "Serif", "Mono"...), resolved by the backend
  float pixelSize = 16;  // the font's pixel size (em height)
  std::string text;      // UTF-8, no mark-up, no line breaks
  Vector2 position;      // top-left of the run's line box, pixels, y down
  Color32 color;
  float rotationDegrees = 0;  // clockwise on screen, about the run's centre
  bool operator==(const DrawText&) const = default;
};

// Restricts the following commands to a rectangle until the matching DrawPopClip.
struct DrawPushClip {
  Rect rect;
  bool operator==(const DrawPushClip&) const = default;
};
struct DrawPopClip {
  bool operator==(const DrawPopClip&) const = default;
};

struct DrawClear {
  Color32 color;
  bool operator==(const DrawClear&) const = default;
};

using DrawCommand = std::variant<DrawClear, DrawRect, DrawTriangles, DrawCapsule, DrawText,
                                 DrawPushClip, DrawPopClip>;

// Lists compare equal when they draw the same commands with the same values (floats exactly).
struct DrawList {
  std::vector<DrawCommand> commands;
  bool operator==(const DrawList&) const = default;
  void Clear() { commands.clear(); }
  template <class T>
  void Add(T&& command) {
    commands.emplace_back(std::forward<T>(command));
  }
};

// Text metrics, answered by the backend that draws (SDL_ttf); the engine lays text out with it.
class ITextBackend {
 public:
  virtual ~ITextBackend() = default;
  // Advance width and line height, in pixels, of one line of `text` (UTF-8) at `pixelSize`.
  virtual Vector2 Measure(const std::string& font, float pixelSize, const std::string& text) = 0;
  // Distance from the top of the line box to the baseline.
  virtual float Ascent(const std::string& font, float pixelSize) = 0;
};

// The text backend in use, behind a bounded cache of its answers; until a backend installs one,
// a fixed-width estimate answers. A backend answers alike for the same font, size and text as
// long as it is installed; installing one (or null) drops what was kept.
ITextBackend& TextBackend();
void SetTextBackend(ITextBackend* backend);
// Changes whenever SetTextBackend is called, so that layouts kept from earlier answers are redone.
std::uint64_t TextMetricsGeneration();

}  // namespace Engine
