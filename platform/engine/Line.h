// Two-point lines with a pixel width, round caps and one colour (the found-word capsules).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Tracked.h"

namespace Engine {

// A material handle that lines can share. Lines are drawn flat in their colour; the material
// names the look and lets many lines be told apart from one that has its own.
struct LineMaterial {
  std::string name = "Line";
};

// Drawn by every camera as a capsule: the region within width/2 pixels of the segment between
// the two points, so both ends are round. Changes show in the next frame drawn.
class Line : public CameraDrawable {
 public:
  Tracked<std::array<Vector3, 2>> points{std::array<Vector3, 2>{}};
  // Points are world positions, or positions in this object's local space when false.
  Tracked<bool> useWorldSpace = true;
  Tracked<float> width = 1;  // screen pixels, whatever the camera's zoom
  // The round ends stay within the two points: the drawn segment is shortened by half the
  // width at each end (to its middle point when it is shorter than the width).
  Tracked<bool> capsWithinPoints = false;
  Tracked<Color32> color{Color32{255, 255, 255, 255}};
  std::shared_ptr<const LineMaterial> material = std::make_shared<LineMaterial>();

  // The points in world space.
  std::array<Vector3, 2> WorldPoints() const;
  void AppendDrawCommands(const CameraView& view, DrawList& list) const override;
  // Sorts by the z of the middle of its two points.
  float SortingDepth() const override;
};

// The capsule a line of `width` pixels between world points a and b becomes in `view`.
DrawCapsule MakeCapsule(const CameraView& view, Vector3 a, Vector3 b, float width, Color32 color);

}  // namespace Engine
