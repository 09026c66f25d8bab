// Triangulation of round-capped segments for SDL_RenderGeometry on the software renderer.
#pragma once

#include <SDL_render.h>

#include <vector>

#include "platform/engine/DrawList.h"

namespace Engine {

// Appends the triangles of `capsule` to `vertices`/`indices` (indices are relative to the
// vertices appended before). The software renderer rasterises each triangle over its bounding
// box, so long thin triangles across the shape are slow. Horizontal and vertical capsules are
// one body quad and a fan around each end point. Other capsules cut the body into short quads
// and fan each cap from one of its rim vertices, so the cap shares the body's end edge exactly
// and leaves no seam.
//
// Positions must reach the software renderer rounded to whole pixels (SDLDrawRenderer does so):
// it truncates them, and the body quad of an axis-aligned capsule, which it fills as a rectangle,
// would then leave 1-px gaps against the caps.
void AppendCapsule(const DrawCapsule& capsule, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices);

// Points on each half circle of a cap of radius `radius` pixels.
int CapSegments(float radius);

}  // namespace Engine
