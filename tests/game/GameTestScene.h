// Test scene of the whole game screen: headless backend, a temporary data folder, pointer helpers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/scene/GameScene.h"
#include "platform/engine/Math.h"
#include "tests/support/TempDir.h"

namespace Engine {
class Button;
class HeadlessBackend;
class PosixFileSystem;
class Scene;
}  // namespace Engine
namespace Tamsel::WordSearch {
class Word;
}
namespace Tamsel {
struct AppServices;
}

namespace GameTest {

struct Options {
  int width = 480;
  int height = 800;
  float dpi = 160;
  // The ads service and its manager with the test-ad stand-ins (off: the absent default).
  bool ads = false;
  // The maker's API server: by default a loopback port nothing listens on, so a game test never
  // meets a development server someone runs on the authored port.
  std::string apiBaseUrl = "http://127.0.0.1:1/api/";
  // Registers services in the start-up scene's registry before the game scene is built.
  std::function<void(Tamsel::AppServices&)> services;
  // Before the first frame, after the scene is built (settings of the objects, files to plant).
  std::function<void(GameSceneObjects&)> configure;
};

// A window of `width` x `height` pixels, with the test ads or without.
Options Sized(int width, int height, bool ads = false);
// "WxH", and " with the banner" for a window with the test ads: a trace for tables of sizes.
std::string WindowName(int width, int height, bool ads = false);

// `options` with the word list below the grid at any width: for fixtures that want the widest
// puzzle a wide window gave before the side layout.
Options WithTallLayout(Options options);

// The start-up scene and the game scene on the headless backend, with the data folder `dataDir`.
class GameScene {
 public:
  GameScene(const std::filesystem::path& dataDir, const Options& options = {});
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  GameSceneObjects objects;
  Engine::Scene& scene();
  Engine::HeadlessBackend& backend() { return *_backend; }

  void Step(int frames = 1);
  // Steps until `condition` holds; false after `maxFrames` frames without it.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
  // A puzzle is on screen and takes input.
  bool Playing() const;
  bool WaitForPuzzle(int maxFrames = 600) {
    return StepUntil([this] { return Playing(); }, maxFrames);
  }

  Engine::Vector2 ScreenOfCell(int x, int y) const;
  Engine::Vector2 ScreenOf(const Engine::Button& button) const;
  // Press, moves over each cell, release, a frame each: the way a player drags (WordDragDriver).
  void Drag(Engine::Vector2Int from, Engine::Vector2Int to);
  void DragWord(const Tamsel::WordSearch::Word& word);
  // Drags the first word not found yet; false when there is none.
  bool FindOneWord();
  int FoundCount() const;
  void Click(const Engine::Button& button);
  void PressBackKey();

 private:
  std::unique_ptr<Engine::PosixFileSystem> _fileSystem;
  std::unique_ptr<Engine::HeadlessBackend> _backend;
};

}  // namespace GameTest
