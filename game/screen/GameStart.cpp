// GameStart: first load, restore or build, room for the puzzle, and the kept game's offer.
#include "game/screen/GameStart.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/layout/ScreenSizeObserver.h"
#include "app/layout/ScreenUtils.h"
#include "app/localization/Loc.h"
#include "app/startup/FrameTimer.h"
#include "game/data/GameData.h"
#include "game/grid/WordGrid.h"
#include "game/screen/EndSequence.h"
#include "game/screen/GameLayout.h"
#include "game/screen/INewGameStarter.h"
#include "game/screen/KeptGame.h"
#include "game/screen/PuzzleBuild.h"
#include "persistence/game_data/DataManager.h"
#include "platform/Log.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/system/Application.h"
#include "puzzle/WSPuzzle.h"
#include "services/dialogs/NativePopup.h"

namespace {

// How long the first game waits for the ads manager to report its banner room.
constexpr float PlaceholderWaitSeconds = 2;

}  // namespace

GameStart::GameStart(const Parts& parts)
    : _owner(parts.owner),
      _screen(parts.screen),
      _settings(parts.settings),
      _build(parts.build),
      _end(parts.end),
      _starter(parts.starter) {}

// The popup's callbacks hold a copy of the shared _self cell, not this object. Clearing the
// pointer inside the cell makes a later answer return at once instead of writing to a destroyed
// GameStart.
GameStart::~GameStart() {
  *_self = nullptr;
}

// Drops the three subscriptions whose callbacks capture this. A start waiting for room and the
// kept game's flags stay as they are.
void GameStart::Detach() {
  _sizeSubscription.Reset();
  _placeholderRedisplay.Reset();
  _placeholderFirstStart.Reset();
}

// The popup's Yes only sets the flag, so the resume runs here and not inside the popup's callback.
// The flag is cleared first: one answer gives one attempt, even when ResumeKeptGame returns early.
void GameStart::ResumeKeptGameIfRequested() {
  if (!_resumeKeptRequested) return;
  _resumeKeptRequested = false;
  ResumeKeptGame();
}

Engine::Routine GameStart::WaitForSplash() {
  if (_settings.generatingCanvas) _settings.generatingCanvas->SetActive(true);
  // Scheduled only before the first load. When the routine runs again later, OnFirstLoad returns
  // at once and only the banner subscription below is renewed.
  if (!_firstLoadCompleted) _forcedFirstLoad = _owner.Invoke(5, [this] { ForcedOnFirstLoad(); });
  while (Engine::Application::IsSplashShowing()) co_await Engine::WaitFrame{};
  OnFirstLoad();
  _placeholderRedisplay = _settings.services.ads->PlaceholderHeightChanged().Subscribe(
      [this] { OnBannerRoomChanged(); });
}

// OnFirstLoad cancels this call when the splash ends in time, so the error is logged only when the
// 5 s ran out first.
void GameStart::ForcedOnFirstLoad() {
  OnFirstLoad();
  Engine::Log::Error("Had to force first load (splash screen did not complete fast enough)");
}

// Centres the grid in the space between the two panels. Half the difference of their heights is
// turned from canvas units into pixels by the canvas scale, then into world units. With panels of
// 200 below and 100 above, scale 2, world height 10 and 1000 camera pixels, y is 10 * 100 * 0.5 *
// 2 / 1000 = 1, so the grid moves up by 1.
void GameStart::PlaceGrid() {
  // The layout first: the panels' rects below are those of the window now.
  if (_settings.layout) _settings.layout->Apply();
  if (!_settings.wordGrid || !_settings.topPanel || !_settings.bottomPanel || !_screen.HasCanvas())
    return;
  const Engine::Camera* camera =
      _settings.wordGrid->gameCamera ? _settings.wordGrid->gameCamera : Engine::Camera::main();
  if (!camera) return;
  const float worldHeight = Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*camera).y;
  // Panel heights in pixels over the camera's own height (the banner room may shrink it).
  const float cameraPixels = camera->pixelHeight();
  if (cameraPixels <= 0) return;
  Engine::Transform& grid = _settings.wordGrid->transform();
  grid.localPosition.edit()->y =
      worldHeight * (_settings.bottomPanel->rect().height - _settings.topPanel->rect().height) *
      0.5f * _screen.CanvasScale() / cameraPixels;
}

// Reached from the end of the splash or from the forced call, whichever is first; the flag lets
// the body run once.
void GameStart::OnFirstLoad() {
  if (_firstLoadCompleted) return;
  _firstLoadCompleted = true;
  // The safe area is in pixels and sizeDelta in canvas units, hence the division: 68 px at scale 2
  // adds 34. The inset is added to the present size, so a second run would add it twice. It must
  // come before PlaceGrid, which reads this panel's height.
  if (_settings.bottomPanel) {
    const float inset = Engine::Screen::safeArea().y / _screen.CanvasScale();
    _settings.bottomPanel->sizeDelta.edit()->y += inset;
  }
  PlaceGrid();
  _build.UseFirstGenerationMinTime();
  if (_forcedFirstLoad) {
    _owner.scene().delayedCalls().Cancel(_forcedFirstLoad);
    _forcedFirstLoad = {};
  }
  _screen.ListenForLanguageChanges();
  if (auto* observer = Tamsel::Utils::ScreenSizeObserver::Instance()) {
    _sizeSubscription = observer->SizeChanged.Subscribe([this] { OnScreenSizeChanged(); });
  }
  // A first new game waits for the ads manager's banner room, at most PlaceholderWaitSeconds, but
  // only while a banner is on its way; a saved game is restored at once and fitted to the room
  // when it comes.
  const Tamsel::IAdsService& ads = *_settings.services.ads;
  DataManager* data = GameData();
  if (!ads.IsAvailable() || ads.CurrentPlaceholderHeight() > 0 || !ads.IsBannerRoomPending() ||
      (data && data->HasSavedGame())) {
    FirstStartOrRestoreGame();
    return;
  }
  // The first banner report or the end of the wait starts the game. The subscription is kept after
  // that, and FirstStartOrRestoreGame ignores reports that come once the game has started.
  _placeholderFirstStart = _settings.services.ads->PlaceholderHeightChanged().Subscribe(
      [this] { FirstStartOrRestoreGame(); });
  _owner.Invoke(PlaceholderWaitSeconds, [this] { FirstStartOrRestoreGame(); });
}

void GameStart::FirstStartOrRestoreGame() {
  if (_firstGameStarted) return;
  _owner.StartRoutine(WaitThreeFramesThenStart());
}

Engine::Routine GameStart::WaitThreeFramesThenStart() {
  for (int i = 0; i < 3; ++i) co_await Engine::WaitFrame{};
  StartOrRestoreGame();
}

// Tries a requested puzzle, then the saved game, then a new one. Each success returns, and
// everything else falls through to GenerateNewGame at the end. FitToFreeRoom calls it again after
// a wait for room.
void GameStart::StartOrRestoreGame() {
  // Set even when the start then has to wait for room: from here on FitToFreeRoom brings the start
  // back, not a banner report.
  _firstGameStarted = true;
  // Nothing is read, built or deleted before the window offers room for a puzzle.
  if (_settings.wordGrid && !_settings.wordGrid->HasRoomForNewPuzzle()) {
    WaitForRoom(PendingStart::StartOrRestore);
    return;
  }
  // With own words set, both the requested puzzle and the saved game are passed over: data stays
  // null and a new game is built.
  if (_settings.ownWords.empty() && _screen.StartWithRequestedPuzzle()) return;
  DataManager* data = _settings.ownWords.empty() ? GameData() : nullptr;
  try {
    std::optional<RestoredGame> game = data ? data->LoadSavedGame() : std::nullopt;
    if (game && game->puzzle && _settings.wordGrid) {
      const int savedWidth = game->puzzle->Width();
      const int savedHeight = game->puzzle->Height();
      // The saved puzzle's cells shrink to the free room; only letters too small to read refuse it.
      if (!_settings.wordGrid->FitsLegibly({savedWidth, savedHeight})) {
        const Engine::Vector2Int size = _settings.wordGrid->preferredPuzzleSize();
        const Engine::Rect bounds = _settings.wordGrid->GetPuzzleBounds();
        // The side with less room per cell is the one that limits. Bounds of 300 x 500 for a 10 x
        // 20 puzzle give 30 per column and 25 per row, so height limits. The result only picks the
        // word in the log line; max(1, ...) keeps the divisor from being zero.
        const bool widthLimits = bounds.width / static_cast<float>(std::max(1, savedWidth)) <=
                                 bounds.height / static_cast<float>(std::max(1, savedHeight));
        char message[200];
        std::snprintf(message, sizeof message,
                      "[NonFatal] Do not restore saved game as %s is too large for the screen "
                      "(%dx%d -> %dx%d)",
                      widthLimits ? "Width" : "Height", savedWidth, savedHeight, size.x, size.y);
        Engine::Log::Error(message);
        // After this, control leaves the try block and reaches GenerateNewGame, so the player gets
        // a new puzzle while the old one is kept.
        KeepGameAside(*game->puzzle, game->TimeElapsed);
      } else {
        // A failure while showing the puzzle is caught apart from a failure to load it, which
        // gives each its own log line. Both end in a new game. The puzzle has been moved out of
        // game by then, so it must not be used after this block.
        try {
          LoadGame(game->TimeElapsed,
                   std::shared_ptr<Tamsel::WordSearch::WSPuzzle>(std::move(game->puzzle)));
          return;
        } catch (const std::exception& e) {
          Engine::Log::Error(std::string("Cannot restore the saved game: ") + e.what());
        }
      }
    }
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Cannot load the saved game: ") + e.what());
  }
  _build.ShowNextPuzzleAtOnce();
  _starter.GenerateNewGame(true, true);
}

void GameStart::WaitForRoom(PendingStart pending) {
  // Logged on entering the wait only; further calls while still waiting add no line.
  if (_waitingForRoom == PendingStart::None) {
    const Engine::Vector2Int offered =
        _settings.wordGrid ? _settings.wordGrid->preferredPuzzleSize() : Engine::Vector2Int{};
    Engine::Log::Info("The window has no room for a puzzle (" + std::to_string(offered.x) + "x" +
                      std::to_string(offered.y) + " offered); waiting for a larger one");
  }
  // A pending start stays a start: it still has the saved game to look at.
  if (_waitingForRoom != PendingStart::StartOrRestore) _waitingForRoom = pending;
  // FitToFreeRoom tests the wait before it tests whether the grid is active, so hiding the grid
  // here does not stop the pending start from being found.
  if (_settings.wordGrid) _settings.wordGrid->gameObject().SetActive(false);
  _screen.ShowGeneratingMessage(_settings.windowTooSmallMessage, false);
}

// Callers must have checked wordGrid, which is used here without a test, and they catch what the
// display throws. The puzzle is handed over to DisplayGame, so everything the log line needs is
// read before that.
void GameStart::LoadGame(float timeElapsed, std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle) {
  int found = 0;
  for (const auto& word : puzzle->Words())
    if (word && word->Found()) ++found;
  char message[160];
  std::snprintf(message, sizeof message,
                "Restoring the saved game: %dx%d, %d of %zu words found, %.2f s", puzzle->Width(),
                puzzle->Height(), found, puzzle->Words().size(), static_cast<double>(timeElapsed));
  Engine::Log::Info(message);
  _screen.PrepareNewGame();
  _screen.DisplayGame(std::move(puzzle));
  // Set last, once the grid shows the restored puzzle, so the clock goes on from the saved
  // seconds.
  _settings.wordGrid->SetTimeElapsed(timeElapsed);
}

void GameStart::OnBannerRoomChanged() {
  // The banner room changes the free space as a resize does.
  PlaceGrid();
  FitToFreeRoom();
}

void GameStart::OnScreenSizeChanged() {
  PlaceGrid();
  FitToFreeRoom();
}

// Handles one case per call, in this order: a start waiting for room, no visible puzzle, the
// solved grid of the end screen, then the puzzle in play.
void GameStart::FitToFreeRoom() {
  if (_waitingForRoom != PendingStart::None) {
    if (!_settings.wordGrid || !_settings.wordGrid->HasRoomForNewPuzzle()) return;
    // The wait is cleared before the start runs, because that start may find no room again and
    // call WaitForRoom. With the old value still there, a new wait would not be logged and a
    // pending StartOrRestore would hide a later Generate.
    const PendingStart pending = _waitingForRoom;
    _waitingForRoom = PendingStart::None;
    _screen.ShowGeneratingMessage(Loc::current().GeneratingPuzzle, true);
    if (pending == PendingStart::StartOrRestore)
      StartOrRestoreGame();
    else
      _build.Run();
    return;
  }
  if (!_settings.wordGrid || !_settings.wordGrid->puzzle() ||
      !_settings.wordGrid->gameObject().activeSelf())
    return;
  // Asked before the end screen and cell size checks, so the offer can also come while a solved
  // puzzle is shown.
  OfferKeptGame();
  // The solved grid stays off screen, without input, for the new camera width.
  if (_end.shown()) {
    _end.PlaceSolvedGrid();
    return;
  }
  // No room at all: the grid keeps its last layout until the window grows again.
  if (!(_settings.wordGrid->FittedCellSize(
            {_settings.wordGrid->puzzle()->Width(), _settings.wordGrid->puzzle()->Height()}) > 0))
    return;
  // The grid view fits the shown puzzle into the new free space; the clock keeps running.
  _settings.wordGrid->RecreateGrid();
}

void GameStart::KeepGameAside(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed) {
  DataManager* data = GameData();
  if (!data || !_settings.wordGrid) return;
  const Engine::Vector2Int size{puzzle.Width(), puzzle.Height()};
  // When the store does not take the game, nothing is remembered and no notice is shown.
  if (!data->KeepGameAside(puzzle, timeElapsed)) return;
  // The size is known here, so OfferKeptGame need not load the kept game to learn it.
  _keptSize = size;
  _keptSizeRead = true;
  // The share of its parent's height that the bottom panel's anchors span: anchors from 0 to 0.15
  // give 0.15. WindowNeeded uses it because this part grows with the window.
  const float bottomFraction = _settings.bottomPanel ? _settings.bottomPanel->anchorMax->y -
                                                           _settings.bottomPanel->anchorMin->y
                                                     : 0;
  const Engine::Vector2Int window =
      KeptGame::WindowNeeded(*_settings.wordGrid, bottomFraction, size);
  const std::string line = KeptGame::NoticeText(Loc::current(), size, window);
  Engine::Log::Info("The saved game is kept aside: " + line);
  if (_settings.keptGameNotice) _settings.keptGameNotice->Show(line);
}

void GameStart::OfferKeptGame() {
  if (_keptOfferOpen || _keptOfferDeclined || _build.isGenerating() || !_settings.wordGrid) return;
  DataManager* data = _settings.ownWords.empty() ? GameData() : nullptr;
  if (!data) return;
  // Read once and remembered, also when there is no kept game. This method runs at every fit of a
  // visible puzzle, and would otherwise go to the store each time.
  if (!_keptSizeRead) {
    _keptSizeRead = true;
    _keptSize.reset();
    if (data->HasKeptGame()) {
      if (auto kept = data->LoadKeptGame(); kept && kept->puzzle)
        _keptSize = Engine::Vector2Int{kept->puzzle->Width(), kept->puzzle->Height()};
    }
  }
  if (!_keptSize || !_settings.wordGrid->FitsLegibly(*_keptSize)) return;
  // Set before the popup shows, so a resize while the question is open does not ask it twice.
  _keptOfferOpen = true;
  const Loc& loc = Loc::current();
  Tamsel::NativePopup popup("", KeptGame::QuestionText(loc, *_keptSize));
  popup.AddAction(Tamsel::ActionType::OK, loc.Yes, [self = _self] {
    if (!*self) return;
    (*self)->_keptOfferOpen = false;
    (*self)->_resumeKeptRequested = true;
  });
  // Serves both the Cancel button and a dismissal. It only sets flags to fixed values, so running
  // it twice does no harm.
  auto later = [self = _self] {
    if (!*self) return;
    (*self)->_keptOfferOpen = false;
    (*self)->_keptOfferDeclined = true;
  };
  popup.AddAction(Tamsel::ActionType::Cancel, loc.Cancel, later);
  popup.DismissCallback = later;
  try {
    popup.Show();
  } catch (const std::exception& e) {
    // A popup that cannot be shown counts as declined; otherwise each later resize would try and
    // fail again.
    _keptOfferOpen = false;
    _keptOfferDeclined = true;
    Tamsel::CrashReporter::ReportAsNonFatal(e);
  }
}

void GameStart::ResumeKeptGame() {
  DataManager* data = GameData();
  // A build started since the question was asked: it is asked again after it.
  if (!data || !_settings.wordGrid || _build.isGenerating()) return;
  std::optional<RestoredGame> kept = data->LoadKeptGame();
  // The store may change below, so the remembered size is dropped and the next offer reads it
  // anew. This also holds for the early returns that follow.
  _keptSizeRead = false;
  if (!kept || !kept->puzzle) return;
  // Tested again because the window may have shrunk between the question and the answer.
  if (!_settings.wordGrid->FitsLegibly({kept->puzzle->Width(), kept->puzzle->Height()})) return;
  const float time = kept->TimeElapsed;
  std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle(std::move(kept->puzzle));
  // A game in progress on screen is not lost for it: it takes the kept place, offered at the next
  // launch.
  const std::shared_ptr<Tamsel::WordSearch::WSPuzzle> current = _settings.wordGrid->puzzle();
  // The game on screen is worth keeping only if it is visible, unsolved and has at least one word
  // found. With 0 of 12 words found it is simply replaced; with 1 of 12 it takes the kept place.
  bool leaving = false;
  if (current && _settings.wordGrid->gameObject().activeSelf() && !current->IsCompleted()) {
    for (const auto& word : current->Words())
      if (word && word->Found()) leaving = true;
  }
  const float currentTime =
      _settings.wordGrid->timer() ? _settings.wordGrid->timer()->elapsedTime : 0;
  // Must come before LoadGame, which takes the puzzle over. The local shared pointer keeps the
  // replaced puzzle alive while it is passed here as a raw pointer.
  data->ResumeKeptGame(*puzzle, time, leaving ? current.get() : nullptr, currentTime);
  // Without this, the game just put aside would be offered at the next resize.
  if (leaving) _keptOfferDeclined = true;
  if (_settings.keptGameNotice) _settings.keptGameNotice->Hide();
  try {
    LoadGame(time, std::move(puzzle));
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Cannot restore the kept game: ") + e.what());
  }
}
