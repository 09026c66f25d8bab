// Turns SDL events into InputQueue events and application notices (quit, pause, focus, resize,
// expose).
#pragma once

#include <SDL_events.h>

#include <functional>

#include "platform/engine/InputQueue.h"
#include "platform/engine/Math.h"

namespace Engine {

class SDLEventTranslator {
 public:
  struct Hooks {
    std::function<void()> quit;       // window closed or the process asked to quit
    std::function<void(bool)> pause;  // true when minimised or sent to the background
    std::function<void(bool)> focus;  // keyboard focus gained (true) or lost
    std::function<void()> resized;    // the window's size changed
    std::function<void()> exposed;    // the window's picture is to be drawn again
  };

  SDLEventTranslator(InputQueue& queue, Hooks hooks) : _queue(queue), _hooks(std::move(hooks)) {}

  // The window's size in SDL's event coordinates and its drawable size in pixels; mouse
  // positions are scaled from the first to the second and flipped to y up.
  void SetSizes(Vector2Int windowSize, Vector2Int pixelSize);
  void Handle(const SDL_Event& event);
  bool paused() const { return _paused; }

 private:
  Vector2 MousePosition(int x, int y) const;
  Vector2 FingerPosition(float x, float y) const;
  void SetPaused(bool paused);

  InputQueue& _queue;
  Hooks _hooks;
  Vector2Int _window{1, 1};
  Vector2Int _pixels{1, 1};
  bool _paused = false;
};

}  // namespace Engine
