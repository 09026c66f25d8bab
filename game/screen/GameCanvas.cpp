// GameCanvas: start-up waits, restore or build, the generating panel, the end slide and settings.
#include "game/screen/GameCanvas.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/generation/LexiconLoader.h"
#include "app/generation/PuzzleGenerator.h"
#include "app/layout/ScreenSizeObserver.h"
#include "app/layout/ScreenUtils.h"
#include "app/localization/Loc.h"
#include "app/localization/PuzzleLanguages.h"
#include "app/native/PluginPopupHost.h"
#include "app/startup/App.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/screen/EndSequence.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/GeneratingPanel.h"
#include "game/screen/KeptGame.h"
#include "game/screen/PanelLanguages.h"
#include "game/screen/PuzzleBuild.h"
#include "game/screen/SettingsPanel.h"
#include "persistence/game_data/DataManager.h"
#include "platform/Log.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/system/Application.h"
#include "platform/system/Resources.h"
#include "puzzle/ByteReader.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSPuzzle.h"
#include "services/dialogs/NativePopup.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

// How long the first game waits for the ads manager to report its banner room.
constexpr float PlaceholderWaitSeconds = 2;

}  // namespace

GameCanvas::GameCanvas(const GameCanvas& other)
    : Engine::Component(other), GameCanvasSettings(other) {}

GameCanvas::~GameCanvas() {
  *_self = nullptr;
}

// ---- creation -------------------------------------------------------------------------------

void GameCanvas::Awake() {
  _canvas = gameObject().GetComponent<Engine::Canvas>();
  if (!_canvas) _canvas = gameObject().GetComponentInParent<Engine::Canvas>();
  _puzzleGenerator = gameObject().GetComponent<PuzzleGenerator>();

  // Their creation steps run now, while they are hidden.
  if (gameOverCanvas) {
    gameOverCanvas->gameObject().SetActive(true);
    gameOverCanvas->gameObject().SetActive(false);
  }
  if (panelLanguages) {
    panelLanguages->gameObject().SetActive(true);
    panelLanguages->gameObject().SetActive(false);
  }

  if (textGenerating) textGenerating->text = Loc::current().GeneratingPuzzle;

  if (_puzzleGenerator) {
    _generationSubscription = _puzzleGenerator->OnGenerationFinished.AddListener([this] {
      if (_build) _build->OnGenerationFinished();
    });
    _puzzleGenerator->SetEnabled(false);
  }

  if (wordGrid) {
    const float widthDip = Tamsel::Utils::ScreenUtils::ScreenSizeDip().x;
    wordGrid->letterDipSize +=
        std::max(0.0f, (widthDip - increaseLetterSizeAboveDip) / letterIncrementEveryDips);
  }

  _end = std::make_unique<EndSequence>(
      scene().tweens(), EndSequence::Views{wordGrid, gameOverCanvas},
      EndSequence::Timing{animSlideDuration, animSlideInDelay}, services);
  _build = std::make_unique<PuzzleBuild>(static_cast<PuzzleBuild::Screen&>(*this), *this,
                                         _puzzleGenerator, _end.get());
  _settingsPanel = std::make_unique<SettingsPanel>(
      scene().tweens(), SettingsPanel::Views{panelSettings, buttonSettingsImage, settingsDismiss},
      animSettingsDuration);
}

void GameCanvas::OnEnable() {
  StartRoutine(WaitForSplash());
}

void GameCanvas::OnDestroy() {
  if (_puzzleGenerator && gameObject().GetComponent<PuzzleGenerator>() == _puzzleGenerator)
    _puzzleGenerator->OnGenerationFinished.RemoveListener(_generationSubscription);
  if (_languageSubscribed) {
    if (DataManager* data = DataManager::Instance())
      data->LanguageChanged().Remove(_languageSubscription);
  }
  if (_sizeSubscribed) {
    if (auto* observer = Tamsel::Utils::ScreenSizeObserver::Instance())
      observer->SizeChanged.RemoveListener(_sizeSubscription);
  }
  _placeholderRedisplay.Reset();
  _placeholderFirstStart.Reset();
  if (_settingsPanel) _settingsPanel->Kill();
  if (_end) _end->Kill();
}

// ---- first load -----------------------------------------------------------------------------

Engine::Routine GameCanvas::WaitForSplash() {
  if (generatingCanvas) generatingCanvas->SetActive(true);
  if (!_firstLoadCompleted) _forcedFirstLoad = Invoke(5, [this] { ForcedOnFirstLoad(); });
  while (Engine::Application::IsSplashShowing()) co_await Engine::WaitFrame{};
  OnFirstLoad();
  _placeholderRedisplay =
      services.ads->PlaceholderHeightChanged().Subscribe([this] { OnBannerRoomChanged(); });
}

void GameCanvas::ForcedOnFirstLoad() {
  OnFirstLoad();
  Engine::Log::Error("Had to force first load (splash screen did not complete fast enough)");
}

float GameCanvas::CanvasScale() const {
  return _canvas ? _canvas->effectiveScaleFactor() : 1;
}

void GameCanvas::PlaceGrid() {
  if (!wordGrid || !topPanel || !bottomPanel || !_canvas) return;
  const Engine::Camera* camera =
      wordGrid->gameCamera ? wordGrid->gameCamera : Engine::Camera::main();
  if (!camera) return;
  const float worldHeight = Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*camera).y;
  // Panel heights in pixels over the camera's own height (the banner room may shrink it).
  const float cameraPixels = camera->pixelHeight();
  if (cameraPixels <= 0) return;
  Engine::Transform& grid = wordGrid->transform();
  grid.localPosition.edit()->y = worldHeight *
                                 (bottomPanel->rect().height - topPanel->rect().height) * 0.5f *
                                 CanvasScale() / cameraPixels;
}

void GameCanvas::OnFirstLoad() {
  if (_firstLoadCompleted) return;
  _firstLoadCompleted = true;
  if (bottomPanel) {
    const float inset = Engine::Screen::safeArea().y / CanvasScale();
    bottomPanel->sizeDelta.edit()->y += inset;
  }
  PlaceGrid();
  if (_build) _build->UseFirstGenerationMinTime();
  if (_forcedFirstLoad) {
    scene().delayedCalls().Cancel(_forcedFirstLoad);
    _forcedFirstLoad = {};
  }
  if (DataManager* data = DataManager::Instance()) {
    _languageSubscription = data->LanguageChanged().Add([this] { OnLanguageChanged(); });
    _languageSubscribed = true;
    _gameLanguage = data->language();
  }
  if (auto* observer = Tamsel::Utils::ScreenSizeObserver::Instance()) {
    _sizeSubscription = observer->SizeChanged.AddListener([this] { OnScreenSizeChanged(); });
    _sizeSubscribed = true;
  }
  // The first game waits for the ads manager's banner room, at most PlaceholderWaitSeconds;
  // without an ads manager there is none to wait for.
  const Tamsel::IAdsService& ads = *services.ads;
  if (!ads.IsAvailable() || ads.CurrentPlaceholderHeight() > 0) {
    FirstStartOrRestoreGame();
    return;
  }
  _placeholderFirstStart =
      services.ads->PlaceholderHeightChanged().Subscribe([this] { FirstStartOrRestoreGame(); });
  Invoke(PlaceholderWaitSeconds, [this] { FirstStartOrRestoreGame(); });
}

void GameCanvas::FirstStartOrRestoreGame() {
  if (_firstGameStarted) return;
  StartRoutine(WaitThreeFramesThenStart());
}

Engine::Routine GameCanvas::WaitThreeFramesThenStart() {
  for (int i = 0; i < 3; ++i) co_await Engine::WaitFrame{};
  StartOrRestoreGame();
}

void GameCanvas::StartOrRestoreGame() {
  _firstGameStarted = true;
  // Nothing is read, built or deleted before the window offers room for a puzzle.
  if (wordGrid && !wordGrid->HasRoomForNewPuzzle()) {
    WaitForRoom(PendingStart::StartOrRestore);
    return;
  }
  DataManager* data = DataManager::Instance();
  try {
    std::optional<RestoredGame> game = data ? data->LoadSavedGame() : std::nullopt;
    if (game && game->puzzle && wordGrid) {
      const int savedWidth = game->puzzle->Width();
      const int savedHeight = game->puzzle->Height();
      // The saved puzzle's cells shrink to the free room; only letters too small to read refuse it.
      if (!wordGrid->FitsLegibly({savedWidth, savedHeight})) {
        const Engine::Vector2Int size = wordGrid->preferredPuzzleSize();
        const Engine::Rect bounds = wordGrid->GetPuzzleBounds();
        const bool widthLimits = bounds.width / static_cast<float>(std::max(1, savedWidth)) <=
                                 bounds.height / static_cast<float>(std::max(1, savedHeight));
        char message[200];
        std::snprintf(message, sizeof message,
                      "[NonFatal] Do not restore saved game as %s is too large for the screen "
                      "(%dx%d -> %dx%d)",
                      widthLimits ? "Width" : "Height", savedWidth, savedHeight, size.x, size.y);
        Engine::Log::Error(message);
        KeepGameAside(*game->puzzle, game->TimeElapsed);
      } else {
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
  GenerateNewGame(true, true);
}

void GameCanvas::WaitForRoom(PendingStart pending) {
  if (_waitingForRoom == PendingStart::None) {
    const Engine::Vector2Int offered =
        wordGrid ? wordGrid->preferredPuzzleSize() : Engine::Vector2Int{};
    Engine::Log::Info("The window has no room for a puzzle (" + std::to_string(offered.x) + "x" +
                      std::to_string(offered.y) + " offered); waiting for a larger one");
  }
  // A pending start stays a start: it still has the saved game to look at.
  if (_waitingForRoom != PendingStart::StartOrRestore) _waitingForRoom = pending;
  if (wordGrid) wordGrid->gameObject().SetActive(false);
  ShowGeneratingMessage(windowTooSmallMessage, false);
}

void GameCanvas::ShowGeneratingMessage(const std::string& text, bool spinner) {
  if (generatingCanvas) generatingCanvas->SetActive(true);
  if (textGenerating) textGenerating->text = text;
  if (auto* panel = generatingCanvas ? generatingCanvas->GetComponent<GeneratingPanel>() : nullptr)
    panel->SetSpinnerShown(spinner);
}

void GameCanvas::LoadGame(float timeElapsed, std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle) {
  int found = 0;
  for (const auto& word : puzzle->Words())
    if (word && word->Found()) ++found;
  char message[160];
  std::snprintf(message, sizeof message,
                "Restoring the saved game: %dx%d, %d of %zu words found, %.2f s", puzzle->Width(),
                puzzle->Height(), found, puzzle->Words().size(), static_cast<double>(timeElapsed));
  Engine::Log::Info(message);
  OnCreatingNewGame();
  DisplayGame(std::move(puzzle));
  wordGrid->SetTimeElapsed(timeElapsed);
}

// ---- new games ------------------------------------------------------------------------------

void GameCanvas::RequestNewGame(bool isUserRequest) {
  RequestNewGame(isUserRequest, -1);
}

void GameCanvas::OnLanguageChanged() {
  DataManager* data = DataManager::Instance();
  const int now = data ? data->language() : -1;
  if (_restoringLanguage) {
    _restoringLanguage = false;
    _gameLanguage = now;
    return;
  }
  const int previous = _gameLanguage;
  _gameLanguage = now;
  RequestNewGame(false, previous);
}

void GameCanvas::RequestNewGame(bool isUserRequest, int languageToRestoreOnCancel) {
  // The string tables are built in; Loc::current() always has one.
  const Loc& loc = Loc::current();
  bool anyFound = false;
  if (wordGrid && wordGrid->puzzle() && wordGrid->gameObject().activeSelf()) {
    for (const auto& word : wordGrid->puzzle()->Words())
      if (word && word->Found()) anyFound = true;
  }
  if (anyFound) {
    Tamsel::NativePopup popup("", loc.NewGameConfirm);
    popup.AddAction(Tamsel::ActionType::OK, loc.Yes, [self = _self] {
      if (*self) (*self)->_dialogNewGameRequested = true;
    });
    // Cancelling a language change keeps the game in progress in its own language.
    auto keep = [self = _self, languageToRestoreOnCancel] {
      if (!*self || languageToRestoreOnCancel < 0) return;
      (*self)->_languageToRestore = languageToRestoreOnCancel;
    };
    popup.AddAction(Tamsel::ActionType::Cancel, loc.Cancel, keep);
    popup.DismissCallback = keep;
    try {
      popup.Show();
    } catch (const std::exception& e) {
      // No dialog can be shown here: the game in progress is kept.
      Tamsel::CrashReporter::ReportAsNonFatal(e);
    }
  } else {
    GenerateNewGame(false, false);
  }
  if (isUserRequest) services.analytics->LogEvent("request_new_game");
}

void GameCanvas::Update() {
  HoldClockWhileCovered();
  if (_languageToRestore >= 0) {
    const int language = _languageToRestore;
    _languageToRestore = -1;
    if (DataManager* data = DataManager::Instance(); data && data->language() != language) {
      _restoringLanguage = true;
      data->SetLanguage(language);
      _restoringLanguage = false;
      _gameLanguage = language;
    }
  }
  if (_dialogNewGameRequested) {
    _dialogNewGameRequested = false;
    GenerateNewGame(false, false);
  }
  if (_resumeKeptRequested) {
    _resumeKeptRequested = false;
    ResumeKeptGame();
  }
}

// The views over the game (dialogs, test ads) took the back key in Update if it was theirs.
void GameCanvas::LateUpdate() {
  if (!Engine::BackKey::Pending()) return;
  if (CloseTopPanel()) {
    Engine::BackKey::Take();
    return;
  }
  if (!Engine::BackKey::TakeForBackground()) {
    Engine::Log::Info("Back key right after a close: the game stays");
    return;
  }
  if (wordGrid) wordGrid->SaveProgress();
  Engine::Log::Info("Back key: the game goes to the background");
  try {
    App::current().ExitApplication();
  } catch (const std::exception& e) {
    Tamsel::CrashReporter::ReportAsNonFatal(e);
  }
}

void GameCanvas::HoldClockWhileCovered() {
  Tamsel::FrameTimer* timer = wordGrid ? wordGrid->timer() : nullptr;
  const auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  const bool covered = host && host->openCount() > 0;
  if (covered) {
    // A puzzle shown behind the dialog starts its clock; it waits here until the dialog closes.
    if (timer && timer->isRunning) {
      timer->Stop();
      _clockHeld = true;
    }
    return;
  }
  if (!_clockHeld) return;
  _clockHeld = false;
  if (timer && !gameOverShown() && wordGrid->puzzle() && wordGrid->gameObject().activeSelf())
    timer->Resume();
}

bool GameCanvas::CloseTopPanel() {
  // An open dialog takes the back key for itself (its host may have closed it this frame).
  if (auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
      host && (host->openCount() > 0 || host->tookBackKeyThisFrame()))
    return true;
  if (panelLanguages && panelLanguages->IsOpen()) {
    panelLanguages->Hide();
    return true;
  }
  if (settingsOpen()) {
    ToggleSettings();
    return true;
  }
  return false;
}

void GameCanvas::GenerateNewGame(bool canShowInterstitial, bool canShowInAppReview) {
  if (_build) _build->Generate(canShowInterstitial, canShowInAppReview);
}

const std::string& GameCanvas::lastBuildLanguage() const {
  static const std::string none;
  return _build ? _build->lastLanguage() : none;
}

std::string GameCanvas::currentLanguage() const {
  return PuzzleBuild::CurrentLanguage(forceLanguage);
}

void GameCanvas::InvokeLater(float seconds, std::function<void()> call) {
  Invoke(seconds, std::move(call));
}

void GameCanvas::OnCreatingNewGame() {
  if (_end) _end->Reset();
  if (generatingCanvas) generatingCanvas->SetActive(true);
}

void GameCanvas::DisplayGame(std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle) {
  if (!wordGrid) return;
  const Engine::Vector2Int offered = wordGrid->preferredPuzzleSize();
  char message[160];
  std::snprintf(message, sizeof message,
                "Puzzle shown: %dx%d in \"%s\", %zu words; the screen offers %dx%d",
                puzzle->Width(), puzzle->Height(), puzzle->Language().c_str(),
                puzzle->Words().size(), offered.x, offered.y);
  Engine::Log::Info(message);
  wordGrid->gameObject().SetActive(true);
  wordGrid->DisplayPuzzle(std::move(puzzle));
  if (generatingCanvas) generatingCanvas->SetActive(false);
  Engine::Application::SetKeepScreenAwake(true);
  OfferKeptGame();
}

// ---- layout changes -------------------------------------------------------------------------

void GameCanvas::OnBannerRoomChanged() {
  // The banner room changes the free space as a resize does.
  PlaceGrid();
  FitToFreeRoom();
}

void GameCanvas::OnScreenSizeChanged() {
  PlaceGrid();
  FitToFreeRoom();
}

void GameCanvas::FitToFreeRoom() {
  if (_waitingForRoom != PendingStart::None) {
    if (!wordGrid || !wordGrid->HasRoomForNewPuzzle()) return;
    const PendingStart pending = _waitingForRoom;
    _waitingForRoom = PendingStart::None;
    ShowGeneratingMessage(Loc::current().GeneratingPuzzle, true);
    if (pending == PendingStart::StartOrRestore)
      StartOrRestoreGame();
    else
      _build->Run();
    return;
  }
  if (!wordGrid || !wordGrid->puzzle() || !wordGrid->gameObject().activeSelf()) return;
  OfferKeptGame();
  // The solved grid stays off screen, without input, for the new camera width.
  if (gameOverShown()) {
    _end->PlaceSolvedGrid();
    return;
  }
  // No room at all: the grid keeps its last layout until the window grows again.
  if (!(wordGrid->FittedCellSize({wordGrid->puzzle()->Width(), wordGrid->puzzle()->Height()}) > 0))
    return;
  // The grid view fits the shown puzzle into the new free space; the clock keeps running.
  wordGrid->RecreateGrid();
}

// ---- the kept game ---------------------------------------------------------------------------

void GameCanvas::KeepGameAside(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed) {
  DataManager* data = DataManager::Instance();
  if (!data || !wordGrid) return;
  const Engine::Vector2Int size{puzzle.Width(), puzzle.Height()};
  if (!data->KeepGameAside(puzzle, timeElapsed)) return;
  _keptSize = size;
  _keptSizeRead = true;
  const float bottomFraction =
      bottomPanel ? bottomPanel->anchorMax->y - bottomPanel->anchorMin->y : 0;
  const Engine::Vector2Int window = KeptGame::WindowNeeded(*wordGrid, bottomFraction, size);
  const std::string line = KeptGame::NoticeText(Loc::current(), size, window);
  Engine::Log::Info("The saved game is kept aside: " + line);
  if (keptGameNotice) keptGameNotice->Show(line);
}

void GameCanvas::OfferKeptGame() {
  if (_keptOfferOpen || _keptOfferDeclined || isGeneratingPuzzle() || !wordGrid) return;
  DataManager* data = DataManager::Instance();
  if (!data) return;
  if (!_keptSizeRead) {
    _keptSizeRead = true;
    _keptSize.reset();
    if (data->HasKeptGame()) {
      if (auto kept = data->LoadKeptGame(); kept && kept->puzzle)
        _keptSize = Engine::Vector2Int{kept->puzzle->Width(), kept->puzzle->Height()};
    }
  }
  if (!_keptSize || !wordGrid->FitsLegibly(*_keptSize)) return;
  _keptOfferOpen = true;
  const Loc& loc = Loc::current();
  Tamsel::NativePopup popup("", KeptGame::QuestionText(loc, *_keptSize));
  popup.AddAction(Tamsel::ActionType::OK, loc.Yes, [self = _self] {
    if (!*self) return;
    (*self)->_keptOfferOpen = false;
    (*self)->_resumeKeptRequested = true;
  });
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
    _keptOfferOpen = false;
    _keptOfferDeclined = true;
    Tamsel::CrashReporter::ReportAsNonFatal(e);
  }
}

void GameCanvas::ResumeKeptGame() {
  DataManager* data = DataManager::Instance();
  // A build started since the question was asked: it is asked again after it.
  if (!data || !wordGrid || isGeneratingPuzzle()) return;
  std::optional<RestoredGame> kept = data->LoadKeptGame();
  _keptSizeRead = false;
  if (!kept || !kept->puzzle) return;
  if (!wordGrid->FitsLegibly({kept->puzzle->Width(), kept->puzzle->Height()})) return;
  const float time = kept->TimeElapsed;
  std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle(std::move(kept->puzzle));
  // A game in progress on screen is not lost for it: it takes the kept place, offered at the next
  // launch.
  const std::shared_ptr<Tamsel::WordSearch::WSPuzzle> current = wordGrid->puzzle();
  bool leaving = false;
  if (current && wordGrid->gameObject().activeSelf() && !current->IsCompleted()) {
    for (const auto& word : current->Words())
      if (word && word->Found()) leaving = true;
  }
  const float currentTime = wordGrid->timer() ? wordGrid->timer()->elapsedTime : 0;
  data->ResumeKeptGame(*puzzle, time, leaving ? current.get() : nullptr, currentTime);
  if (leaving) _keptOfferDeclined = true;
  if (keptGameNotice) keptGameNotice->Hide();
  try {
    LoadGame(time, std::move(puzzle));
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Cannot restore the kept game: ") + e.what());
  }
}

// ---- end of the puzzle ----------------------------------------------------------------------

void GameCanvas::ShowGameOver(float newTime) {
  if (_end) StartRoutine(_end->Run(newTime));
}

// ---- settings -------------------------------------------------------------------------------

bool GameCanvas::settingsOpen() const {
  return _settingsPanel && _settingsPanel->isOpen();
}

void GameCanvas::ToggleSettings() {
  if (_settingsPanel) _settingsPanel->Toggle();
}

void GameCanvas::UseNextFont() {
  if (DataManager* data = DataManager::Instance())
    data->fontIndex().SetValue(data->fontIndex().Value() + 1);
  services.analytics->LogEvent("font_changed");
}

// ---- layout for the grid --------------------------------------------------------------------

Engine::Rect GameCanvas::contentMarginsRatio() const {
  const Engine::Camera* camera = nullptr;
  if (wordGrid) camera = wordGrid->gameCamera ? wordGrid->gameCamera : Engine::Camera::main();
  const float viewportHeight = camera ? camera->rect->height : 1;
  const float denominator = viewportHeight * static_cast<float>(Engine::Screen::height());
  if (denominator <= 0 || !topPanel || !bottomPanel) return {0, 0, 1, 1};
  // The part of the largest banner placeholder not yet taken is kept free, half above and half
  // below the grid; more room reported taken than the largest banner needs keeps none free.
  const float placeholder = std::max(0.0f, services.ads->MaxPlaceholderHeight() -
                                               services.ads->CurrentPlaceholderHeight()) *
                            0.5f;
  const float s = CanvasScale();
  const float top = (placeholder + s * topPanel->rect().height) / denominator;
  const float bottom = 1 - (placeholder + s * bottomPanel->rect().height) / denominator;
  return {0, top, 1, bottom};
}
