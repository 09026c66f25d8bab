// Costs of the grid view: one drag step on a 20 x 20 puzzle, and a display with every cell pooled.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/generation/LexiconLoader.h"
#include "app/layout/ScreenUtils.h"
#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layout.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Time.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"

namespace {

using Engine::Vector3;
using Tamsel::WordSearch::WSPuzzle;

// Builds the same kind of puzzle the game shows, from fixed seeds. WSPuzzle::Random() is shared by
// the whole process, so it is seeded anew on each call; otherwise the puzzle would depend on which
// benchmarks ran before.
std::shared_ptr<WSPuzzle> Generate(int width, int height, int seed) {
  Tamsel::Utils::TSRandom permutations(seed);
  const PuzzleLexicon lex = LoadLexicon("en", permutations);
  WSPuzzle::Random().Seed(seed);
  auto puzzle = std::make_shared<WSPuzzle>(width, height);
  puzzle->Create("en", *lex.words);
  return puzzle;
}

// The grid view's objects in a plain scene (nothing drawn): 1080 x 1920 at 480 dpi, the word
// list in two columns on a canvas.
struct GridBench {
  Engine::Scene scene;
  // Points to a component inside scene, so it is usable only while this GridBench exists.
  WordGrid* grid = nullptr;

  explicit GridBench(Engine::Vector2Int minPuzzleSize) {
    // Time and the screen are shared by the process, so each bench sets them again. The cached dpi
    // is cleared after the new dpi is set, so that no value from an earlier bench is used.
    Engine::Time::Reset();
    Engine::Screen::SetSize(1080, 1920);
    Engine::Screen::SetDpi(480);
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
    auto& camera = scene.CreateGameObject("GameCamera").AddComponent<Engine::Camera>();
    camera.orthographicSize = 10;
    Engine::GameObject& letter = scene.CreateGameObject("LetterCell");
    letter.AddComponent<Engine::TextMesh>();
    letter.AddComponent<LetterCell>();
    // The letter object serves as the pool's template and is switched off, as is the word list
    // item further down.
    letter.SetActive(false);
    Engine::GameObject& gridObject = scene.CreateGameObject("WordGrid");
    gridObject.AddComponent<Tamsel::FrameTimer>();
    gridObject.AddComponent<GridInputHandler>();
    grid = &gridObject.AddComponent<WordGrid>();
    grid->gameCamera = &camera;
    // Both benchmarks pass the size of the puzzle they are about to show.
    grid->minPuzzleSize = minPuzzleSize;
    auto& pool =
        scene.CreateGameObject("LetterPool").AddComponent<Tamsel::Utils::IndexedObjectPool>();
    pool.templateObject = &letter;
    pool.initialParent = &gridObject.transform();
    grid->letterCellPool = &pool;

    Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>().scaleFactor = 3;
    Engine::GameObject& listObject = scene.CreateGameObject("WordList", canvas);
    listObject.AddComponent<Engine::RectTransform>();
    auto& list = listObject.AddComponent<WordList>();
    for (int i = 0; i < 2; ++i) {
      Engine::GameObject& column = scene.CreateGameObject("Column", listObject);
      column.AddComponent<Engine::RectTransform>();
      column.AddComponent<Engine::VerticalLayoutGroup>();
      list.lists.push_back(&column.transform());
    }
    Engine::GameObject& item = scene.CreateGameObject("Item", canvas);
    item.AddComponent<Engine::RectTransform>();
    item.AddComponent<Engine::Text>();
    item.AddComponent<WordListItem>();
    item.SetActive(false);
    auto& itemPool =
        scene.CreateGameObject("ItemPool").AddComponent<Tamsel::Utils::IndexedObjectPool>();
    itemPool.templateObject = &item;
    itemPool.initialParent = &listObject.transform();
    list.wordListItemPool = &itemPool;
    grid->wordList = &list;
    // A step of zero seconds runs the scene once without advancing time. It comes last, when all
    // the references set above are in place.
    scene.Step(0);
  }
};

// Measures OnDrag alone: the puzzle, the list of targets and the start of the drag are prepared
// before the timed loop.
void BM_OnDrag20x20(benchmark::State& state) {
  GridBench bench({20, 20});
  auto puzzle = Generate(20, 20, 3);
  bench.grid->DisplayPuzzle(puzzle);
  // Cell (10, 10) leaves room for the longest drag in all eight directions: seven cells out
  // reaches 3 or 17, inside the range 0 to 19.
  LetterCell& start = *bench.grid->grid()[{10, 10}];
  const Vector3 centre = start.transform().position();
  const float cell = bench.grid->currentCellSize();
  // Pointer positions in every direction, two to seven cells out, that spell no hidden word.
  std::vector<Vector3> targets;
  const int steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  // Six distances in eight directions give at most 48 targets, fewer when some of them spell a
  // hidden word.
  for (int n = 2; n <= 7; ++n) {
    for (const auto& d : steps) {
      const Vector3 p =
          centre + Vector3(static_cast<float>(d[0] * n), static_cast<float>(d[1] * n), 0) * cell;
      // The grid's own functions turn the point back into a direction and a length, so the filter
      // follows the grid's rule for reading a drag and not a second copy of it.
      const int direction = WordGrid::DragDirection(centre, p);
      const int length = WordGrid::DragLength(centre, p, direction, cell);
      auto* first = puzzle->GetCell(10, 10);
      // The length counts steps from the start cell, and the word includes that cell too: a drag
      // three cells out spells four letters.
      if (!puzzle->IsValid(*puzzle->GetWord(first, direction, length + 1))) targets.push_back(p);
    }
  }
  bench.grid->OnDragStarted(start);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.grid->OnDrag(start, targets[i]));
    // Cycling through the targets changes the pointer position between calls, so the timing is not
    // that of one repeated position.
    i = (i + 1) % targets.size();
  }
  // Shows how many of the 48 candidates were kept, which tells whether two runs dragged over the
  // same number of positions.
  state.counters["targets"] = static_cast<double>(targets.size());
}
BENCHMARK(BM_OnDrag20x20);

// Shows the same puzzle again and again, so the loop measures refilling the grid and the word
// list, not generating a puzzle or making the first objects.
void BM_DisplayPuzzlePooled(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  GridBench bench({width, height});
  auto puzzle = Generate(width, height, 5);
  bench.grid->DisplayPuzzle(puzzle);  // the first display makes the pooled objects
  for (auto _ : state) bench.grid->DisplayPuzzle(puzzle);
  // The word count is reported because the display also fills the word list, so its time need not
  // follow the cell count alone.
  state.counters["words"] = static_cast<double>(puzzle->Words().size());
}
// The two sizes have 192 and 400 cells, so their times show how the cost grows with the grid.
BENCHMARK(BM_DisplayPuzzlePooled)->Args({12, 16})->Args({20, 20})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
