// WordGrid: sizes, display, lines, drag geometry, found words, completion, labels and reveals.
#include "game/grid/WordGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/layout/ScreenUtils.h"
#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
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
#include "services/analytics/AnalyticsManager.h"

using Engine::Color;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Tamsel::Utils::ColorExtensions;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSCell;
using Tamsel::WordSearch::WSColor;

namespace {

Color ToColor(const WSColor& c) {
  return {c.r, c.g, c.b, c.a};
}
WSColor ToWSColor(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

WordGrid::WordGrid(const WordGrid& other)
    : Engine::Component(other), WordGridSettings(other), _letterColor(other._letterColor) {}

// ---- lifecycle ------------------------------------------------------------------------------

void WordGrid::EnsureComponents() {
  if (_componentsTaken) return;
  _componentsTaken = true;
  _timer = gameObject().GetComponent<Tamsel::FrameTimer>();
  _inputHandler = gameObject().GetComponent<GridInputHandler>();
  if (_inputHandler) {
    _inputHandler->onDragStarted = [this](LetterCell& cell) { OnDragStarted(cell); };
    _inputHandler->onDrag = [this](LetterCell& cell, Vector3 p) { return OnDrag(cell, p); };
    _inputHandler->onDragFinished = [this] { OnDragFinished(); };
  }
  if (_timer) _tickSubscription = _timer->Tick.AddListener([this] { OnTimerTick(); });
}

void WordGrid::Awake() {
  EnsureComponents();
  // The handler works only while a puzzle is shown.
  if (_inputHandler && !_puzzle) _inputHandler->SetEnabled(false);
}

void WordGrid::Start() {
  if (DataManager* dm = DataManager::Instance()) {
    _fontSubscriptionOwner = dm;
    _fontSubscription =
        dm->fontIndex().ValueChanged().Add([this](const int&, const int&) { OnFontChanged(); });
  }
}

void WordGrid::OnDestroy() {
  // Components going with the same object are no longer found; only survivors are detached.
  if (_fontSubscriptionOwner && DataManager::Instance() == _fontSubscriptionOwner)
    _fontSubscriptionOwner->fontIndex().ValueChanged().Remove(_fontSubscription);
  if (auto* timer = gameObject().GetComponent<Tamsel::FrameTimer>(); timer && timer == _timer)
    timer->Tick.RemoveListener(_tickSubscription);
  if (auto* handler = gameObject().GetComponent<GridInputHandler>();
      handler && handler == _inputHandler) {
    handler->onDragStarted = nullptr;
    handler->onDrag = nullptr;
    handler->onDragFinished = nullptr;
  }
}

void WordGrid::OnApplicationPause(bool paused) {
  if (paused) SaveProgress();
}

void WordGrid::OnApplicationQuit() {
  SaveProgress();
}

void WordGrid::SaveProgress() {
  DataManager* data = DataManager::Instance();
  if (!data || !_puzzle || !gameObject().activeInHierarchy() || _puzzle->IsCompleted()) return;
  data->SaveGame(*_puzzle, _timer ? _timer->elapsedTime : 0);
}

// ---- sizes ----------------------------------------------------------------------------------

namespace {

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
  return gameCamera ? gameCamera : Engine::Camera::main();
}

Engine::Rect WordGrid::GetPuzzleBounds() const {
  const GridGeometry::View view = ViewOf(camera());
  const Engine::Rect m = gameCanvas ? gameCanvas->contentMarginsRatio() : Engine::Rect(0, 0, 1, 1);
  return GridGeometry::PuzzleBounds(view.world, m, gridPaddingRatio);
}

float WordGrid::GetPreferredCellSize() const {
  return GridGeometry::PreferredCellSize(
      GridGeometry::MeasureCell(ViewOf(camera()), GetPuzzleBounds(), letterDipSize, minPuzzleSize));
}

Vector2Int WordGrid::preferredPuzzleSize() const {
  return GridGeometry::PreferredPuzzleSize(
      GridGeometry::MeasureCell(ViewOf(camera()), GetPuzzleBounds(), letterDipSize, minPuzzleSize));
}

float WordGrid::FittedCellSize(Vector2Int size) const {
  return GridGeometry::FittedCellSize(GetPuzzleBounds(), GetPreferredCellSize(), size);
}

bool WordGrid::FitsLegibly(Vector2Int size) const {
  const float cell = FittedCellSize(size);
  if (!(cell > 0) || !camera()) return false;
  return GridGeometry::IsLegible(ViewOf(camera()), cell, minLegibleCellDip);
}

LetterCell* WordGrid::CellAtLocal(Vector3 gridSpacePosition) const {
  if (!_puzzle) return nullptr;
  const Vector2Int point = _gridMap.LocalToGrid(gridSpacePosition);
  return _grid.Contains(point) ? _grid[point] : nullptr;
}

// ---- display --------------------------------------------------------------------------------

void WordGrid::DisplayPuzzle(Puzzle puzzle) {
  if (!puzzle) throw std::invalid_argument("WordGrid::DisplayPuzzle: no puzzle");
  DisplayPuzzle(std::move(puzzle), false);
}

void WordGrid::RecreateGrid() {
  if (_puzzle) DisplayPuzzle(_puzzle, true);
}

void WordGrid::DestroyLines() {
  for (Engine::Line* line : _lines) scene().Destroy(line->gameObject());
  _lines.clear();
}

void WordGrid::DisplayPuzzle(Puzzle puzzle, bool isUpdate) {
  if (!letterCellPool) throw std::logic_error("WordGrid has no letter cell pool");
  // Checked before anything changes: the grid shown so far stays as it was.
  const float cellSize = FittedCellSize({puzzle->Width(), puzzle->Height()});
  if (!(cellSize > 0)) throw std::runtime_error("WordGrid: no free room to show the puzzle in");
  EnsureComponents();
  DestroyLines();
  _nextColorIndex = 0;
  if (_inputHandler) _inputHandler->SetEnabled(false);
  letterCellPool->SetIndex(0, true);

  _puzzle = std::move(puzzle);
  const int width = _puzzle->Width();
  const int height = _puzzle->Height();
  // A puzzle made for more room than is free now (a banner appeared since) shrinks to fit
  // instead of running over the bars; a puzzle that fits keeps the preferred size.
  _currentCellSize = cellSize;
  _grid = Engine::RectGrid<LetterCell*>(width, height);
  _gridMap = Engine::RectMap({_currentCellSize, _currentCellSize}, {width, height});

  const std::string font =
      DataManager::Instance() ? DataManager::Instance()->currentFont() : std::string();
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
      const int index = static_cast<unsigned char>(letter) - 'A';
      if (index >= 0 && index < Tamsel::WordSearch::LetterMap::LetterCount)
        cell->SetLetter(letter, letters.Display(index));
      else
        cell->SetLetter(letter);
      object.SetActive(true);
      if (!font.empty()) cell->SetFont(font);
      cell->SetFontSize(fontSize);
      cell->SetColor(_letterColor);
      _grid[point] = cell;
    }
  }

  for (const auto& word : _puzzle->Words()) {
    if (!word || !word->Found()) continue;
    Engine::Line* line = CreateLine(ToColor(word->Color()));
    UpdateLine(line, word.get());
    _lines.push_back(line);
  }

  if (wordList) wordList->UpdateDisplayedWords(_puzzle->Words(), _puzzle->Language());
  UpdateWordsLeft();
  if (_inputHandler) _inputHandler->SetEnabled(true);
  if (isUpdate) return;
  if (_timer) _timer->ResetAndStart();
  // The last selection belongs to the game before.
  if (textCurrentWord) textCurrentWord->text = std::string();
}

std::string WordGrid::DisplayText(const std::string& letters) const {
  return PuzzleLetters::Display(_puzzle ? _puzzle->Language() : std::string(), letters);
}

void WordGrid::SetLetterColor(Color color) {
  _letterColor = color;
  if (!_puzzle) return;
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
  line.points = {Vector3{}, Vector3{}};
  line.color = color.ToColor32();
  if (!_sharedLineMaterial)
    _sharedLineMaterial = std::make_shared<const Engine::LineMaterial>(*line.material);
  line.material = _sharedLineMaterial;
  return &line;
}

LetterCell* WordGrid::CellAt(const WSCell* cell) const {
  if (!cell) return nullptr;
  const Vector2Int p{cell->X, cell->Y};
  return _grid.Contains(p) ? _grid[p] : nullptr;
}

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
  if (word->Length() <= 1) {
    a.x -= half;
    b.x += half;
  } else {
    // Half a cell beyond both end cells; diagonals reach the cell corners.
    const Vector2Int f = from->point, l = to->point;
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
  a = line->transform().InverseTransformPoint(a);
  b = line->transform().InverseTransformPoint(b);
  a.z = b.z = 1;  // behind the letters
  line->points = {a, b};
}

// ---- dragging -------------------------------------------------------------------------------

void WordGrid::OnDragStarted(LetterCell& cell) {
  if (!_puzzle) return;
  WSCell* start = _puzzle->GetCell(cell.point.x, cell.point.y);
  if (!start) return;
  const std::shared_ptr<Word> word = _puzzle->GetWord(start, 0, 1);
  if (_currentLine) {
    scene().Destroy(_currentLine->gameObject());
    _currentLine = nullptr;
  }
  Color color = Color::White();
  if (!colors.empty()) {
    const int count = static_cast<int>(colors.size());
    if (cycleThroughColors) {
      color = colors[static_cast<std::size_t>(_nextColorIndex % count)];
      _nextColorIndex += 1;
    } else {
      // Drawn from [0, count - 1): the last colour of the palette is never drawn at random.
      color = colors[static_cast<std::size_t>(Tamsel::Utils::GeneralRandom().Next(0, count - 1))];
    }
  }
  color = ColorExtensions::MultiplyBrightness(ColorExtensions::WithAlpha(color, lineAlpha), 0.95f);
  _currentLine = CreateLine(color);
  UpdateLine(_currentLine, word.get());
}

bool WordGrid::OnDrag(LetterCell& fromCell, Vector3 pointerWorldPosition) {
  if (!_puzzle) return false;
  WSCell* start = _puzzle->GetCell(fromCell.point.x, fromCell.point.y);
  if (!start) return false;
  const Vector3 c = fromCell.transform().position();
  const int direction = DragDirection(c, pointerWorldPosition);
  const int length = DragLength(c, pointerWorldPosition, direction, _currentCellSize);
  const std::shared_ptr<Word> selection = _puzzle->GetWord(start, direction, length + 1);
  UpdateLine(_currentLine, selection.get());
  bool found = false;
  if (std::shared_ptr<Word> hidden = _puzzle->IsValid(*selection)) {
    MarkWordFound(hidden, selection);
    found = true;
  }
  if (textCurrentWord) textCurrentWord->text = DisplayText(selection->Letters());
  return found;
}

void WordGrid::OnDragFinished() {
  if (_currentLine) {
    scene().Destroy(_currentLine->gameObject());
    _currentLine = nullptr;
  }
}

// ---- found words ----------------------------------------------------------------------------

void WordGrid::MarkWordFound(const std::shared_ptr<Word>& hidden,
                             const std::shared_ptr<Word>& selection) {
  const Color color = _currentLine ? Color::FromColor32(_currentLine->color)
                                   : ColorExtensions::WithAlpha(Color::White(), lineAlpha);
  _puzzle->MarkFound(hidden.get(), selection, ToWSColor(color));
  if (wordList) wordList->UpdateWord(*selection);
  if (_currentLine) _lines.push_back(_currentLine);
  _currentLine = nullptr;
  UpdateWordsLeft();
  AnimateWordFound(*selection);

  DataManager* data = DataManager::Instance();
  if (!_puzzle->IsCompleted()) {
    if (data) data->SaveGame(*_puzzle, _timer ? _timer->elapsedTime : 0);
    return;
  }
  const float time = _timer ? _timer->elapsedTime : 0;
  if (_timer) _timer->Stop();
  // Best time and counter are stored before the saved game is deleted.
  if (data) data->RecordSolve(time);
  if (gameCanvas) gameCanvas->ShowGameOver(time);
  if (logEvent)
    logEvent("puzzle_solved", "time", time);
  else
    Tamsel::AnalyticsManager::LogEvent("puzzle_solved", "time", time);
}

void WordGrid::AnimateWordFound(const Word& word) {
  if (!animatedTextTemplate) return;
  const LetterCell* from = CellAt(word.FirstCell());
  const LetterCell* to = CellAt(word.LastCell());
  if (!from || !to) return;
  Engine::GameObject& object = scene().Instantiate(*animatedTextTemplate, &transform());
  auto* text = object.GetComponent<Engine::TextMesh>();
  if (!text) {
    scene().Destroy(object);
    return;
  }
  Engine::Transform& t = object.transform();
  t.localScale = {1, 1, 1};
  const Vector3 mid = (from->transform().localPosition + to->transform().localPosition) * 0.5f;
  t.localPosition = {mid.x, mid.y + 0.1f, -1};  // in front of the letters
  text->text = DisplayText(word.Letters());
  text->fontSize = _currentCellSize * fontSizeMultiplier * wordFoundSizeMultiplier;
  const Color color = ColorExtensions::MultiplyBrightness(
      ColorExtensions::WithAlpha(ToColor(word.Color()), 1), 0.6f);
  text->color = color;
  object.SetActive(true);

  Engine::Tweens& tweens = scene().tweens();
  Engine::Sequence sequence = tweens.CreateSequence();
  sequence.Insert(
      0,
      tweens.LocalMoveY(t, animWordFoundDelta, 1.2f).SetRelative().SetEase(Engine::Ease::OutSine));
  sequence.Insert(
      0.6f, tweens
                .To<Color>([text] { return text->color; }, [text](Color v) { text->color = v; },
                           ColorExtensions::WithAlpha(color, 0), 0.5f)
                .SetTarget(&t));
  sequence.SetTarget(&t);
  Engine::Scene* owner = &scene();
  Engine::GameObject* flying = &object;
  sequence.OnComplete([owner, flying] { owner->Destroy(*flying); });
}

void WordGrid::UpdateWordsLeft() {
  if (!textWordsLeft || !_puzzle) return;
  int found = 0;
  for (const auto& word : _puzzle->Words())
    if (word && word->Found()) ++found;
  textWordsLeft->text = std::to_string(found) + " / " + std::to_string(_puzzle->Words().size());
}

void WordGrid::OnTimerTick() {
  if (!textTimer || !_timer) return;
  const long long whole = std::max(0LL, static_cast<long long>(std::trunc(_timer->elapsedTime)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", whole / 60, whole % 60);
  textTimer->text = buffer;
}

void WordGrid::OnFontChanged() {
  DataManager* data = DataManager::Instance();
  if (!_puzzle || !data) return;
  const std::string& font = data->currentFont();
  for (const Vector2Int& p : _grid.Points())
    if (LetterCell* cell = _grid[p]) cell->SetFont(font);
}

// ---- reveals --------------------------------------------------------------------------------

void WordGrid::RevealRandomWord() {
  RevealRandomWord(true, false);
}
void WordGrid::RevealRandomWord_NoReversedWords() {
  RevealRandomWord(false, false);
}
void WordGrid::RevealRandomWord_NextDirection() {
  RevealRandomWord(true, true);
}

void WordGrid::RevealRandomWord(bool allowReversed, bool clockwiseDirections) {
  if (!_puzzle) return;
  std::vector<std::shared_ptr<Word>> unfound;
  for (const auto& word : _puzzle->Words())
    if (word && !word->Found() && word->FirstCell() && word->LastCell()) unfound.push_back(word);
  if (unfound.empty()) return;
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto pick =
        Tamsel::Utils::GeneralRandom().Next(0, static_cast<std::int32_t>(unfound.size()));
    const std::shared_ptr<Word> word = unfound[static_cast<std::size_t>(pick)];
    const int dx = word->LastCell()->X - word->FirstCell()->X;
    const int dy = word->LastCell()->Y - word->FirstCell()->Y;
    if (!allowReversed && !(dx >= 0 && dy <= 0)) continue;
    if (clockwiseDirections) {
      const Vector2Int wanted =
          _revealWordDirections[static_cast<std::size_t>(_revealWordDirectionsIndex)];
      if (sign(dx) != wanted.x || sign(dy) != wanted.y) continue;
      _revealWordDirectionsIndex = (_revealWordDirectionsIndex + 1) % 8;
    }
    LetterCell* first = CellAt(word->FirstCell());
    LetterCell* last = CellAt(word->LastCell());
    if (!first || !last) return;
    OnDragStarted(*first);
    OnDrag(*first, last->transform().position());
    // The line of a drag that found nothing would stay on the grid otherwise.
    OnDragFinished();
    return;
  }
}
