// The backend factory: the headless backend or the window, from the run's options.
#include "platform/Backend.h"

#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SDLWindowBackend.h"

namespace Engine {

// Copies the run's options into the record of the chosen backend and returns it owned by the
// caller; the headless one takes only size and dpi.
std::unique_ptr<Backend> CreateBackend(const BackendOptions& options) {
  if (options.headless) {
    HeadlessOptions h;
    h.width = options.width;
    h.height = options.height;
    h.dpi = options.dpi > 0 ? options.dpi : BackendOptions::kDefaultHeadlessDpi;
    return std::make_unique<HeadlessBackend>(h);
  }
  WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  // Passed on unchanged, since 0 tells the window to measure; the headless branch substitutes 160.
  w.dpi = options.dpi;
  w.rememberPlacement = options.rememberPlacement;
  w.restorePlacement = options.restorePlacement;
  w.minimumSize = options.minimumWindowSize;
  return std::make_unique<SDLWindowBackend>(w);
}

}  // namespace Engine
