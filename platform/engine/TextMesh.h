// Text placed in the scene (the grid letters, the flying word), drawn by every camera.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Tracked.h"

namespace Engine {

// `fontSize` is the em height in world units (times the object's world scale), so text keeps
// its size against the grid whatever the screen. The object's position is the text's anchor
// point: by default the centre of the text block. Colour mark-up works as in a label; the
// alpha of `color` fades marked-up runs too.
class TextMesh : public CameraDrawable {
 public:
  Tracked<std::string> text;
  Tracked<std::string> font = "Sans";
  Tracked<float> fontSize = 1;
  Tracked<Color> color = Color::White();
  Tracked<TextAnchor> anchor = TextAnchor::MiddleCenter;
  Tracked<float> lineSpacing = 1;
  Tracked<bool> richText = true;

  void AppendDrawCommands(const CameraView& view, DrawList& list) const override;

 private:
  // What the kept layout was made from; it is made again only when one of these changed.
  struct LayoutInputs {
    std::uint64_t metrics = 0;  // TextMetricsGeneration()
    std::string text;
    std::string font;
    float pixelSize = 0;
    Color color;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 0;
    bool richText = false;
    bool operator==(const LayoutInputs&) const = default;
  };
  mutable LayoutInputs inputs_;
  mutable TextLayoutResult layout_;
  mutable bool hasLayout_ = false;
};

}  // namespace Engine
