// One frame of the engine's frame contract, shared by the window and headless backends.
#pragma once

#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"

namespace Engine {

class Scene;
class SDLDrawRenderer;
class InputQueue;

// Per frame: input for the frame, the screen, the main-thread queue, the scene step, the draw
// list and its drawing (not presented).
class FrameDriver {
 public:
  // None is owned.
  FrameDriver(Scene& scene, SDLDrawRenderer& renderer, InputQueue& input)
      : _scene(scene), _renderer(renderer), _input(input) {}

  // What Screen reports from now on (also before the first frame, for the scene's set-up).
  void SetScreen(Vector2Int pixels, float dpi);
  void Frame(float deltaTime);
  const DrawList& drawList() const { return _list; }

 private:
  Scene& _scene;
  SDLDrawRenderer& _renderer;
  InputQueue& _input;
  DrawList _list;
};

}  // namespace Engine
