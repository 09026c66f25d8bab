// SDL event translation: mouse, fingers, the back key and window state.
#include "platform/sdl/SDLEventTranslator.h"

#include <SDL_touch.h>

namespace Engine {

// Sorts each SDL event into an input queue entry or a hook call, made before Handle returns; an
// unset hook is skipped. Pointer and finger positions are converted to drawable pixels with the
// sizes stored here, so SetSizes has to run before the first positioned event and again after a
// size change. Until then both sizes are 1 by 1 and the positions come out wrong. Background and
// window-state events share one pause flag, which changes only through SetPaused.
void SDLEventTranslator::SetSizes(Vector2Int windowSize, Vector2Int pixelSize) {
  // Sizes below 1 become 1, so MousePosition never divides by zero.
  _window = {windowSize.x > 0 ? windowSize.x : 1, windowSize.y > 0 ? windowSize.y : 1};
  _pixels = {pixelSize.x > 0 ? pixelSize.x : 1, pixelSize.y > 0 ? pixelSize.y : 1};
}

// The centre of the pixel under the mouse, y up.
Vector2 SDLEventTranslator::MousePosition(int x, int y) const {
  // With an 800x600 window and 1600x1200 pixels both scales are 2, so mouse (0, 0) gives (0.5 * 2,
  // 1200 - 0.5 * 2) = (1, 1199).
  const float sx = static_cast<float>(_pixels.x) / static_cast<float>(_window.x);
  const float sy = static_cast<float>(_pixels.y) / static_cast<float>(_window.y);
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(_pixels.y) - (static_cast<float>(y) + 0.5f) * sy};
}

// Finger coordinates are fractions of the window, y down.
Vector2 SDLEventTranslator::FingerPosition(float x, float y) const {
  // No half-pixel shift here, since fractions are not pixel indices: y = 0.25 on 1200 pixels gives
  // 900, and y = 0 gives the full height.
  return {x * static_cast<float>(_pixels.x), (1.0f - y) * static_cast<float>(_pixels.y)};
}

// Calls the hook only on a change, so a minimise followed by a hide reports one pause. It is a
// flag, not a count: one resuming event ends the pause however many began it. The flag is set
// first, so a hook that reads paused() sees the new state.
void SDLEventTranslator::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (_hooks.pause) _hooks.pause(paused);
}

void SDLEventTranslator::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (_hooks.quit) _hooks.quit();
      break;
    // Touches come as finger events; SDL's mouse events made from them would count twice.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        _queue.PointerMove(MousePosition(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Releases pass the same filter as presses, so another button's release cannot end a
      // left-button press.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        _queue.PointerDown(MousePosition(e.button.x, e.button.y));
      } else {
        _queue.PointerUp(MousePosition(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        // A flipped wheel reports both axes negated; multiplying by -1 gives the queue one sign
        // convention.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        _queue.Wheel({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
      }
      break;
    case SDL_FINGERDOWN:
      _queue.FingerDown(e.tfinger.fingerId, FingerPosition(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      _queue.FingerMove(e.tfinger.fingerId, FingerPosition(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      _queue.FingerUp(e.tfinger.fingerId, FingerPosition(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      // A repeated Escape or back key fails this test and matches no case in the switch below, so
      // holding it sends one KeyDown.
      if (e.key.repeat == 0 &&
          (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        _queue.KeyDown(KeyCode::Escape);
        break;
      }
      switch (e.key.keysym.sym) {
        case SDLK_TAB:  // held Tab repeats, as in any form
          _queue.KeyDown((e.key.keysym.mod & KMOD_SHIFT) ? KeyCode::BackTab : KeyCode::Tab);
          break;
        // The grid cursor's keys repeat while held.
        case SDLK_LEFT:
        case SDLK_KP_4:
          _queue.KeyDown(KeyCode::Left);
          break;
        case SDLK_RIGHT:
        case SDLK_KP_6:
          _queue.KeyDown(KeyCode::Right);
          break;
        case SDLK_UP:
        case SDLK_KP_8:
          _queue.KeyDown(KeyCode::Up);
          break;
        case SDLK_DOWN:
        case SDLK_KP_2:
          _queue.KeyDown(KeyCode::Down);
          break;
        case SDLK_KP_7:
          _queue.KeyDown(KeyCode::UpLeft);
          break;
        case SDLK_KP_9:
          _queue.KeyDown(KeyCode::UpRight);
          break;
        case SDLK_KP_1:
          _queue.KeyDown(KeyCode::DownLeft);
          break;
        case SDLK_KP_3:
          _queue.KeyDown(KeyCode::DownRight);
          break;
        case SDLK_HOME:
          _queue.KeyDown(KeyCode::Home);
          break;
        case SDLK_END:
          _queue.KeyDown(KeyCode::End);
          break;
        case SDLK_PAGEUP:
          _queue.KeyDown(KeyCode::PageUp);
          break;
        case SDLK_PAGEDOWN:
          _queue.KeyDown(KeyCode::PageDown);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // Holding the key sends a single Enter; Space below is treated likewise.
          if (e.key.repeat == 0) _queue.KeyDown(KeyCode::Enter);
          break;
        case SDLK_SPACE:
          if (e.key.repeat == 0) _queue.KeyDown(KeyCode::Space);
          break;
        case SDLK_BACKSPACE:  // repeats while held, as in any text field
          _queue.KeyDown(KeyCode::Backspace);
          break;
        default:
          break;
      }
      break;
    case SDL_TEXTINPUT:
      _queue.Text(e.text.text);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so this ends the pause too.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (_hooks.focus) _hooks.focus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (_hooks.focus) _hooks.focus(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // SDL sends this for size changes made by the user or by the program.
          if (_hooks.resized) _hooks.resized();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (_hooks.exposed) _hooks.exposed();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          // Closing the last window also makes SDL send SDL_QUIT, so the quit hook has to tolerate
          // a second call.
          if (_hooks.quit) _hooks.quit();
          break;
        default:
          break;
      }
      break;
    // The renderer lost what it drew (its targets, or the whole device).
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (_hooks.exposed) _hooks.exposed();
      break;
    default:
      break;
  }
}

}  // namespace Engine
