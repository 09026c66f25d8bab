// GameCanvas: the game screen's controller: restore or build, generating panel, end slide, settings.
#pragma once

#include <memory>
#include <string>

#include "game/grid/IWordGridHost.h"
#include "game/screen/GameServices.h"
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
class PanelLanguages;
class PuzzleGenerator;
class WordGrid;

// On the root canvas of the game screen, beside the PuzzleGenerator. Main thread only.
class GameCanvas : public Engine::Component, public IWordGridHost {
 public:
  // Settings (scene set-up).
  std::string forceLanguage;
  float increaseLetterSizeAboveDip = 400;
  float letterIncrementEveryDips = 30;
  float animSlideDuration = 0.6f;
  float animSlideInDelay = 0.4f;
  float animSettingsDuration = 0.3f;
  // The lexicon tried when the puzzle language's own cannot be read.
  std::string fallbackLanguage = "en";
  // Shown on the generating panel when no lexicon can be read or the build failed.
  std::string puzzleUnavailableMessage = "The puzzle words could not be loaded.";

  // References (scene set-up).
  WordGrid* wordGrid = nullptr;
  GameOverCanvas* gameOverCanvas = nullptr;
  Engine::GameObject* generatingCanvas = nullptr;
  Engine::RectTransform* topPanel = nullptr;
  Engine::RectTransform* bottomPanel = nullptr;
  Engine::RectTransform* panelSettings = nullptr;
  PanelLanguages* panelLanguages = nullptr;
  Engine::Image* buttonSettingsImage = nullptr;
  Engine::Text* textGenerating = nullptr;
  GameServices services;

  GameCanvas() = default;
  // A copy takes the settings and references; it starts fresh.
  GameCanvas(const GameCanvas& other);
  ~GameCanvas() override;

  void ButtonNewGame_Click() { RequestNewGame(true); }
  void RequestNewGame(bool isUserRequest);
  void GenerateNewGame(bool canShowInterstitial, bool canShowInAppReview);
  void ShowGameOver(float newTime) override;
  void ForceGameOver() { ShowGameOver(1234); }
  void ToggleSettings();
  void UseNextFont();
  Engine::Rect contentMarginsRatio() const override;
  std::string currentLanguage() const;

  // State, for the frame's observers and tests.
  bool isGeneratingPuzzle() const { return _isGeneratingPuzzle; }
  bool firstLoadCompleted() const { return _firstLoadCompleted; }
  bool firstGameStarted() const { return _firstGameStarted; }
  bool settingsOpen() const;
  float nextPuzzleGenerationMinTime() const { return _nextPuzzleGenerationMinTime; }
  // The language of the last lexicon loaded for a build (after a fallback, the fallback's).
  const std::string& lastBuildLanguage() const { return _lastBuildLanguage; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Routine WaitForSplash();
  Engine::Routine WaitThreeFramesThenStart();
  Engine::Routine GameOverSequence(float newTime);
  void ForcedOnFirstLoad();
  void OnFirstLoad();
  void PlaceGrid();
  void FirstStartOrRestoreGame();
  void StartOrRestoreGame();
  void LoadGame(float timeElapsed, std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle);
  void OnCreatingNewGame();
  void RunPuzzleGenerator();
  void OnPuzzleGenerationFinished();
  void DisplayGeneratedPuzzle();
  void DisplayGame(std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle);
  void ShowPuzzleUnavailable();
  void OnLanguageChanged() { RequestNewGame(false); }
  void OnScreenSizeChanged();
  void OnBannerRoomChanged();
  void BuildSettingsTween();
  float CanvasScale() const;

  Engine::Canvas* _canvas = nullptr;
  PuzzleGenerator* _puzzleGenerator = nullptr;
  Engine::Sequence _showSettingsTween;
  bool _firstLoadCompleted = false;
  bool _firstGameStarted = false;
  bool _isGeneratingPuzzle = false;
  float _startGenerationTime = 0;
  float _nextPuzzleGenerationMinTime = 0;
  bool _dialogNewGameRequested = false;
  bool _preventInterstitialNextNewGame = false;

  Engine::DelayedCallHandle _forcedFirstLoad;
  std::uint64_t _generationSubscription = 0;
  int _languageSubscription = 0;
  bool _languageSubscribed = false;
  std::uint64_t _sizeSubscription = 0;
  bool _sizeSubscribed = false;
  std::string _lastBuildLanguage;
  // Each change of the banner room fits the shown puzzle again.
  Tamsel::Subscription _placeholderRedisplay;
  // The first game starts at the first banner-room report, if that comes before the wait ends.
  Tamsel::Subscription _placeholderFirstStart;
  // Shared with the popup's callbacks, which may run after this component is gone.
  std::shared_ptr<GameCanvas*> _self = std::make_shared<GameCanvas*>(this);
};
