// What a frame's draw list is drawn on: the backends' renderer, or a recording one in tests.
#pragma once

#include "platform/engine/DrawList.h"

namespace Engine {

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  // Executes every command of `list` in order; the target holds the frame when this returns
  // (not presented).
  virtual void Draw(const DrawList& list) = 0;
  // Draws `list` into a picture the target keeps and shows that. Given the list drawn last
  // (`previous`), only where the two differ need be drawn again; null when the target lost its
  // picture, so that all of it is drawn.
  virtual void DrawKept(const DrawList& list, const DrawList* previous) = 0;
};

}  // namespace Engine
