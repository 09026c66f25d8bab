// GameCanvas: the game screen's controller: restore or build, generating panel, end slide,
// settings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/grid/IWordGridHost.h"
#include "game/screen/EndSequence.h"
#include "game/screen/GameCanvasSettings.h"
#include "game/screen/GameServices.h"
#include "game/screen/GameStart.h"
#include "game/screen/INewGameStarter.h"
#include "game/screen/PuzzleBuild.h"
#include "game/screen/PuzzleCodes.h"
#include "game/screen/SettingsPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine
namespace Tamsel::WordSearch {
class WSLex;
class WSPuzzle;
}  // namespace Tamsel::WordSearch

class GameOverCanvas;
class KeptGameNotice;
class PanelLanguages;
class PuzzleGenerator;
class WordGrid;

// On the root canvas of the game screen, beside the PuzzleGenerator. Main thread only.
class GameCanvas : public Engine::Component,
                   public GameCanvasSettings,
                   public IWordGridHost,
                   public INewGameStarter,
                   private PuzzleBuild::Screen,
                   private GameStart::Screen {
 public:
  using Settings = GameCanvasSettings;

  GameCanvas() = default;
  // A copy takes the settings and references (one Settings value); it starts fresh.
  GameCanvas(const GameCanvas& other);
  ~GameCanvas() override;

  void ButtonNewGame_Click() { RequestNewGame(true); }
  void RequestNewGame(bool isUserRequest);
  void GenerateNewGame(bool canShowInterstitial, bool canShowInAppReview) override;
  void PuzzleSolving(float seconds) override;
  bool KeyboardTakenFromGrid() const override;
  void ShowGameOver(float newTime) override;
  void ForceGameOver() { ShowGameOver(1234); }
  void ToggleSettings();
  void UseNextFont();
  Engine::Rect contentMarginsRatio() const override;
  std::string currentLanguage() const;

  // Puzzle codes: the entry dialog, a typed code (its puzzle starts, or the message that refuses
  // it is answered) and today's daily puzzle in the puzzle language.
  void OpenCodeEntry();
  std::string PlayCode(const std::string& text);
  std::string PlayDailyPuzzle();
  PuzzleCodes* puzzleCodes() const { return _codes.get(); }

  // State, for the frame's observers and tests.
  bool isGeneratingPuzzle() const { return _build && _build->isGenerating(); }
  bool firstLoadCompleted() const { return _start && _start->firstLoadCompleted(); }
  bool firstGameStarted() const { return _start && _start->firstGameStarted(); }
  bool settingsOpen() const;
  // The end screen is up (from its sequence's start until a new game starts).
  bool gameOverShown() const { return _end && _end->shown(); }
  // A start or build waits for the window to offer room for the smallest puzzle.
  bool waitingForRoom() const { return _start && _start->waitingForRoom(); }
  // Escape, in order: the open dialog (its host), the language panel, the settings panel, and
  // only then the game goes to the background (not within a moment of a close). True when
  // something was closed.
  bool CloseTopPanel();
  // The game clock is stopped while a dialog covers the grid.
  bool clockHeld() const { return _clockHeld; }
  float nextPuzzleGenerationMinTime() const { return _build ? _build->nextMinTime() : 0; }
  // The question offering the kept game back is open.
  bool keptGameOfferOpen() const { return _start && _start->keptGameOfferOpen(); }
  // The language of the last lexicon loaded for a build (after a fallback, the fallback's).
  const std::string& lastBuildLanguage() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The parts' view of the screen.
  void PrepareNewGame() override { OnCreatingNewGame(); }
  void WaitForRoomToBuild() override { _start->WaitForRoomToBuild(); }
  void ShowGeneratingMessage(const std::string& text, bool spinner) override;
  void DisplayGame(std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle) override;
  void InvokeLater(float seconds, std::function<void()> call) override;
  void ListenForLanguageChanges() override;
  bool HasCanvas() const override { return _canvas != nullptr; }
  float CanvasScale() const override;
  bool StartWithRequestedPuzzle() override;
  void Play(PuzzleCodeEntry entry);
  void StartPlaying(PuzzleCodeEntry entry);
  bool AnyWordFound() const;
  float BottomFraction() const;
  void OnCreatingNewGame();
  void OnLanguageChanged();
  void RequestNewGame(bool isUserRequest, int languageToRestoreOnCancel);
  // Stops the game clock while a dialog is open and lets it run again when the last one closes.
  void HoldClockWhileCovered();

  Engine::Canvas* _canvas = nullptr;
  PuzzleGenerator* _puzzleGenerator = nullptr;
  std::unique_ptr<SettingsPanel> _settingsPanel;
  std::unique_ptr<EndSequence> _end;
  std::unique_ptr<PuzzleBuild> _build;
  std::unique_ptr<GameStart> _start;
  std::unique_ptr<PuzzleCodes> _codes;
  bool _dialogNewGameRequested = false;
  // The player confirmed leaving the game for a code's puzzle; started at the next frame.
  std::optional<PuzzleCodeEntry> _confirmedPlay;
  bool _clockHeld = false;
  Tamsel::Subscription _generationSubscription;
  Tamsel::Subscription _languageSubscription;
  // The stored puzzle language of the game on screen, put back when a change is cancelled.
  int _gameLanguage = -1;
  int _languageToRestore = -1;
  bool _restoringLanguage = false;
  // Shared with the popup's callbacks, which may run after this component is gone.
  std::shared_ptr<GameCanvas*> _self = std::make_shared<GameCanvas*>(this);
};
