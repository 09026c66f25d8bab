// The desktop backend: an SDL2 window, its events, paced frames and the scene it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/Math.h"

namespace Engine {

class Scene;

struct WindowOptions {
  int width = 480;  // window size in SDL's coordinates (pixels at 1x)
  int height = 800;
  std::string title = "Lettergrove";
  float dpi = 0;           // 0: 160 x the display's content scale
  std::string fontFolder;  // empty: the DejaVu folder
  // Keep the window's size, position and maximised state in the key-value store when the run
  // ends; with restorePlacement the kept one replaces width and height at the next opening.
  bool rememberPlacement = false;
  bool restorePlacement = false;
  // The smallest size the player can make the window (0: any).
  Vector2Int minimumSize{0, 0};
  // The window's icon: a PNG resource (Resources); empty or missing: the window system's default.
  std::string icon = "icons/lettergrove-64.png";
};

// 160 dots per inch per unit of content scale, so one density-independent pixel is one pixel at
// 1x. The scale is the drawable-to-window ratio on high-density windows; otherwise the display's
// horizontal dpi (X11 reports Xft.dpi there when set) over 96, in quarter steps, 1 to 4; 1 when
// the display does not say (Xvfb, the dummy and offscreen drivers).
float DesktopDpi(float backingScale, float displayDpi);

// What a window did with its frames since it opened.
struct WindowFrameCounts {
  std::int64_t stepped = 0;    // frames run: input, scene step
  std::int64_t built = 0;      // draw lists built (none while no change is marked)
  std::int64_t drawn = 0;      // draw lists drawn
  std::int64_t presented = 0;  // frames shown in the window
};

// Frames are paced to FrameRate::target() (60 when unset) and their delta is the time measured
// between them; a minimised window runs none. Between frames it sleeps until the next one is due,
// taking the events that arrive meanwhile. Every frame steps the scene, but one whose draw list
// equals the one shown is neither drawn nor presented; after a resize, an expose, a focus change
// or a restore the next frame is drawn whatever its list. RunFrames drives it.
class SDLWindowBackend final : public Backend {
 public:
  // Opens the window; throws std::runtime_error when SDL, the window or its renderer fail.
  explicit SDLWindowBackend(const WindowOptions& options = {});
  ~SDLWindowBackend() override;
  SDLWindowBackend(const SDLWindowBackend&) = delete;
  SDLWindowBackend& operator=(const SDLWindowBackend&) = delete;

  Scene& scene() override;
  // Ends the run at the next PumpEvents, as closing the window does.
  void Quit();

  bool PumpEvents() override;
  bool FrameDue() override;
  void RestartFrameClock() override;
  void Step() override;
  bool SaveScreenshot(const std::string& path) override;
  bool KeepsFrameAfterPresent() const override { return false; }
  void Present() override;
  void WaitForNextFrame() override;

  const WindowFrameCounts& frameCounts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
