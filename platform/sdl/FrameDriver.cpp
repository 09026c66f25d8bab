// The frame contract: input, screen, main-thread queue, scene step, draw list, drawing.
#include "platform/sdl/FrameDriver.h"

#include <utility>

#include "platform/engine/DrawListBuilder.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/InputQueue.h"
#include "platform/sdl/SDLDrawRenderer.h"
#include "platform/system/MainQueue.h"

namespace Engine {

void FrameDriver::SetScreen(Vector2Int pixels, float dpi) {
  Screen::SetSize(pixels.x, pixels.y);
  Screen::SetDpi(dpi);
  Screen::SetSafeArea({});  // a desktop window has no cut-outs
}

bool FrameDriver::Frame(float deltaTime) {
  _input.FeedFrame();
  MainQueue::Drain();
  _scene.Step(deltaTime);
  _next.Clear();
  BuildDrawList(_scene, _next);
  if (_skipUnchanged && !_invalid && _next == _list) return false;
  std::swap(_list, _next);
  _invalid = false;
  _renderer.Draw(_list);
  return true;
}

void FrameDriver::Redraw() {
  _invalid = false;
  _renderer.Draw(_list);
}

}  // namespace Engine
