// Test scene of the whole game screen: set-up, frame stepping and the player's pointer actions.
#include "tests/game/GameTestScene.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "app/layout/ScreenUtils.h"
#include "app/startup/BaseApp.h"
#include "app/themes/ThemeManagerComponent.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/input/WordDragDriver.h"
#include "game/scene/StartupScene.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameLayout.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Application.h"
#include "puzzle/Word.h"

namespace GameTest {

// Builds a whole game on a headless backend and drives it frame by frame as a player would. The
// constructor clears state shared by the process, installs a file system on the data folder, then
// builds the start-up scene and, from its registry, the game scene. The pointer helpers turn cells
// and buttons into screen positions, feed them to the backend and step frames so that the game can
// react. Because the installed file system is global, one scene has to be destroyed before the
// next is built.
GameScene::GameScene(const std::filesystem::path& dataDir, const Options& options) {
  Engine::Time::Reset();
  Engine::InputFeed::Reset();
  Engine::Application::ClearQuitRequest();
  Tamsel::Themes::ThemeManager::ResetQuitting();
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  _fileSystem = std::make_unique<Engine::PosixFileSystem>(dataDir.string());
  Engine::SetFileSystem(_fileSystem.get());
  Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  Engine::HeadlessOptions h;
  h.width = options.width;
  h.height = options.height;
  h.dpi = options.dpi;
  _backend = std::make_unique<Engine::HeadlessBackend>(h);
  GameOptions game;
  game.adsEnabled = options.ads;
  game.apiBaseUrl = options.apiBaseUrl;
  Tamsel::AppServices& registry = BuildStartupScene(_backend->scene(), game);
  if (options.services) options.services(registry);
  objects = BuildGameScene(_backend->scene(), registry, game);
  if (options.configure) options.configure(objects);
}

GameScene::~GameScene() {
  // Sent while the scene and the file system still exist, because the game saves its puzzle on
  // this call.
  _backend->scene().NotifyApplicationQuit();
  // The scene goes before the file system is uninstalled; the file system object itself outlives
  // this body, as a member.
  _backend.reset();
  Engine::SetFileSystem(nullptr);
  Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
}

Engine::Scene& GameScene::scene() {
  return _backend->scene();
}

void GameScene::Step(int frames) {
  _backend->Step(frames);
}

// The condition is tested before each step and once after the last, so one that already holds
// costs no frame, and a limit of 30 means at most 30 steps and 31 tests.
bool GameScene::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

bool GameScene::Playing() const {
  WordGrid* grid = objects.wordGrid;
  if (!grid || !grid->puzzle() || !grid->isActiveAndEnabled()) return false;
  auto* input = grid->gameObject().GetComponent<GridInputHandler>();
  return input && input->isActiveAndEnabled();
}

Engine::Vector2 GameScene::ScreenOfCell(int x, int y) const {
  LetterCell* cell = objects.wordGrid->grid()[{x, y}];
  const Engine::Vector3 s = objects.camera->WorldToScreenPoint(cell->transform().position());
  return {s.x, s.y};
}

// Corners 0 and 2 are opposite, so their mean is the centre, which the scale turns from canvas
// units into pixels: (10, 20) and (50, 60) at scale 2 give (60, 80).
Engine::Vector2 GameScene::ScreenOf(const Engine::Button& button) const {
  auto* rect = button.gameObject().GetComponent<Engine::RectTransform>();
  const auto corners = rect->GetCanvasCorners();
  const float scale = rect->rootCanvas()->effectiveScaleFactor();
  return {(corners[0].x + corners[2].x) / 2 * scale, (corners[0].y + corners[2].y) / 2 * scale};
}

void GameScene::Drag(Engine::Vector2Int from, Engine::Vector2Int to) {
  WordDragDriver(*_backend, WordDragDriver::CellsOf(*objects.wordGrid, *objects.camera))
      .Run(from, to, [this] { Step(); });
}

void GameScene::DragWord(const Tamsel::WordSearch::Word& word) {
  WordDragDriver(*_backend, WordDragDriver::CellsOf(*objects.wordGrid, *objects.camera))
      .Run(word, [this] { Step(); });
}

// True says that a drag was made, not that the game accepted it. A loop on this result ends only
// because each drag marks its word found before the next call.
bool GameScene::FindOneWord() {
  for (const auto& word : objects.wordGrid->puzzle()->Words()) {
    if (word->Found()) continue;
    DragWord(*word);
    return true;
  }
  return false;
}

int GameScene::FoundCount() const {
  int n = 0;
  for (const auto& word : objects.wordGrid->puzzle()->Words())
    if (word->Found()) ++n;
  return n;
}

// Press and release fall in separate frames, so a click advances the game by two.
void GameScene::Click(const Engine::Button& button) {
  const Engine::Vector2 p = ScreenOf(button);
  _backend->PointerMove(p);
  _backend->PointerDown(p);
  Step();
  _backend->PointerUp(p);
  Step();
}

void GameScene::PressBackKey() {
  _backend->KeyDown(Engine::KeyCode::Escape);
  Step();
}

Options Sized(int width, int height, bool ads) {
  Options o;
  o.width = width;
  o.height = height;
  o.ads = ads;
  return o;
}

std::string WindowName(int width, int height, bool ads) {
  return std::to_string(width) + "x" + std::to_string(height) + (ads ? " with the banner" : "");
}

Options WithTallLayout(Options options) {
  auto configure = std::move(options.configure);
  // The caller's own hook is kept and runs last, so it can still override the aspect set here.
  options.configure = [configure = std::move(configure)](GameSceneObjects& objects) {
    objects.gameCanvas->layout->landscapeAspect = std::numeric_limits<float>::infinity();
    if (configure) configure(objects);
  };
  return options;
}

}  // namespace GameTest
