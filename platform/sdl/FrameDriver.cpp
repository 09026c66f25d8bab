// The frame contract: input, screen, main-thread queue, scene step, draw list, drawing.
#include "platform/sdl/FrameDriver.h"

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

void FrameDriver::Frame(float deltaTime) {
  _input.FeedFrame();
  MainQueue::Drain();
  _scene.Step(deltaTime);
  _list.Clear();
  BuildDrawList(_scene, _list);
  _renderer.Draw(_list);
}

}  // namespace Engine
