// The frame contract: input, screen, main-thread queue, scene step, draw list, drawing.
#include "platform/engine/FrameDriver.h"

#include <utility>

#include "platform/engine/DrawListBuilder.h"
#include "platform/engine/DrawTarget.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Tracked.h"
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
  // Nothing marked since the last list was built: the same list would come out again.
  const std::uint64_t version = StateVersion();
  const bool unmarked = _builtVersion == version;
  if (_skipUnchanged && !_invalid && unmarked && !ChangeMarksChecked()) return false;
  _next.Clear();
  BuildDrawList(_scene, _next);
  _builtVersion = version;
  ++_built;
  const bool same = _next == _list;
  if (unmarked && !same) ReportUnmarkedChange("picture");
  if (_skipUnchanged && !_invalid && same) return false;
  std::swap(_list, _next);
  Paint(_next);
  return true;
}

void FrameDriver::Redraw() {
  Paint(_list);
}

// Draws _list; with SkipUnchanged over the kept picture of `previous`, unless the target lost it.
void FrameDriver::Paint(const DrawList& previous) {
  if (_skipUnchanged) {
    _target.DrawKept(_list, _invalid ? nullptr : &previous);
  } else {
    _target.Draw(_list);
  }
  _invalid = false;
}

}  // namespace Engine
