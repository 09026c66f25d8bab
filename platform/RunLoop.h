// The one run loop of every program: frames on a backend with a per-frame hook, and the run around
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Backend.h"

namespace Engine {

// What a per-frame hook says about the frame about to run.
enum class FrameCount {
  Counted,     // the frame counts towards the run's frame limit
  NotCounted,  // the frame runs but the limit waits (a driver still at work)
};

// Called before every frame, so input it queues reaches that frame.
using FrameHook = std::function<FrameCount(Backend& backend)>;

// Runs frames until the window closes, Application::Quit is asked for or `frames` (> 0) counted
// frames have run (0: no limit, so a headless run goes on until Quit); with a `screenshot` path
// the last frame is written as a PNG. Then tells the scene the application quits. Returns false
// when that PNG could not be written.
bool RunFrames(Backend& backend, std::int64_t frames, const std::string& screenshot,
               const FrameHook& hook = {});

// The whole run: the data folder (made when missing), the backend, `build` filling its scene,
// then RunFrames (headless without a frame count: kDefaultHeadlessFrames). Returns the process
// exit code: 0, or 1 when the data folder, the backend or the screenshot failed or an exception
// left the run (logged).
int RunApp(const BackendOptions& options, const std::function<void(Scene&)>& build,
           const FrameHook& hook = {});

}  // namespace Engine
