// Test scene of the grid view: the game screen's grid, top bar and word list, and a button,
// headless.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/grid/IWordGridHost.h"
#include "platform/engine/Math.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle/WSPuzzle.h"

namespace Engine {
class Button;
class Camera;
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace Engine
namespace Tamsel {
class FrameTimer;
namespace Utils {
class IndexedObjectPool;
}
}  // namespace Tamsel

class DataManager;
class GridInputHandler;
class LetterCell;
class WordGrid;
class WordList;

namespace GridTest {

// The game screen's part the grid needs: fixed margins, and a record of end sequences started.
class TestHost : public IWordGridHost {
 public:
  Engine::Rect margins{0, 0.1f, 1, 0.68f};
  std::vector<float> gameOvers;

  Engine::Rect contentMarginsRatio() const override { return margins; }
  void ShowGameOver(float newTime) override { gameOvers.push_back(newTime); }
};

struct SceneOptions {
  int width = 480;
  int height = 800;
  float dpi = 160;
  Engine::Vector2Int minPuzzleSize{8, 10};
  std::vector<Engine::Color> colors;  // empty: the game's line colours
  bool cycleThroughColors = false;
  // DataManager and AnalyticsManager, whose stores need a temporary data folder installed.
  bool withDataManager = true;
  // The word list deals its words over this many fixed columns (words in turn, no fitting to
  // the view); 0: the game's list, fitted to its view.
  int wordListColumns = 2;
};

// A word to lay into a test puzzle: its letters from (x, y) in steps of (dx, dy), grid points.
struct Placement {
  std::string letters;
  int x, y, dx, dy;
};

// A puzzle of `width` x `height` whose other cells hold letters of a fixed filler; the words
// are listed in alphabetical order, as generated puzzles list them. Letters must agree where
// words cross. `decoys` are written into the grid without being hidden words.
std::shared_ptr<Tamsel::WordSearch::WSPuzzle> MakePuzzle(int width, int height,
                                                         const std::vector<Placement>& words,
                                                         const std::string& language = "en",
                                                         const std::vector<Placement>& decoys = {});

// A puzzle built by the generator from the committed lexicon of `language`.
std::shared_ptr<Tamsel::WordSearch::WSPuzzle> GeneratePuzzle(int width, int height,
                                                             const std::string& language, int seed);

// The word of a puzzle with these letters, or null.
std::shared_ptr<Tamsel::WordSearch::Word> FindWord(const Tamsel::WordSearch::WSPuzzle& puzzle,
                                                   const std::string& letters);

// The scene, built and stepped once (so every component is awake and started). Pointer calls
// queue an event and step one frame, as a finger on a phone would produce.
class GridScene {
 public:
  explicit GridScene(const SceneOptions& options = {});
  ~GridScene();
  GridScene(const GridScene&) = delete;
  GridScene& operator=(const GridScene&) = delete;

  Engine::HeadlessBackend& backend() { return *_backend; }
  void Step(int frames = 1);

  // Screen pixels (origin bottom-left) of the centre of the cell at a grid point.
  Engine::Vector2 ScreenOf(Engine::Vector2Int point) const;
  // The centre of `button` on screen.
  Engine::Vector2 ScreenOf(const Engine::Button& button) const;
  float CellPixels() const;

  void Press(Engine::Vector2 screen);
  void MoveTo(Engine::Vector2 screen);
  void Release(Engine::Vector2 screen);
  // Press on the first point, move cell by cell to the last one, release there.
  void Drag(Engine::Vector2Int from, Engine::Vector2Int to);

  TestHost host;
  Engine::Camera* camera = nullptr;
  Engine::GameObject* gridObject = nullptr;
  WordGrid* grid = nullptr;
  GridInputHandler* input = nullptr;
  Tamsel::FrameTimer* timer = nullptr;
  Tamsel::Utils::IndexedObjectPool* letterPool = nullptr;
  Tamsel::Utils::IndexedObjectPool* itemPool = nullptr;
  WordList* wordList = nullptr;
  Engine::ScrollRect* scroll = nullptr;
  std::vector<Engine::Transform*> columns;
  DataManager* data = nullptr;
  Engine::Button* button = nullptr;
  int buttonClicks = 0;
  Engine::Text* timerLabel = nullptr;
  Engine::Text* wordsLeftLabel = nullptr;
  Engine::Text* currentWordLabel = nullptr;
  // "name:parameter=value" of each analytics event the network received.
  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();

 private:
  std::unique_ptr<Engine::HeadlessBackend> _backend;
};

// The words of a column container in sibling order (active items only), with their found flags.
struct ListedWord {
  std::string text;
  bool found;
  bool operator==(const ListedWord&) const = default;
};
std::vector<ListedWord> ColumnWords(const Engine::Transform& column);

}  // namespace GridTest
