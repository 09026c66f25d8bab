// The backend without a display: a software surface, a fixed frame time and caller-fed input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"

namespace Engine {

class Scene;

struct HeadlessOptions {
  int width = 480;  // pixels
  int height = 800;
  float dpi = 160;
  float frameTime = 1.0f / 60;  // seconds each Step advances the frame clock
  std::string fontFolder;       // empty: the DejaVu folder
};

// Draws through the same renderer as the window, on an RGB888 surface with SDL's software
// renderer, so what a test sees is what a player sees. Installs its text backend for as long as
// it lives. Input calls queue events for the next Step; positions are screen pixels with the
// origin at the bottom-left and y up, as Input answers them. Every frame is due at once and
// advances the frame clock by `frameTime`.
class HeadlessBackend final : public Backend {
 public:
  // Throws std::runtime_error when the surface or renderer cannot be made.
  explicit HeadlessBackend(const HeadlessOptions& options = {});
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Scene& scene() override;
  const HeadlessOptions& options() const;

  // One frame (input, main-thread queue, scene step of `frameTime`, draw), or `frames` of them.
  void Step() override;
  void Step(int frames);
  std::int64_t frameCount() const;

  bool PumpEvents() override { return true; }
  bool FrameDue() override { return true; }
  void RestartFrameClock() override {}
  bool SaveScreenshot(const std::string& path) override { return SavePng(path); }
  bool KeepsFrameAfterPresent() const override { return true; }
  void Present() override {}
  void WaitForNextFrame() override {}

  // A new surface of `width` x `height` pixels, as a window resize gives: the next Step reports
  // the new size to the scene.
  void Resize(int width, int height);

  // Application notifications, as a window's minimise/restore and focus changes give them.
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  // Draws `list` on the surface without stepping the scene (renderer tests).
  void Render(const DrawList& list);
  // The commands of the last Step (empty before the first).
  const DrawList& drawList() const;

  // The last frame's pixel at image coordinates (origin top-left, y down); alpha is 255.
  // Outside the surface: transparent black.
  Color32 Pixel(int x, int y) const;
  // Writes the last frame as a PNG; false (logged) on failure.
  bool SavePng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
