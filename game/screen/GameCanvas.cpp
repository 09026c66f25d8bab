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
#include "game/data/GameData.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/screen/CodeEntryDialog.h"
#include "game/screen/EndSequence.h"
#include "game/screen/GameLayout.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/GameStart.h"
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

// Runs the game screen: it wires the helper objects together, starts new, coded and daily puzzles,
// shows the finished build and handles the back key, the clock and the end of a puzzle. Requests
// for a puzzle end in GenerateNewGame, which hands over to the build; the build's result arrives
// in DisplayGame. If found words would be lost, a popup asks first, and its answers only set
// fields that Update acts on in a later step. Popup and dialog callbacks hold a copy of _self and
// do nothing once the screen is gone.
GameCanvas::GameCanvas(const GameCanvas& other)
    : Engine::Component(other), GameCanvasSettings(other) {}

// Clears the pointer that callbacks share, so a popup answered after this point finds null instead
// of a dead screen.
GameCanvas::~GameCanvas() {
  *_self = nullptr;
}

// ---- creation -------------------------------------------------------------------------------

void GameCanvas::Awake() {
  // The canvas may sit on this object or on one above it; CanvasScale falls back to 1 when there
  // is neither.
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
    // Subscribed before _build exists, hence the check inside the callback.
    _generationSubscription = _puzzleGenerator->OnGenerationFinished.Subscribe([this] {
      if (_build) _build->OnGenerationFinished();
    });
    _puzzleGenerator->SetEnabled(false);
  }

  if (wordGrid) {
    const float widthDip = Tamsel::Utils::ScreenUtils::ScreenSizeDip().x;
    // Adds to the configured size, so it must run once per grid. With a threshold of 400 and a
    // step of 100, a screen 600 dip wide adds 2; one 350 wide adds nothing.
    wordGrid->letterDipSize +=
        std::max(0.0f, (widthDip - increaseLetterSizeAboveDip) / letterIncrementEveryDips);
  }

  // The order matters: the build takes a pointer to _end, and _start takes references to both, so
  // these must exist first and must not be replaced later.
  _end = std::make_unique<EndSequence>(
      scene().tweens(), EndSequence::Views{wordGrid, gameOverCanvas},
      EndSequence::Timing{animSlideDuration, animSlideInDelay}, services);
  _build = std::make_unique<PuzzleBuild>(static_cast<PuzzleBuild::Screen&>(*this), *this,
                                         _puzzleGenerator, _end.get());
  _start = std::make_unique<GameStart>(GameStart::Parts{
      *this, static_cast<GameStart::Screen&>(*this), *this, *_build, *_end, *this});
  _codes = std::make_unique<PuzzleCodes>(codes);
  if (codes.dialog)
    codes.dialog->onSubmit = [self = _self](const std::string& text) {
      // An empty answer tells the dialog that the code was accepted and lets it close; that is
      // also the answer when the screen is gone.
      return *self ? (*self)->PlayCode(text) : std::string();
    };
  _settingsPanel = std::make_unique<SettingsPanel>(
      scene().tweens(), SettingsPanel::Views{panelSettings, buttonSettingsImage, settingsDismiss},
      animSettingsDuration);
}

void GameCanvas::OnEnable() {
  // _start is made in Awake, which therefore has to run before the waiting routine can begin.
  if (_start) StartRoutine(_start->WaitForSplash());
}

// The subscriptions capture `this` directly, unlike the popup callbacks, so they are dropped here.
// The slides are stopped as well, because their tweens write to views that are going away.
void GameCanvas::OnDestroy() {
  _generationSubscription.Reset();
  _languageSubscription.Reset();
  if (_start) _start->Detach();
  if (_settingsPanel) _settingsPanel->Kill();
  if (_end) _end->Kill();
}

// ---- first load -----------------------------------------------------------------------------

void GameCanvas::ListenForLanguageChanges() {
  if (DataManager* data = GameData()) {
    _languageSubscription = data->LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    // Remembered because a language change is reported after the fact; this is the language to
    // return to if the player cancels.
    _gameLanguage = data->language();
  }
}

float GameCanvas::CanvasScale() const {
  return _canvas ? _canvas->effectiveScaleFactor() : 1;
}

void GameCanvas::ShowGeneratingMessage(const std::string& text, bool spinner) {
  // The canvas goes active before its panel is told about the spinner.
  if (generatingCanvas) generatingCanvas->SetActive(true);
  if (textGenerating) textGenerating->text = text;
  if (auto* panel = generatingCanvas ? generatingCanvas->GetComponent<GeneratingPanel>() : nullptr)
    panel->SetSpinnerShown(spinner);
}

// ---- new games ------------------------------------------------------------------------------

void GameCanvas::RequestNewGame(bool isUserRequest) {
  RequestNewGame(isUserRequest, -1);
}

// Called after the setting has changed. A change made by Update to undo a cancelled switch is only
// recorded; any other asks for a new game and passes on the previous language, so that cancelling
// can restore it.
void GameCanvas::OnLanguageChanged() {
  DataManager* data = GameData();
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

bool GameCanvas::AnyWordFound() const {
  // A hidden grid counts as no game in progress: a new build hides it through EndSequence::Reset,
  // so nothing is asked while that build is running.
  if (!wordGrid || !wordGrid->puzzle() || !wordGrid->gameObject().activeSelf()) return false;
  for (const auto& word : wordGrid->puzzle()->Words())
    if (word && word->Found()) return true;
  return false;
}

// `languageToRestoreOnCancel` is -1 when the request did not come from a language change. Without
// found words there is nothing to lose, and the new game starts at once.
void GameCanvas::RequestNewGame(bool isUserRequest, int languageToRestoreOnCancel) {
  // The string tables are built in; Loc::current() always has one.
  const Loc& loc = Loc::current();
  if (AnyWordFound()) {
    Tamsel::NativePopup popup("", loc.NewGameConfirm);
    popup.AddAction(Tamsel::ActionType::OK, loc.Yes, [self = _self] {
      // Only a flag is set: the game is built from Update, not from inside the popup's callback.
      if (*self) (*self)->_dialogNewGameRequested = true;
    });
    // Cancelling a language change keeps the game in progress in its own language.
    auto keep = [self = _self, languageToRestoreOnCancel] {
      if (!*self || languageToRestoreOnCancel < 0) return;
      (*self)->_languageToRestore = languageToRestoreOnCancel;
    };
    popup.AddAction(Tamsel::ActionType::Cancel, loc.Cancel, keep);
    // Dismissing counts as cancelling. If both callbacks run, they store the same language, so the
    // second changes nothing.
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
  // Counts the request itself, even if the player then cancels.
  if (isUserRequest) services.analytics->LogEvent("request_new_game");
}

// A cancelled language change is undone before any new game starts, so a build begun in the same
// frame sees the restored language. Each request is cleared before it is carried out, so it runs
// once.
void GameCanvas::Update() {
  HoldClockWhileCovered();
  if (_languageToRestore >= 0) {
    const int language = _languageToRestore;
    _languageToRestore = -1;
    if (DataManager* data = GameData(); data && data->language() != language) {
      // Makes OnLanguageChanged treat the coming notification as a restore; otherwise it would ask
      // for a new game again. The flag is cleared after the call too, so that it cannot swallow a
      // later, real change if no notification came.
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
  if (_confirmedPlay) {
    // Moved out and reset first, because StartPlaying consumes the entry.
    PuzzleCodeEntry entry = std::move(*_confirmedPlay);
    _confirmedPlay.reset();
    StartPlaying(std::move(entry));
  }
  if (_start) _start->ResumeKeptGameIfRequested();
}

// The views over the game (dialogs, test ads) took the back key in Update if it was theirs.
void GameCanvas::LateUpdate() {
  // Runs after the Update calls, so a view that used the key there has already taken it. What
  // remains closes one panel, or sends the game to the background if none is open.
  if (!Engine::BackKey::Pending()) return;
  if (CloseTopPanel()) {
    Engine::BackKey::Take();
    return;
  }
  if (!Engine::BackKey::TakeForBackground()) {
    Engine::Log::Info("Back key right after a close: the game stays");
    return;
  }
  // Progress is saved before leaving, as the process may not come back from the background.
  if (wordGrid) wordGrid->SaveProgress();
  Engine::Log::Info("Back key: the game goes to the background");
  try {
    App::current().ExitApplication();
  } catch (const std::exception& e) {
    Tamsel::CrashReporter::ReportAsNonFatal(e);
  }
}

// _clockHeld records that this method stopped the clock. A clock that was already stopped when the
// cover appeared is therefore not started when it goes.
void GameCanvas::HoldClockWhileCovered() {
  Tamsel::FrameTimer* timer = wordGrid ? wordGrid->timer() : nullptr;
  const auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  const bool covered = (host && host->openCount() > 0) || (codes.dialog && codes.dialog->isOpen());
  if (covered) {
    // A puzzle shown behind the dialog starts its clock; it waits here until the dialog closes.
    if (timer && timer->isRunning) {
      timer->Stop();
      _clockHeld = true;
    }
    return;
  }
  if (!_clockHeld) return;
  // Cleared even if the clock is not resumed: after the end screen or without a visible puzzle,
  // the hold is simply forgotten.
  _clockHeld = false;
  if (timer && !gameOverShown() && wordGrid->puzzle() && wordGrid->gameObject().activeSelf())
    timer->Resume();
}

// Closes at most one thing per key press, from the top down: popup, code dialog, language panel,
// settings. True means the key is used up, even where a popup's host deals with the closing
// itself.
bool GameCanvas::CloseTopPanel() {
  // An open dialog takes the back key for itself (its host may have closed it this frame).
  if (auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
      host && (host->openCount() > 0 || host->tookBackKeyThisFrame()))
    return true;
  if (codes.dialog && codes.dialog->isOpen()) {
    codes.dialog->Close();
    return true;
  }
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
  // The function returns a reference, so the empty answer needs an object that outlives the call.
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
  // Stops a running end slide and hides the old grid before the generating panel covers the
  // screen.
  if (_end) _end->Reset();
  if (generatingCanvas) generatingCanvas->SetActive(true);
}

// Takes over the puzzle. Everything that reads it here, the log text and the code bookkeeping,
// comes before DisplayPuzzle, which receives it by move and leaves the pointer empty.
void GameCanvas::DisplayGame(std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle) {
  if (!wordGrid) return;
  const Engine::Vector2Int offered = wordGrid->preferredPuzzleSize();
  char message[256];
  // snprintf returns the length the full text would have, which may exceed the buffer; the check
  // before the second part relies on that.
  const int written = std::snprintf(
      message, sizeof message, "Puzzle shown: %dx%d in \"%s\", %zu words; the screen offers %dx%d",
      puzzle->Width(), puzzle->Height(), puzzle->Language().c_str(), puzzle->Words().size(),
      offered.x, offered.y);
  // TakeShownEntry supplies the code entry this puzzle was built from, or nothing for an ordinary
  // game.
  if (_codes) _codes->Shown(*puzzle, _build ? _build->TakeShownEntry() : std::nullopt);
  wordGrid->gameObject().SetActive(true);
  wordGrid->DisplayPuzzle(std::move(puzzle));
  // Where the grid is, so an input script or a bug report can aim at a cell.
  const Engine::Rect rect = wordGrid->WindowRect();
  if (written > 0 && static_cast<std::size_t>(written) < sizeof message)
    std::snprintf(message + written, sizeof message - static_cast<std::size_t>(written),
                  "; grid at %.0f,%.0f size %.0fx%.0f px, cells of %.1f px", rect.x, rect.y,
                  rect.width, rect.height, wordGrid->CellWindowPixels());
  Engine::Log::Info(message);
  if (generatingCanvas) generatingCanvas->SetActive(false);
  Engine::Application::SetKeepScreenAwake(true);
  if (_start) _start->OfferKeptGame();
}

// ---- layout changes -------------------------------------------------------------------------

// ---- the kept game ---------------------------------------------------------------------------

// ---- end of the puzzle ----------------------------------------------------------------------

bool GameCanvas::KeyboardTakenFromGrid() const {
  return codes.dialog && codes.dialog->isOpen();
}

void GameCanvas::PuzzleSolving(float seconds) {
  if (_codes) _codes->Solving(seconds);
}

void GameCanvas::ShowGameOver(float newTime) {
  // The codes fill in their part before the sequence starts bringing the end screen up.
  if (_codes) _codes->FillEndScreen();
  if (_end) StartRoutine(_end->Run(newTime));
}

// ---- puzzle codes ---------------------------------------------------------------------------

float GameCanvas::BottomFraction() const {
  // The panel's share of its parent's height: anchors from 0 to 0.12 give 0.12. Without a panel
  // nothing is reserved.
  return bottomPanel ? bottomPanel->anchorMax->y - bottomPanel->anchorMin->y : 0;
}

void GameCanvas::OpenCodeEntry() {
  if (settingsOpen()) ToggleSettings();
  if (codes.dialog) codes.dialog->Open();
}

// A game with found words is left only when the player says so, as for a new game.
void GameCanvas::Play(PuzzleCodeEntry entry) {
  // A solved puzzle has found words as well, but with the end screen up there is no progress left
  // to protect.
  if (!AnyWordFound() || gameOverShown()) {
    StartPlaying(std::move(entry));
    return;
  }
  const Loc& loc = Loc::current();
  Tamsel::NativePopup popup("", loc.NewGameConfirm);
  // The entry is captured by copy, since the popup can be answered long after this call has
  // returned.
  popup.AddAction(Tamsel::ActionType::OK, loc.Yes, [self = _self, entry] {
    if (*self) (*self)->_confirmedPlay = entry;
  });
  popup.AddAction(Tamsel::ActionType::Cancel, loc.Cancel, [] {});
  try {
    popup.Show();
  } catch (const std::exception& e) {
    Tamsel::CrashReporter::ReportAsNonFatal(e);
  }
}

void GameCanvas::StartPlaying(PuzzleCodeEntry entry) {
  Engine::Log::Info("Playing the puzzle of code " +
                    Tamsel::WordSearch::EncodePuzzleCode(entry.key) +
                    (entry.daily ? " (daily puzzle " + entry.daily->ToString() + ")" : ""));
  // Must come before GenerateNewGame, which carries no entry itself. The log line above reads the
  // entry before it is moved away.
  if (_build) _build->SetNextRequest(std::move(entry));
  GenerateNewGame(false, false);
}

// Returns the message to show, or an empty string once the code is accepted. Accepted does not
// mean started: with found words on the grid, Play has only asked for confirmation by then.
std::string GameCanvas::PlayCode(const std::string& text) {
  auto checked = PuzzleCodes::Check(Loc::current(), text, wordGrid, BottomFraction());
  if (auto* message = std::get_if<std::string>(&checked)) {
    Engine::Log::Info("Puzzle code \"" + text + "\" refused: " + *message);
    return *message;
  }
  Play(std::get<PuzzleCodeEntry>(std::move(checked)));
  return {};
}

std::string GameCanvas::PlayDailyPuzzle() {
  // Settings close first, so neither the notice nor the confirmation appears with the panel still
  // open.
  if (settingsOpen()) ToggleSettings();
  auto checked = PuzzleCodes::Daily(Loc::current(), _codes->Today(), currentLanguage(), wordGrid,
                                    BottomFraction());
  if (auto* message = std::get_if<std::string>(&checked)) {
    Engine::Log::Info("The daily puzzle does not fit: " + *message);
    // The reason goes to the player through the notice and to the caller as the result.
    if (keptGameNotice) keptGameNotice->Show(*message);
    return *message;
  }
  Play(std::get<PuzzleCodeEntry>(std::move(checked)));
  return {};
}

// True means the requested puzzle was accepted. Without a code, or with one that was refused, the
// answer is false.
bool GameCanvas::StartWithRequestedPuzzle() {
  if (startPuzzleCode.empty()) return false;
  // Emptied as it is read, so a second call does not try the same code again.
  const std::string code = std::exchange(startPuzzleCode, std::string());
  const std::string message = PlayCode(code);
  if (message.empty()) return true;
  Engine::Log::Error("--puzzle " + code + ": " + message);
  // The player sees why, with the code to correct.
  if (codes.dialog) codes.dialog->Open(code, message);
  return false;
}

// ---- settings -------------------------------------------------------------------------------

bool GameCanvas::settingsOpen() const {
  return _settingsPanel && _settingsPanel->isOpen();
}

void GameCanvas::ToggleSettings() {
  if (_settingsPanel) _settingsPanel->Toggle();
}

void GameCanvas::UseNextFont() {
  if (DataManager* data = GameData()) data->fontIndex().SetValue(data->fontIndex().Value() + 1);
  // Logged for each press, also when there is no data holder to keep the new index.
  services.analytics->LogEvent("font_changed");
}

// ---- layout for the grid --------------------------------------------------------------------

Engine::Rect GameCanvas::contentMarginsRatio() const {
  // The result holds edges as fractions of the camera's view, not a size: left, top, right,
  // bottom. The grid's height share is therefore the fourth value less the second.
  const Engine::Camera* camera = nullptr;
  if (wordGrid) camera = wordGrid->gameCamera ? wordGrid->gameCamera : Engine::Camera::main();
  const float viewportHeight = camera ? camera->rect->height : 1;
  const float denominator = viewportHeight * static_cast<float>(Engine::Screen::height());
  // Without a usable height or either panel, the whole view is offered and a division by zero is
  // avoided.
  if (denominator <= 0 || !topPanel || !bottomPanel) return {0, 0, 1, 1};
  // The part of the largest banner placeholder not yet taken is kept free, half above and half
  // below the grid; more room reported taken than the largest banner needs keeps none free.
  const float placeholder = std::max(0.0f, services.ads->MaxPlaceholderHeight() -
                                               services.ads->CurrentPlaceholderHeight()) *
                            0.5f;
  // Panel heights are in canvas units; the scale turns them into pixels, the unit of the
  // placeholder and the denominator.
  const float s = CanvasScale();
  // For a view 1000 px high, banners of at most 100 with 40 taken leave 30 per side. At scale 2, a
  // top panel of 60 gives (30 + 120) / 1000 = 0.15, and a bottom panel of 45 gives 1 - (30 + 90) /
  // 1000 = 0.88.
  const float top = (placeholder + s * topPanel->rect().height) / denominator;
  const float bottom = 1 - (placeholder + s * bottomPanel->rect().height) / denominator;
  // In a wide window the word list stands at the right, over the camera's right edge.
  const float viewportWidth = camera ? camera->pixelWidth() : 0;
  // A side list of 150 units at scale 2 in a view 1200 px wide takes 0.25, which puts the right
  // edge at 0.75. Without a layout or a camera width, the grid may use the full width.
  const float side = layout && viewportWidth > 0 ? s * layout->sideWidth() / viewportWidth : 0;
  return {0, top, 1 - side, bottom};
}
