// The run loop and the run: data folder, backend, scene set-up, frames, screenshot.
#include "platform/RunLoop.h"

#include <exception>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Scene.h"
#include "platform/system/Application.h"

namespace Engine {

// Drives a whole program run: RunApp puts a file system in place, checks the data folder, creates
// the backend, lets the caller fill its scene and hands over to RunFrames. There, a due frame goes
// through the hook, Step, an optional screenshot and Present, in that order. Data folder problems
// are logged and end the run before a backend exists; standard exceptions from backend creation
// onwards are logged and become exit code 1.
bool RunFrames(Backend& backend, std::int64_t frames, const std::string& screenshot,
               const FrameHook& hook) {
  std::int64_t counted = 0;
  bool written = screenshot.empty();
  bool saved = true;
  backend.RestartFrameClock();
  while (!Application::IsQuitRequested()) {
    if (!backend.PumpEvents()) break;
    if (!backend.FrameDue()) continue;
    const FrameCount count = hook ? hook(backend) : FrameCount::Counted;
    backend.Step();
    if (count == FrameCount::Counted) ++counted;
    // With `frames` at 2 and hook answers NotCounted, Counted, Counted, the counter goes 0, 1, 2
    // and the third frame is the last.
    const bool last = frames > 0 && counted >= frames;
    if (last && !written) {
      // Before presenting: a window's back buffer is undefined after the swap.
      saved = backend.SaveScreenshot(screenshot);
      written = true;
    }
    backend.Present();
    if (last) break;
    backend.WaitForNextFrame();
  }
  backend.scene().NotifyApplicationQuit();
  // A run cut short by a quit request still leaves its last frame where the backend keeps it.
  if (!written && backend.KeepsFrameAfterPresent()) saved = backend.SaveScreenshot(screenshot);
  return saved;
}

int RunApp(const BackendOptions& options, const std::function<void(Scene&)>& build,
           const FrameHook& hook) {
  std::unique_ptr<PosixFileSystem> fileSystem;
  if (!options.dataDir.empty()) {
    fileSystem = std::make_unique<PosixFileSystem>(options.dataDir);
    try {
      fileSystem->CreateDirectories(options.dataDir);
    } catch (const FileError& e) {
      Log::Error(std::string("Cannot use the data folder: ") + e.what());
      return 1;
    }
    SetFileSystem(fileSystem.get());
  }
  // Declared after fileSystem, so it is destroyed first: the slot goes back to the default before
  // the object it points to is freed, on every return below.
  struct RestoreFileSystem {
    bool active;
    ~RestoreFileSystem() {
      if (active) SetFileSystem(nullptr);
    }
  } restore{fileSystem != nullptr};
  if (auto refused = Application::CheckDataFolder(FileSystem().PersistentDataPath())) {
    Log::Error(*refused);
    return 1;
  }

  try {
    std::unique_ptr<Backend> backend = CreateBackend(options);
    if (build) build(backend->scene());
    const std::int64_t frames =
        options.frames > 0 ? options.frames
                           : (options.headless ? BackendOptions::kDefaultHeadlessFrames : 0);
    return RunFrames(*backend, frames, options.screenshot, hook) ? 0 : 1;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 1;
  }
}

}  // namespace Engine
