// The desktop backend: an SDL2 window, its events, paced frames and the scene it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

class Scene;

struct WindowOptions {
  int width = 480;  // window size in SDL's coordinates (pixels at 1x)
  int height = 800;
  std::string title = "Lettergrove";
  float dpi = 0;  // 0: 160 x the display's content scale
  std::string fontFolder;  // empty: the DejaVu folder
  // Keep the window's size, position and maximised state in the key-value store when the run
  // ends; with restorePlacement the kept one replaces width and height at the next opening.
  bool rememberPlacement = false;
  bool restorePlacement = false;
  // The smallest size the player can make the window (0: any).
  Vector2Int minimumSize{0, 0};
};

// 160 dots per inch per unit of content scale, so one density-independent pixel is one pixel at
// 1x. The scale is the drawable-to-window ratio on high-density windows; otherwise the display's
// horizontal dpi (X11 reports Xft.dpi there when set) over 96, in quarter steps, 1 to 4; 1 when
// the display does not say (Xvfb, the dummy and offscreen drivers).
float DesktopDpi(float backingScale, float displayDpi);

class SDLWindowBackend {
 public:
  // Opens the window; throws std::runtime_error when SDL, the window or its renderer fail.
  explicit SDLWindowBackend(const WindowOptions& options = {});
  ~SDLWindowBackend();
  SDLWindowBackend(const SDLWindowBackend&) = delete;
  SDLWindowBackend& operator=(const SDLWindowBackend&) = delete;

  Scene& scene();

  // Runs frames until the window closes, Quit() is called or `maxFrames` frames (> 0) have
  // been drawn; with a `screenshotPath` the last frame is also written as a PNG. Returns false
  // when that PNG could not be written.
  bool Run(std::int64_t maxFrames = 0, const std::string& screenshotPath = {});
  void Quit();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
