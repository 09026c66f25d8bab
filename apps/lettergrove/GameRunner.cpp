// The game's run: scene set-up, headless frames with autoplay, and the window.
#include "apps/lettergrove/GameRunner.h"

#include <charconv>
#include <exception>
#include <memory>

#include "apps/lettergrove/Autoplay.h"
#include "game/scene/GameScene.h"
#include "game/scene/StartupScene.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/Runner.h"
#include "platform/system/Application.h"

namespace {

constexpr std::int64_t kAutoplayTrailingFrames = 90;
// A run whose autoplay has not finished by then has gone wrong.
constexpr std::int64_t kAutoplayFrameLimit = 200000;

void BuildGame(Engine::Scene& scene) {
  BuildStartupScene(scene);
  BuildGameScene(scene);
}

int RunHeadless(const Engine::RunOptions& options, const GameRunOptions& game) {
  std::unique_ptr<Engine::PosixFileSystem> fileSystem;
  if (!options.dataDir.empty()) {
    fileSystem = std::make_unique<Engine::PosixFileSystem>(options.dataDir);
    try {
      fileSystem->CreateDirectories(options.dataDir);
    } catch (const Engine::FileError& e) {
      Engine::Log::Error(std::string("Cannot use the data folder: ") + e.what());
      return 1;
    }
    Engine::SetFileSystem(fileSystem.get());
  }
  struct RestoreFileSystem {
    bool active;
    ~RestoreFileSystem() {
      if (active) Engine::SetFileSystem(nullptr);
    }
  } restore{fileSystem != nullptr};
  if (auto refused = Engine::Application::CheckDataFolder(Engine::FileSystem().PersistentDataPath())) {
    Engine::Log::Error(*refused);
    return 1;
  }

  Engine::HeadlessOptions h;
  h.width = options.width;
  h.height = options.height;
  h.dpi = options.dpi > 0 ? options.dpi : 160;
  Engine::HeadlessBackend backend(h);
  BuildStartupScene(backend.scene());
  GameSceneObjects objects = BuildGameScene(backend.scene());

  std::unique_ptr<Autoplay> autoplay;
  if (game.autoplay) {
    Autoplay::Pointer pointer{[&backend](Engine::Vector2 p) { backend.PointerDown(p); },
                              [&backend](Engine::Vector2 p) { backend.PointerMove(p); },
                              [&backend](Engine::Vector2 p) { backend.PointerUp(p); }};
    autoplay = std::make_unique<Autoplay>(*objects.wordGrid, *objects.camera, std::move(pointer), *game.autoplay);
  }
  const std::int64_t trailing =
      options.frames > 0 ? options.frames
                         : (autoplay ? kAutoplayTrailingFrames : Engine::RunOptions::kDefaultHeadlessFrames);
  int exitCode = 0;
  std::int64_t frame = 0;
  if (autoplay) {
    while (!autoplay->done() && !Engine::Application::IsQuitRequested() && frame < kAutoplayFrameLimit) {
      autoplay->BeforeFrame();
      backend.Step();
      ++frame;
    }
    if (!autoplay->done() || autoplay->failed()) {
      Engine::Log::Error("Autoplay did not find the words asked for");
      exitCode = 1;
    } else {
      Engine::Log::Info("Autoplay found " + std::to_string(autoplay->wordsFound()) + " words in " +
                        std::to_string(frame) + " frames");
    }
  }
  for (std::int64_t i = 0; i < trailing && !Engine::Application::IsQuitRequested(); ++i) backend.Step();
  backend.scene().NotifyApplicationQuit();
  if (!options.screenshot.empty() && !backend.SavePng(options.screenshot)) return 1;
  return exitCode;
}

}  // namespace

bool ParseGameOptions(std::vector<std::string>& extra, GameRunOptions& out, std::string& error) {
  std::vector<std::string> rest;
  for (const std::string& arg : extra) {
    if (arg == "--autoplay") {
      out.autoplay = -1;
    } else if (arg.starts_with("--autoplay=")) {
      const std::string_view value = std::string_view(arg).substr(11);
      int n = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || ptr != value.data() + value.size() || n < 1) {
        error = "--autoplay=N needs a whole number of at least 1, not \"" + std::string(value) + "\"";
        return false;
      }
      out.autoplay = n;
    } else {
      rest.push_back(arg);
    }
  }
  extra = std::move(rest);
  return true;
}

std::string GameOptionsUsage() {
  return "  --autoplay[=N]     headless: find every word (or N words) by dragging over them,\n"
         "                     then run --frames more frames (default 90)\n";
}

int RunGame(const Engine::RunOptions& options, const GameRunOptions& game) {
  if (game.autoplay && !options.headless) {
    Engine::Log::Error("--autoplay needs --headless");
    return 2;
  }
  if (!options.headless) return Engine::RunApp(options, BuildGame);
  try {
    return RunHeadless(options, game);
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
    return 1;
  }
}
