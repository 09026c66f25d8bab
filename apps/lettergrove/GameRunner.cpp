// The game's run: scene set-up, the autoplay driver as the run loop's per-frame hook.
#include "apps/lettergrove/GameRunner.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "apps/lettergrove/Autoplay.h"
#include "game/input/InputScript.h"
#include "game/scene/GameOptions.h"
#include "game/scene/GameScene.h"
#include "game/scene/StartupScene.h"
#include "platform/Log.h"
#include "platform/engine/Screen.h"
#include "platform/runner/RunLoop.h"
#include "platform/system/Application.h"
#include "platform/system/DesktopTheme.h"
#include "puzzle/LetterMap.h"
#include "puzzle/OwnWordList.h"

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

// The frames a scripted headless run goes on for after the script's last event.
constexpr std::int64_t kInputTrailingFrames = 90;

// Reads and parses the --input script; nothing (logged) when it cannot be used.
std::optional<InputScript> LoadInputScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    Engine::Log::Error("--input: cannot read " + path);
    return std::nullopt;
  }
  std::string error;
  std::optional<InputScript> script = InputScript::Parse(text.str(), error);
  if (!script) Engine::Log::Error("--input " + path + ": " + error);
  return script;
}

int RunScripted(Engine::BackendOptions options, const std::function<void(Engine::Scene&)>& build,
                const std::string& path) {
  const std::optional<InputScript> script = LoadInputScript(path);
  if (!script) return 2;
  if (options.headless && options.frames <= 0)
    options.frames = script->LastEventFrame() + 1 + kInputTrailingFrames;
  auto player = std::make_shared<std::unique_ptr<InputScriptPlayer>>();
  auto frame = std::make_shared<std::int64_t>(0);
  return Engine::RunApp(options, build, [script, player, frame](Engine::Backend& backend) {
    if (!*player) *player = std::make_unique<InputScriptPlayer>(*script, backend);
    (*player)->BeforeFrame((*frame)++, Engine::Screen::height());
    return Engine::FrameCount::Counted;
  });
}

}  // namespace

// The --words list as text, checked as far as it can be before the puzzle language is known;
// none (said on standard error) when it cannot be used.
std::optional<std::string> LoadOwnWords(const std::string& path) {
  namespace WS = Tamsel::WordSearch;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  std::string problem = ec ? ec.message() : "";
  if (problem.empty() && !std::filesystem::is_regular_file(path, ec)) problem = "not a file";
  if (problem.empty() && size > WS::OwnWordListReader::MaxBytes) problem = "too large";
  std::string text;
  if (problem.empty()) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in) problem = "cannot be read";
    text = bytes.str();
  }
  if (problem.empty()) {
    try {
      WS::OwnWordListReader::Read(text, WS::LetterMap{}, "");
    } catch (const WS::WordListError& e) {
      // A word's letters fold by the puzzle language (Ł is a letter in Polish only): the build
      // says which line it cannot use; faults of the whole list are said here.
      if (e.line() == 0) problem = e.what();
    }
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "lettergrove: --words %s: %s\n", path.c_str(), problem.c_str());
    return std::nullopt;
  }
  return text;
}

int RunGame(const Engine::BackendOptions& backend, const GameOptions& gameOptions) {
  Engine::BackendOptions options = backend;
  GameOptions game = gameOptions;
  if (!game.ownWordsFile.empty()) {
    std::optional<std::string> words = LoadOwnWords(game.ownWordsFile);
    if (!words) return 2;
    game.ownWords = std::move(*words);
  }
  // A headless run never asks the desktop, so its first launch is the same on every machine.
  if (!options.headless) game.prefersDarkTheme = Engine::DesktopTheme::PrefersDark();
  GameSceneObjects objects;
  const auto build = [&](Engine::Scene& scene) {
    objects = BuildGameScene(scene, BuildStartupScene(scene, game), game);
  };
  if (!game.inputScript.empty()) return RunScripted(options, build, game.inputScript);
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
