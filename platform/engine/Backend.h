// The backend interface shared by the window and the headless backend, its options and its factory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Input.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Math.h"

namespace Engine {

class Scene;

// What a run asks of the engine layer. A plain record: the program's option parser fills it.
struct BackendOptions {
  bool headless = false;
  // Counted frames to run; 0: until the window closes (headless: kDefaultHeadlessFrames).
  std::int64_t frames = 0;
  std::string screenshot;  // PNG of the last frame; empty: none
  int width = 480;         // window or surface size in pixels
  int height = 800;
  float dpi = 0;        // 0: the window measures it; headless: 160
  std::string dataDir;  // persistent data folder; empty: the default one
  // The window's size, position and maximised state: kept in the key-value store at the end of
  // the run, and with restorePlacement the kept one replaces width and height at the opening.
  bool rememberPlacement = false;
  bool restorePlacement = false;
  Vector2Int minimumWindowSize{0, 0};  // the smallest the player can make the window (0: any)

  static constexpr std::int64_t kDefaultHeadlessFrames = 60;
  static constexpr float kDefaultHeadlessDpi = 160;
};

// A scene with its screen, frame clock, drawing and input. The run loop (RunFrames) drives it:
//
//   while the run goes on:  PumpEvents, FrameDue, Step, [SaveScreenshot], Present, WaitForNextFrame
//
// Input calls queue events for the next Step, the way the device's own events arrive; positions
// are screen pixels with the origin at the bottom-left and y up, as Input answers them. Every
// backend takes input through this one path: the calls below, and the device's events, go into
// the queue that its FrameDriver feeds to the frame (only a test's recording backend overrides
// them).
class Backend {
 public:
  virtual ~Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  virtual Scene& scene() = 0;

  // Takes the events that arrived since the last call. False when the run is to end (the window
  // was closed).
  virtual bool PumpEvents() = 0;
  // Whether a frame is to run now. A minimised window runs none: it waits a moment for an event
  // and answers false.
  virtual bool FrameDue() = 0;
  // The next frame's delta counts from now (the start of a run).
  virtual void RestartFrameClock() = 0;
  // One frame: the frame's input, the main-thread queue, the scene step and the drawing, not yet
  // presented.
  virtual void Step() = 0;
  // Writes the frame drawn last as a PNG; false (logged) on failure. Call it before Present,
  // unless KeepsFrameAfterPresent.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual bool KeepsFrameAfterPresent() const = 0;
  // Shows the frame drawn (nothing to do without a display).
  virtual void Present() = 0;
  // Waits until the next frame is due at the requested frame rate (headless: at once).
  virtual void WaitForNextFrame() = 0;

  virtual void PointerDown(Vector2 position) { _input.PointerDown(position); }
  virtual void PointerMove(Vector2 position) { _input.PointerMove(position); }
  virtual void PointerUp(Vector2 position) { _input.PointerUp(position); }
  virtual void FingerDown(std::int64_t finger, Vector2 position) {
    _input.FingerDown(finger, position);
  }
  virtual void FingerMove(std::int64_t finger, Vector2 position) {
    _input.FingerMove(finger, position);
  }
  virtual void FingerUp(std::int64_t finger, Vector2 position) {
    _input.FingerUp(finger, position);
  }
  virtual void KeyDown(KeyCode key) { _input.KeyDown(key); }
  // Typed text (UTF-8), as the keyboard layout gives it.
  virtual void TypeText(std::string text) { _input.Text(std::move(text)); }
  // Mouse-wheel steps (y > 0: away from the user).
  virtual void Wheel(Vector2 steps) { _input.Wheel(steps); }

 protected:
  // Starts with no input queued or held (InputFeed is reset).
  Backend() { _input.Reset(); }
  // The queue of the calls above, of the device's events and of the frame driver.
  InputQueue& input() { return _input; }

 private:
  InputQueue _input;
};

// The headless backend when `options.headless`, else the window. Throws std::runtime_error when
// the backend cannot be made (no display, no renderer).
std::unique_ptr<Backend> CreateBackend(const BackendOptions& options);

}  // namespace Engine
