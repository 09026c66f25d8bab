// One frame of the engine's frame contract, shared by the window and headless backends.
#pragma once

#include <cstdint>

#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"

namespace Engine {

class DrawTarget;
class InputQueue;
class Scene;

// Per frame: input for the frame, the screen, the main-thread queue, the scene step, the draw
// list and its drawing (not presented).
class FrameDriver {
 public:
  // None is owned.
  FrameDriver(Scene& scene, DrawTarget& target, InputQueue& input)
      : _scene(scene), _target(target), _input(input) {}

  // What Screen reports from now on (also before the first frame, for the scene's set-up).
  void SetScreen(Vector2Int pixels, float dpi);
  // Runs one frame and draws it, except that with SkipUnchanged a frame whose draw list equals
  // the one drawn last is not drawn again (the target still holds it); when no change was marked
  // since the last list was built (StateVersion), the list is not built either. True when it
  // drew.
  bool Frame(float deltaTime);

  // Off by default: every frame is drawn.
  void SetSkipUnchanged(bool skip) { _skipUnchanged = skip; }
  // The next frame is drawn whatever its list: the target lost the picture (resize, expose).
  void Invalidate() { _invalid = true; }
  // Draws the last frame's list again, without stepping.
  void Redraw();

  // Draw lists built so far.
  std::int64_t listsBuilt() const { return _built; }

  // The last frame's list (the one on the target, drawn or kept).
  const DrawList& drawList() const { return _list; }

 private:
  void Paint(const DrawList& previous);

  Scene& _scene;
  DrawTarget& _target;
  InputQueue& _input;
  bool _skipUnchanged = false;
  bool _invalid = true;
  std::uint64_t _builtVersion = 0;  // StateVersion when the last list was built
  std::int64_t _built = 0;
  DrawList _list;  // drawn last
  DrawList _next;  // being built; its storage is reused from frame to frame
};

}  // namespace Engine
