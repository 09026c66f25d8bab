// Builds a frame's draw list from a scene: cameras by depth, then the interface canvases.
#pragma once

#include "platform/engine/DrawList.h"

namespace Engine {

class Scene;
class Canvas;
class Camera;

// Replaces `list` with the frame: a black clear; each enabled camera of an active object in
// increasing depth, clipped to its pixel rectangle (its background first unless it clears
// nothing), drawing every CameraDrawable in painter's order; then every screen-space root
// canvas in increasing sortingOrder, its graphics in hierarchy order.
void BuildDrawList(const Scene& scene, DrawList& list);

// The parts, for tests and tools: one camera's commands, one root canvas's commands.
void AppendCameraDrawList(const Scene& scene, const Camera& camera, DrawList& list);
void AppendCanvasDrawList(const Canvas& canvas, DrawList& list);

}  // namespace Engine
