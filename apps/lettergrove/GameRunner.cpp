// The game's run: scene set-up, the autoplay driver as the run loop's per-frame hook.
#include "apps/lettergrove/GameRunner.h"

#include <cstdint>
#include <memory>
#include <string>

#include "apps/lettergrove/Autoplay.h"
#include "game/scene/GameOptions.h"
#include "game/scene/GameScene.h"
#include "game/scene/StartupScene.h"
#include "platform/Log.h"
#include "platform/runner/RunLoop.h"
#include "platform/system/Application.h"
#include "platform/system/DesktopTheme.h"

namespace {

constexpr std::int64_t kAutoplayTrailingFrames = 90;
// A run whose autoplay has not finished by then has gone wrong.
constexpr std::int64_t kAutoplayFrameLimit = 200000;

// Drives Autoplay before each frame; its frames do not count towards --frames, which then run
// after the last word.
class AutoplayHook {
 public:
  AutoplayHook(const GameSceneObjects& objects, int wordCount)
      : _objects(objects), _wordCount(wordCount) {}

  Engine::FrameCount operator()(Engine::Backend& backend) {
    if (_reported) return Engine::FrameCount::Counted;
    if (!_autoplay)
      _autoplay =
          std::make_unique<Autoplay>(*_objects.wordGrid, *_objects.camera, backend, _wordCount);
    if (_autoplay->done() || _frames >= kAutoplayFrameLimit) {
      Report();
      return Engine::FrameCount::Counted;
    }
    _autoplay->BeforeFrame();
    ++_frames;
    return Engine::FrameCount::NotCounted;
  }

  // After the run; false when the words asked for were not found (reported once).
  bool Succeeded() {
    if (!_reported) Report();
    return _succeeded;
  }

 private:
  void Report() {
    _reported = true;
    _succeeded = _autoplay && _autoplay->done() && !_autoplay->failed();
    if (_succeeded) {
      Engine::Log::Info("Autoplay found " + std::to_string(_autoplay->wordsFound()) + " words in " +
                        std::to_string(_frames) + " frames");
    } else {
      Engine::Log::Error("Autoplay did not find the words asked for");
    }
  }

  const GameSceneObjects& _objects;
  int _wordCount;
  std::unique_ptr<Autoplay> _autoplay;
  std::int64_t _frames = 0;
  bool _reported = false;
  bool _succeeded = false;
};

}  // namespace

int RunGame(const Engine::BackendOptions& backend, const GameOptions& gameOptions) {
  Engine::BackendOptions options = backend;
  GameOptions game = gameOptions;
  // A headless run never asks the desktop, so its first launch is the same on every machine.
  if (!options.headless) game.prefersDarkTheme = Engine::DesktopTheme::PrefersDark();
  GameSceneObjects objects;
  const auto build = [&](Engine::Scene& scene) {
    objects = BuildGameScene(scene, BuildStartupScene(scene, game), game);
  };
  if (!game.autoplay) return Engine::RunApp(options, build);

  if (options.frames <= 0) options.frames = kAutoplayTrailingFrames;
  // Autoplay presses what a player would, but an unattended run never opens a browser.
  Engine::Application::SetUrlSpawner([](const std::string& url) {
    Engine::Log::Info("Autoplay: the link " + url + " is not opened");
    return true;
  });
  auto hook = std::make_shared<AutoplayHook>(objects, *game.autoplay);
  const int exitCode =
      Engine::RunApp(options, build, [hook](Engine::Backend& b) { return (*hook)(b); });
  if (exitCode != 0) return exitCode;
  return hook->Succeeded() ? 0 : 1;
}
