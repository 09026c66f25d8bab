// PuzzleBuild: a new puzzle for the game screen: an interstitial or the store's review first, the
// lexicon of the puzzle language (or the fallback's), the background build, the generating panel.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/screen/GameCanvasSettings.h"
#include "persistence/game_data/PuzzleCodeStore.h"

namespace Tamsel::WordSearch {
class WSPuzzle;
}
class EndSequence;
class PuzzleGenerator;
struct PuzzleLexicon;

// Part of the game screen. Main thread only.
class PuzzleBuild {
 public:
  // What the build needs of the game screen.
  class Screen {
   public:
    virtual ~Screen() = default;
    // The end screen and the grid go; the generating panel shows.
    virtual void PrepareNewGame() = 0;
    // The window has no room for the smallest puzzle: the build waits for a larger one.
    virtual void WaitForRoomToBuild() = 0;
    virtual void ShowGeneratingMessage(const std::string& text, bool spinner) = 0;
    virtual void DisplayGame(std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle) = 0;
    // Runs `call` after `seconds` of frame time, unless the screen is gone by then.
    virtual void InvokeLater(float seconds, std::function<void()> call) = 0;
  };

  // `settings` is the game screen's own, read at each step; `end` gives the rate dialog's answer.
  PuzzleBuild(Screen& screen, const GameCanvasSettings& settings, PuzzleGenerator* generator,
              EndSequence* end);
  ~PuzzleBuild();
  PuzzleBuild(const PuzzleBuild&) = delete;
  PuzzleBuild& operator=(const PuzzleBuild&) = delete;

  // The puzzle language's lexicon code: `forceLanguage` when set, else the stored language's.
  static std::string CurrentLanguage(const std::string& forceLanguage);

  // A new game: an interstitial when allowed (none right after the rate dialog), else the review
  // prompt when allowed, then the build.
  void Generate(bool canShowInterstitial, bool canShowInAppReview);
  // The build itself, when none runs and the window has room.
  void Run();
  // The generator's completion: the puzzle is shown once the minimum showing time has passed.
  void OnGenerationFinished();
  // The first puzzle shows the generating panel for the application's first-build time.
  void UseFirstGenerationMinTime();
  // The next puzzle shows as soon as it is built: a launch has no puzzle before it to keep the
  // panel up for (an interstitial shown first still sets its own minimum).
  void ShowNextPuzzleAtOnce() { _nextMinTime = 0; }

  // The next build makes the puzzle `request` names (its language and size, no fallback) instead
  // of a fresh one; it stays asked for until that puzzle is shown or cannot be made.
  void SetNextRequest(PuzzleCodeEntry request) { _request = std::move(request); }
  // The key of the puzzle just handed to DisplayGame by a build; taken once, so a restored game
  // shown afterwards has none from here.
  std::optional<PuzzleCodeEntry> TakeShownEntry() { return std::exchange(_shown, std::nullopt); }

  bool isGenerating() const { return _isGenerating; }
  float nextMinTime() const { return _nextMinTime; }
  // The language of the last lexicon loaded for a build (after a fallback, the fallback's).
  const std::string& lastLanguage() const { return _lastLanguage; }

 private:
  void ShowPuzzleUnavailable(const std::string& message);
  // The puzzle of the screen's own word list, built at once (it takes milliseconds).
  void BuildFromOwnWords(const std::string& language);
  void DisplayGeneratedPuzzle();

  Screen& _screen;
  const GameCanvasSettings& _settings;
  PuzzleGenerator* _generator;
  EndSequence* _end;
  bool _isGenerating = false;
  float _startTime = 0;
  float _nextMinTime = 0;
  int _emptyBuilds = 0;
  std::string _lastLanguage;
  std::optional<PuzzleCodeEntry> _request;
  std::optional<PuzzleCodeEntry> _building;
  std::optional<PuzzleCodeEntry> _shown;
  // Shared with the ads and rating callbacks, which may run after this part is gone.
  std::shared_ptr<PuzzleBuild*> _self = std::make_shared<PuzzleBuild*>(this);
};
