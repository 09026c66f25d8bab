// Test scene of the grid view: building the objects, test puzzles and pointer feeding.
#include "tests/grid/GridTestScene.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "app/layout/ScreenUtils.h"
#include "game/grid/WordGrid.h"
#include "game/input/WordDragDriver.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/system/Resources.h"
#include "puzzle/ByteReader.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsService.h"

using namespace Engine;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSPuzzle;

namespace GridTest {

namespace {

// Builds the game screen's grid, top bar and word list in a headless backend, gives tests
// repeatable puzzles and feeds pointer input. MakePuzzle lays chosen words over fixed filler
// letters, while GeneratePuzzle runs the real generator from a seed. The GridScene constructor
// makes the backend first, then the services, the grid view and the widgets, and connects them
// before its first Step. Press, MoveTo and Release send one event and step one frame, at points
// that ScreenOf works out. The recording network writes analytics events into a list it shares
// with the scene.
class RecordingNetwork final : public Tamsel::IAnalyticsNetwork {
 public:
  explicit RecordingNetwork(std::shared_ptr<std::vector<std::string>> events)
      : _events(std::move(events)) {}
  void Setup(std::function<void()> onComplete) override { onComplete(); }
  void LogEvent(const Tamsel::AnalyticsEvent& evt) override {
    // An event becomes one line: its name, then ":name=type value" for each parameter in the
    // event's own order.
    std::string line = evt.Name();
    for (const auto& p : evt.Parameters())
      line += ":" + p.Name() + "=" + std::string(p.Value().TypeName()) + " " + p.Value().ToText();
    _events->push_back(line);
  }

 private:
  std::shared_ptr<std::vector<std::string>> _events;
};

}  // namespace

std::shared_ptr<WSPuzzle> MakePuzzle(int width, int height, const std::vector<Placement>& words,
                                     const std::string& language,
                                     const std::vector<Placement>& decoys) {
  std::string letters(static_cast<std::size_t>(width * height), 'A');
  // A fixed start value and unsigned arithmetic, which wraps by definition, give the same filler
  // letters in each run. The letter is taken from the upper bits because the low bits of such a
  // generator repeat after a short period.
  std::uint32_t state = 12345u;
  for (char& c : letters) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>('A' + (state >> 16) % 26);
  }
  // Decoys are laid first, so a word wins any cell they share. Decoys appear among the letters but
  // never in the word list.
  std::vector<Placement> all = decoys;
  all.insert(all.end(), words.begin(), words.end());
  for (const Placement& p : all) {
    for (std::size_t i = 0; i < p.letters.size(); ++i) {
      const int x = p.x + static_cast<int>(i) * p.dx;
      const int y = p.y + static_cast<int>(i) * p.dy;
      if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::invalid_argument("word leaves the grid: " + p.letters);
      // Letters are stored row by row from y = 0: at width 10 the cell (5, 2) has index 25.
      letters[static_cast<std::size_t>(x + y * width)] = p.letters[i];
    }
  }
  auto puzzle = std::make_shared<WSPuzzle>(width, height);
  // This is the puzzle's own list, held by reference, so the words pushed below go straight into
  // the puzzle.
  WSPuzzle::WordList& list = puzzle->LoadExisting(language, letters);
  std::vector<Placement> sorted = words;
  // Sorting makes the list independent of the order in which a test names its words; tests that
  // compare found words rely on it.
  std::sort(sorted.begin(), sorted.end(),
            [](const Placement& a, const Placement& b) { return a.letters < b.letters; });
  for (const Placement& p : sorted) {
    auto word = std::make_shared<Word>();
    for (std::size_t i = 0; i < p.letters.size(); ++i)
      word->AddCell(
          puzzle->GetCell(p.x + static_cast<int>(i) * p.dx, p.y + static_cast<int>(i) * p.dy));
    // Words may cross only where their letters agree. If a later word overwrote a cell of this
    // one, the cells read back differently and the puzzle is refused.
    if (word->Letters() != p.letters)
      throw std::invalid_argument("crossing words disagree: " + p.letters);
    list.push_back(word);
  }
  return puzzle;
}

std::shared_ptr<WSPuzzle> GeneratePuzzle(int width, int height, const std::string& language,
                                         int seed) {
  const auto bytes = Resources::LoadBytes("Lex/" + language);
  if (!bytes) throw std::runtime_error("no lexicon for " + language);
  Tamsel::WordSearch::ByteReader reader(*bytes);
  Tamsel::Utils::TSRandom permutations(seed);
  Tamsel::WordSearch::WSLex lex(reader, permutations);
  // This generator is shared, so it is seeded right before Create. Otherwise puzzles made earlier
  // in the run would change the result for the same seed.
  WSPuzzle::Random().Seed(seed);
  auto puzzle = std::make_shared<WSPuzzle>(width, height);
  puzzle->Create(language, lex);
  return puzzle;
}

// Needs an exact match of all letters and gives null if the list has none, so callers have to
// check the result.
std::shared_ptr<Word> FindWord(const WSPuzzle& puzzle, const std::string& letters) {
  for (const auto& word : puzzle.Words())
    if (word->Letters() == letters) return word;
  return nullptr;
}

GridScene::GridScene(const SceneOptions& options) {
  // The cached dpi outlives a scene. A value kept from an earlier one could size this scene for a
  // different screen.
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  HeadlessOptions ho;
  ho.width = options.width;
  ho.height = options.height;
  ho.dpi = options.dpi;
  _backend = std::make_unique<HeadlessBackend>(ho);
  Scene& scene = _backend->scene();

  scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
  // Done before a manager exists, so events left over from an earlier scene do not end up in this
  // one's record.
  Tamsel::AnalyticsManager::DiscardQueuedEvents();
  if (options.withDataManager) {
    // Analytics through a network that is ready at once and writes down what it gets.
    auto& analytics =
        scene.CreateGameObject("AnalyticsManager").AddComponent<Tamsel::AnalyticsManager>();
    analytics.SetActiveNetwork(std::make_shared<RecordingNetwork>(events));
    data = &scene.CreateGameObject("DataManager").AddComponent<DataManager>();
    // A fixed language keeps the result independent of the machine that runs the test.
    data->systemLanguage = [] { return Engine::SystemLanguage::English; };
  }

  // The game screen's grid view, with this test's host in place of the game screen.
  const SceneViews::GridView view = SceneViews::BuildGridView(scene);
  camera = view.camera;
  gridObject = view.gridObject;
  timer = view.timer;
  input = view.input;
  grid = view.grid;
  letterPool = view.letterPool;
  grid->gameCanvas = &host;
  if (options.withDataManager) grid->analytics = std::make_shared<Tamsel::AnalyticsService>();
  grid->minPuzzleSize = options.minPuzzleSize;
  grid->cycleThroughColors = options.cycleThroughColors;
  // An empty list keeps the colours that the view was built with.
  if (!options.colors.empty()) grid->colors = options.colors;
  // Fixed colours where the game's theme would set them.
  camera->backgroundColor = {0.96f, 0.94f, 0.9f, 1};
  grid->SetLetterColor({0.18f, 0.2f, 0.25f, 1});

  // The game screen's top bar and word list, and a button over the grid's top rows.
  GameObject& canvasObject = SceneFactory::MakeScreenCanvas(scene, "Canvas");
  const SceneViews::TopBarView topBar = SceneViews::BuildTopBar(scene, canvasObject);
  timerLabel = topBar.timer;
  currentWordLabel = topBar.currentWord;
  wordsLeftLabel = topBar.wordsLeft;

  // Both are fractions of the screen height counted from the top: the free space for the grid
  // starts at t and ends at b.
  const float t = host.margins.y, b = host.margins.height;
  GameObject& buttonObject = scene.CreateGameObject("HintButton", canvasObject);
  auto& buttonRect =
      SceneFactory::MakeRect(buttonObject, {0.5f, 1 - t - 0.06f}, {0.5f, 1 - t - 0.06f});
  buttonRect.sizeDelta = {44, 44};
  auto& buttonImage = buttonObject.AddComponent<Image>();
  buttonImage.color = {0.3f, 0.45f, 0.75f, 0.85f};
  buttonImage.cornerRadius = 22;
  button = &buttonObject.AddComponent<Button>();
  button->onClick.AddListener([this] { ++buttonClicks; });

  const SceneViews::WordListView list = SceneViews::BuildWordList(scene, canvasObject);
  wordList = list.list;
  scroll = list.scroll;
  columns = list.columns;
  if (options.wordListColumns > 0) {
    // A request for more columns than there are keeps them all. The surplus objects are switched
    // off before columns is cut, because it no longer reaches them afterwards, and the word list's
    // own lists are cut to the same length.
    const auto fixed = std::min(columns.size(), static_cast<std::size_t>(options.wordListColumns));
    wordList->fitToView = false;
    for (std::size_t i = fixed; i < columns.size(); ++i) columns[i]->gameObject().SetActive(false);
    columns.resize(fixed);
    wordList->lists.resize(fixed);
  }
  itemPool = list.itemPool;
  list.background->color = {0.99f, 0.98f, 0.97f, 1};
  wordList->SetColors({0.2f, 0.22f, 0.28f, 1}, {0.7f, 0.7f, 0.7f, 1});
  SceneViews::ConnectGrid(*grid, topBar, list);

  Step();
  // The grid sits in the middle of the free space between the bars, as the game screen puts it.
  const Vector2 world = Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*camera);
  // Local y counts upwards from the middle, while t and b count down from the top. With t = 0.1
  // and b = 0.7 the middle of the free space is at 0.4, so the grid sits 0.1 of the height above
  // the centre.
  gridObject->transform().localPosition = {0, world.y / 2 - (t + b) / 2 * world.y, 0};
}

GridScene::~GridScene() {
  // The backend goes first and takes the scene with it, while the members that the scene points
  // back to, such as host and the click counter, are still alive.
  _backend.reset();
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
}

void GridScene::Step(int frames) {
  _backend->Step(frames);
}

// Goes from the cell to the grid's local space, then to world space and to the screen, so the
// point follows a grid or camera that has moved. Ask again after such a move.
Vector2 GridScene::ScreenOf(Vector2Int point) const {
  const Vector3 local = grid->gridMap().GridToLocal(point);
  const Vector3 world = gridObject->transform().TransformPoint(local);
  const Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

Vector2 GridScene::ScreenOf(const Button& b) const {
  // Corners 0 and 2 lie opposite each other, so their mean is the button's centre. The scale
  // factor turns canvas units into screen pixels.
  const auto corners = b.gameObject().GetComponent<RectTransform>()->GetCanvasCorners();
  const float scale =
      b.gameObject().GetComponent<RectTransform>()->rootCanvas()->effectiveScaleFactor();
  return {(corners[0].x + corners[2].x) / 2 * scale, (corners[0].y + corners[2].y) / 2 * scale};
}

float GridScene::CellPixels() const {
  return camera->view().pixelsPerWorldUnit() * grid->currentCellSize();
}

void GridScene::Press(Vector2 screen) {
  _backend->PointerDown(screen);
  Step();
}

void GridScene::MoveTo(Vector2 screen) {
  _backend->PointerMove(screen);
  Step();
}

void GridScene::Release(Vector2 screen) {
  _backend->PointerUp(screen);
  Step();
}

void GridScene::Drag(Vector2Int from, Vector2Int to) {
  // The driver plans the pointer's way itself. It asks for cell positions through the first
  // callback and lets frames pass through the second.
  WordDragDriver(*_backend, [this](Vector2Int cell) {
    return ScreenOf(cell);
  }).Run(from, to, [this] { Step(); });
}

std::vector<ListedWord> ColumnWords(const Transform& column) {
  std::vector<ListedWord> out;
  for (const Transform* child : column.children()) {
    const GameObject& object = child->gameObject();
    // A child that is switched off shows no word, and one without a WordListItem is not a word;
    // both are passed over. The others keep the column's child order.
    if (!object.activeSelf()) continue;
    if (const auto* item = object.GetComponent<WordListItem>())
      out.push_back({item->text().text, item->found()});
  }
  return out;
}

}  // namespace GridTest
