// The grid view: game camera, letter grid with its clock and input, and the letter cell pool.
#include <string>

#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/wordlist/WordList.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextMesh.h"

using namespace Engine;
namespace Config = SceneConfig;

namespace SceneViews {

// Creates the camera, two inactive templates, the grid object with its clock and input, and the
// cell pool, then ties them together with plain pointers. The pool copies from the letter template
// and the grid holds the pool, while the flying-word template goes straight to the grid.
// ConnectGrid is the second step: it needs the top bar and word list views, so it can run only
// after those have been built.
GridView BuildGridView(Scene& scene) {
  GridView view;
  GameObject& cameraObject = scene.CreateGameObject("GameCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = Config::CameraOrthographicSize;
  camera.isMainCamera = true;
  view.camera = &camera;

  GameObject& letterTemplate = scene.CreateGameObject("LetterCell");
  letterTemplate.AddComponent<TextMesh>().font = std::string(Config::LetterFonts[0]);
  letterTemplate.AddComponent<LetterCell>();
  // A template is a pattern to copy from; left active, it would stand in the scene as a stray cell
  // of its own.
  letterTemplate.SetActive(false);
  GameObject& flyingTemplate = scene.CreateGameObject("AnimatedText");
  flyingTemplate.AddComponent<TextMesh>().font = std::string(Config::UIFont);
  flyingTemplate.SetActive(false);

  GameObject& gridObject = scene.CreateGameObject("WordGrid");
  view.gridObject = &gridObject;
  view.timer = &gridObject.AddComponent<Tamsel::FrameTimer>();
  view.input = &gridObject.AddComponent<GridInputHandler>();
  WordGrid& grid = gridObject.AddComponent<WordGrid>();
  grid.gameCamera = &camera;
  grid.letterDipSize = Config::LetterDipSize;
  grid.lineSizeRatio = Config::LineSizeRatio;
  grid.lineAlpha = Config::LineAlpha;
  grid.fontSizeMultiplier = Config::FontSizeMultiplier;
  grid.minPuzzleSize = Config::MinPuzzleSize;
  grid.minLegibleCellDip = Config::MinLegibleCellDip;
  // Copies the palette into the grid's own list, so the grid can change its colours without
  // touching the shared constants.
  grid.colors.assign(Config::LineColors.begin(), Config::LineColors.end());
  grid.animatedTextTemplate = &flyingTemplate;
  view.grid = &grid;

  GameObject& letterPoolObject = scene.CreateGameObject("LetterCellPool");
  auto& letterPool = letterPoolObject.AddComponent<Tamsel::Utils::IndexedObjectPool>();
  letterPool.templateObject = &letterTemplate;
  // Cells start out as children of the grid object, so they move with it and disappear when it is
  // deactivated.
  letterPool.initialParent = &gridObject.transform();
  grid.letterCellPool = &letterPool;
  view.letterPool = &letterPool;
  return view;
}

// Call this after BuildTopBar and BuildWordList have filled their views, whose pointers are null
// until then. The grid takes the pointers out of the views and keeps no reference to the views
// themselves, so these may be temporaries, but the scene objects they name must outlive the grid's
// use of them.
void ConnectGrid(WordGrid& grid, const TopBarView& topBar, const WordListView& wordList) {
  grid.textTimer = topBar.timer;
  grid.textCurrentWord = topBar.currentWord;
  grid.textWordsLeft = topBar.wordsLeft;
  grid.wordList = wordList.list;
}

}  // namespace SceneViews
