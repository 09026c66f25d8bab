// WordGrid: lifecycle, sizes, display and lines; the play itself is in WordGridPlay.cpp.
#include "game/grid/WordGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/layout/ScreenUtils.h"
#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
#include "game/data/GameData.h"
#include "game/grid/ColorExtensions.h"
#include "game/grid/GridGeometry.h"
#include "game/grid/IWordGridHost.h"
#include "game/grid/LetterCell.h"
#include "game/grid/PuzzleLetters.h"
#include "game/input/GridInputHandler.h"
#include "game/wordlist/WordList.h"
#include "persistence/game_data/DataManager.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Line.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Tween.h"
#include "puzzle/TSRandom.h"

using Engine::Color;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Tamsel::Utils::ColorExtensions;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSCell;
using Tamsel::WordSearch::WSColor;

// Copies the settings and the letter colour only. The puzzle, cells, lines and subscriptions start
// out empty, so the copy looks up the components on its own object instead of sharing the other
// grid's.
WordGrid::WordGrid(const WordGrid& other)
    : Engine::Component(other), WordGridSettings(other), _letterColor(other._letterColor) {}

// ---- lifecycle ------------------------------------------------------------------------------

void WordGrid::EnsureComponents() {
  // Both Awake and DisplayPuzzle call this, whichever comes first. The flag keeps a second call
  // from subscribing to the timer again.
  if (_componentsTaken) return;
  _componentsTaken = true;
  _timer = gameObject().GetComponent<Tamsel::FrameTimer>();
  _inputHandler = gameObject().GetComponent<GridInputHandler>();
  if (_inputHandler) {
    // These callbacks hold a bare pointer to this grid, so OnDestroy has to clear them if the
    // handler outlives it.
    _inputHandler->onDragStarted = [this](LetterCell& cell) { OnDragStarted(cell); };
    _inputHandler->onDrag = [this](LetterCell& cell, Vector3 p) { return OnDrag(cell, p); };
    _inputHandler->onDragFinished = [this] { OnDragFinished(); };
    _inputHandler->onClicked = [this](LetterCell* cell) { OnCellClicked(cell); };
  }
  if (_timer) _tickSubscription = _timer->Tick.Subscribe([this] { OnTimerTick(); });
}

// The handler is switched off only while there is no puzzle, because DisplayPuzzle may already
// have run and enabled it.
void WordGrid::Awake() {
  EnsureComponents();
  // The handler works only while a puzzle is shown.
  if (_inputHandler && !_puzzle) _inputHandler->SetEnabled(false);
}

// Without a data holder the grid simply does not follow font changes.
void WordGrid::Start() {
  if (DataManager* dm = GameData())
    _fontSubscription = dm->fontIndex().ValueChanged().Subscribe(
        [this](const int&, const int&) { OnFontChanged(); });
}

void WordGrid::OnDestroy() {
  // Components going with the same object are no longer found; only survivors are detached.
  _fontSubscription.Reset();
  _tickSubscription.Reset();
  // The handler is looked up afresh and the remembered pointer is only compared, never followed,
  // since its component may be gone already.
  if (auto* handler = gameObject().GetComponent<GridInputHandler>();
      handler && handler == _inputHandler) {
    handler->onDragStarted = nullptr;
    handler->onDrag = nullptr;
    handler->onDragFinished = nullptr;
    handler->onClicked = nullptr;
  }
}

// Saves on the way into the pause; coming back does nothing here.
void WordGrid::OnApplicationPause(bool paused) {
  if (paused) SaveProgress();
}

void WordGrid::OnApplicationQuit() {
  SaveProgress();
}

// Does nothing without a data holder or a puzzle, while the grid is inactive, or once the puzzle
// is completed, so that a solved puzzle is not stored again as a game to resume. Without a timer
// the time saved is 0.
void WordGrid::SaveProgress() {
  DataManager* data = GameData();
  if (!data || !_puzzle || !gameObject().activeInHierarchy() || _puzzle->IsCompleted()) return;
  data->SaveGame(*_puzzle, _timer ? _timer->elapsedTime : 0);
}

// ---- sizes ----------------------------------------------------------------------------------

namespace {

// Gathers the camera's world size, the screen's pixels and its density for the arithmetic in
// GridGeometry. The size methods below depend on it and so throw when there is no camera.
GridGeometry::View ViewOf(const Engine::Camera* camera) {
  if (!camera) throw std::logic_error("WordGrid has no game camera");
  GridGeometry::View view;
  view.world = Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*camera);
  view.screenWidth = static_cast<double>(Engine::Screen::width());
  view.screenHeight = static_cast<double>(Engine::Screen::height());
  view.dpiFactor = Tamsel::Utils::ScreenUtils::ScreenDpiFactor();
  return view;
}

}  // namespace

const Engine::Camera* WordGrid::camera() const {
  // The camera set on the grid wins over the scene's main one. The result can be null.
  return gameCamera ? gameCamera : Engine::Camera::main();
}

Engine::Rect WordGrid::GetPuzzleBounds() const {
  const GridGeometry::View view = ViewOf(camera());
  // The four numbers are left, top, right and bottom edges, so the default (0, 0, 1, 1) is the
  // whole view. In a 6 by 10 view with edges (0, 0.1, 1, 0.9) and a padding of 0.05, the room is 6
  // * 0.9 = 5.4 wide and 8 * 0.9 = 7.2 high.
  const Engine::Rect m = gameCanvas ? gameCanvas->contentMarginsRatio() : Engine::Rect(0, 0, 1, 1);
  return GridGeometry::PuzzleBounds(view.world, m, gridPaddingRatio);
}

float WordGrid::GetPreferredCellSize() const {
  return GridGeometry::PreferredCellSize(
      GridGeometry::MeasureCell(ViewOf(camera()), GetPuzzleBounds(), letterDipSize, minPuzzleSize));
}

// Whole cells only: with a preferred cell of 100 pixels, a room of 1080 by 1500 pixels holds 10
// columns and 15 rows.
Vector2Int WordGrid::preferredPuzzleSize() const {
  return GridGeometry::PreferredPuzzleSize(
      GridGeometry::MeasureCell(ViewOf(camera()), GetPuzzleBounds(), letterDipSize, minPuzzleSize));
}

// Shrinks cells but never enlarges them. In a room of 5.4 by 7.2 with a preferred size of 0.6, a
// 12 by 12 puzzle gets 5.4 / 12 = 0.45, while an 8 by 8 one would have space for 0.675 and stays
// at 0.6.
float WordGrid::FittedCellSize(Vector2Int size) const {
  return GridGeometry::FittedCellSize(GetPuzzleBounds(), GetPreferredCellSize(), size);
}

bool WordGrid::FitsLegibly(Vector2Int size) const {
  // A size of 0 means there is no free room and counts as not fitting.
  const float cell = FittedCellSize(size);
  if (!(cell > 0) || !camera()) return false;
  return GridGeometry::IsLegible(ViewOf(camera()), cell, minLegibleCellDip);
}

// Takes a position in the grid's own space. Gives null outside the cells and while no puzzle is
// shown.
LetterCell* WordGrid::CellAtLocal(Vector3 gridSpacePosition) const {
  if (!_puzzle) return nullptr;
  const Vector2Int point = _gridMap.LocalToGrid(gridSpacePosition);
  return _grid.Contains(point) ? _grid[point] : nullptr;
}

// ---- display --------------------------------------------------------------------------------

void WordGrid::DisplayPuzzle(Puzzle puzzle) {
  // Rejected here because the overload below reads the puzzle's size at once.
  if (!puzzle) throw std::invalid_argument("WordGrid::DisplayPuzzle: no puzzle");
  DisplayPuzzle(std::move(puzzle), false);
}

void WordGrid::RecreateGrid() {
  if (_puzzle) DisplayPuzzle(_puzzle, true);
}

// Destroys the objects that carry the lines, then drops the pointers so that none is left to a
// destroyed line.
void WordGrid::DestroyLines() {
  for (Engine::Line* line : _lines) scene().Destroy(line->gameObject());
  _lines.clear();
}

// With isUpdate set, the same puzzle is laid out again for a new size and the anchor, cursor,
// timer and current-word text carry on. Without it a new game begins and these are reset.
void WordGrid::DisplayPuzzle(Puzzle puzzle, bool isUpdate) {
  if (!letterCellPool) throw std::logic_error("WordGrid has no letter cell pool");
  // Checked before anything changes: the grid shown so far stays as it was.
  const float cellSize = FittedCellSize({puzzle->Width(), puzzle->Height()});
  if (!(cellSize > 0)) throw std::runtime_error("WordGrid: no free room to show the puzzle in");
  EnsureComponents();
  // A refit of the same puzzle (a resize) keeps the anchor and the cursor where they were.
  const std::optional<Vector2Int> keptAnchor =
      isUpdate && _anchor ? std::optional<Vector2Int>(_anchor->point) : std::nullopt;
  const std::optional<Vector2Int> keptCursor = isUpdate ? _cursor : std::nullopt;
  // Goes before the pool is rewound, since the anchor points at a cell that is about to be reused.
  // That is why a kept anchor is remembered as a grid point and not as a pointer.
  DropAnchor();
  HideCursor();
  DestroyLines();
  _nextColorIndex = 0;
  // No input reaches the grid while its cells are being replaced; it is enabled again once cells,
  // lines and word list agree.
  if (_inputHandler) _inputHandler->SetEnabled(false);
  // Rewinds the pool so that the loop below takes its cells from the start again.
  letterCellPool->SetIndex(0, true);

  _puzzle = std::move(puzzle);
  const int width = _puzzle->Width();
  const int height = _puzzle->Height();
  // A puzzle made for more room than is free now (a banner appeared since) shrinks to fit
  // instead of running over the bars; a puzzle that fits keeps the preferred size.
  _currentCellSize = cellSize;
  _grid = Engine::RectGrid<LetterCell*>(width, height);
  _gridMap = Engine::RectMap({_currentCellSize, _currentCellSize}, {width, height});

  const std::string font = GameData() ? GameData()->currentFont() : std::string();
  const float fontSize = _currentCellSize * fontSizeMultiplier;
  const auto& letters = PuzzleLetters::ForLanguage(_puzzle->Language());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Engine::GameObject& object = letterCellPool->nextPooledObject();
      auto* cell = object.GetComponent<LetterCell>();
      if (!cell) throw std::logic_error("letter cell '" + object.name + "' has no LetterCell");
      const Vector2Int point{x, y};
      cell->Initialize(point);
      if (object.transform().parent() != &transform())
        object.transform().SetParent(&transform(), false);
      object.transform().localPosition = _gridMap.GridToLocal(point);
      const char letter = _puzzle->GetLetter(x, y);
      // 'A' gives 0 and 'Z' 25; the codes after 'Z' belong to the language's own letters, so 91
      // gives 26. Going through unsigned char keeps the result the same whether or not char is
      // signed. A code outside the map is shown as the plain character.
      const int index = static_cast<unsigned char>(letter) - 'A';
      if (index >= 0 && index < Tamsel::WordSearch::LetterMap::LetterCount)
        cell->SetLetter(letter, letters.Display(index));
      else
        cell->SetLetter(letter);
      object.SetActive(true);
      // With no font name known, the cell keeps the font it has.
      if (!font.empty()) cell->SetFont(font);
      cell->SetFontSize(fontSize);
      cell->SetColor(_letterColor);
      _grid[point] = cell;
    }
  }

  // Words already found, in a resumed game or before a refit, get their lines back in the colour
  // stored with the word. This follows the cell loop because UpdateLine looks up the end cells in
  // _grid.
  for (const auto& word : _puzzle->Words()) {
    if (!word || !word->Found()) continue;
    Engine::Line* line = CreateLine(ToColor(word->Color()));
    UpdateLine(line, word.get());
    _lines.push_back(line);
  }

  if (wordList) wordList->UpdateDisplayedWords(_puzzle->Words(), _puzzle->Language());
  UpdateWordsLeft();
  if (_inputHandler) _inputHandler->SetEnabled(true);
  if (isUpdate) {
    // The point is looked up again because the pool may have put a different cell object there.
    if (keptAnchor && _grid.Contains(*keptAnchor)) {
      _anchor = _grid[*keptAnchor];
      ShowAnchorRing();
    }
    _cursor = keptCursor;
    ShowCursorBox();
    return;
  }
  // Resets the clock, so a resumed game's time has to be set with SetTimeElapsed after this call.
  if (_timer) _timer->ResetAndStart();
  // The last selection belongs to the game before.
  if (textCurrentWord) textCurrentWord->text = std::string();
}

std::string WordGrid::DisplayText(const std::string& letters) const {
  return PuzzleLetters::Display(_puzzle ? _puzzle->Language() : std::string(), letters);
}

// The colour is stored even without a puzzle, and the next one shown picks it up for its cells.
void WordGrid::SetLetterColor(Color color) {
  _letterColor = color;
  if (!_puzzle) return;
  // Drawn in the letters' colour.
  ShowAnchorRing();
  ShowCursorBox();
  for (const Vector2Int& p : _grid.Points())
    if (LetterCell* cell = _grid[p]) cell->SetColor(color);
}

void WordGrid::SetTimeElapsed(float seconds) {
  if (!_timer) return;
  _timer->elapsedTime = seconds;
  // The label shows the new time now rather than at the next whole second.
  OnTimerTick();
}

// ---- lines ----------------------------------------------------------------------------------

Engine::Line* WordGrid::CreateLine(Color color) {
  // Needed to turn the cell size into pixels, since twice the orthographic size is the view's
  // height in world units. A cell of 0.5 with size 5 on a screen 2000 pixels high is 0.5 / 10 *
  // 2000 = 100 pixels, which lineSizeRatio then scales. The width is fixed here; a refit gets new
  // widths by creating the lines anew.
  const Engine::Camera* camera = gameCamera ? gameCamera : Engine::Camera::main();
  if (!camera) throw std::logic_error("WordGrid has no game camera");
  Engine::GameObject& object = scene().CreateGameObject("Line", &transform());
  auto& line = object.AddComponent<Engine::Line>();
  // The cell size in pixels times the ratio.
  line.width = lineSizeRatio * (_currentCellSize / (2 * camera->orthographicSize) *
                                static_cast<float>(Engine::Screen::height()));
  line.useWorldSpace = false;  // points in the grid's space, so lines move with the grid
  // The points lie on the end cells' outer edges; the round caps are drawn inside them.
  line.capsWithinPoints = true;
  // Placeholders that UpdateLine replaces with the real ends.
  line.points = {Vector3{}, Vector3{}};
  line.color = color.ToColor32();
  // The first line's material is copied once and then shared by the lines of this grid. The colour
  // is set on each line, so sharing does not mix colours.
  if (!_sharedLineMaterial)
    _sharedLineMaterial = std::make_shared<const Engine::LineMaterial>(*line.material);
  line.material = _sharedLineMaterial;
  return &line;
}

// Finds the view of a puzzle cell; null for a null cell or one outside the grid.
LetterCell* WordGrid::CellAt(const WSCell* cell) const {
  if (!cell) return nullptr;
  const Vector2Int p{cell->X, cell->Y};
  return _grid.Contains(p) ? _grid[p] : nullptr;
}

// Stretches a line over a word from its first to its last cell. A missing word, line or end cell
// is reported and the line keeps its old points, so play goes on.
void WordGrid::UpdateLine(Engine::Line* line, const Word* word) {
  if (!word) {
    Tamsel::CrashReporter::ReportFakeException("w is null");
    return;
  }
  if (!line) {
    Tamsel::CrashReporter::ReportFakeException("l is null");
    return;
  }
  const LetterCell* from = CellAt(word->FirstCell());
  const LetterCell* to = CellAt(word->LastCell());
  if (!from || !to) {
    Tamsel::CrashReporter::ReportFakeException("fC or tC is null");
    return;
  }
  Vector3 a = from->transform().position();
  Vector3 b = to->transform().position();
  const float half = _currentCellSize / 2;
  // Both ends are the same cell here, so the comparisons below would leave a line of no length. It
  // is widened sideways to one cell instead: at x = 2 with cells of 1 it runs from 1.5 to 2.5.
  if (word->Length() <= 1) {
    a.x -= half;
    b.x += half;
  } else {
    // Half a cell beyond both end cells; diagonals reach the cell corners.
    const Vector2Int f = from->point, l = to->point;
    // Each axis is handled by itself, and the signs take grid x and y to grow along world x and y.
    // From (1, 1) to (4, 4) both axes apply and the ends move out by half a cell each way; along a
    // row only x changes. Words read backwards use the mirrored branches.
    if (f.x < l.x) {
      a.x -= half;
      b.x += half;
    }
    if (f.y < l.y) {
      a.y -= half;
      b.y += half;
    }
    if (l.x < f.x) {
      a.x += half;
      b.x -= half;
    }
    if (l.y < f.y) {
      a.y += half;
      b.y -= half;
    }
  }
  // The ends were worked out in world space, but the line takes its points in its own space.
  a = line->transform().InverseTransformPoint(a);
  b = line->transform().InverseTransformPoint(b);
  a.z = b.z = 1;  // behind the letters
  line->points = {a, b};
}
