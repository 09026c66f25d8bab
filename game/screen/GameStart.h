// GameStart: the game screen's first load, the restore of the saved game, waiting for room, the
// fit to a resized window or banner, and the game kept aside for a larger window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/screen/GameCanvasSettings.h"
#include "platform/base/ServiceEvent.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Component;
}
namespace Tamsel::WordSearch {
class WSPuzzle;
}
class EndSequence;
class INewGameStarter;
class PuzzleBuild;

// Part of the game screen, whose routines and delayed calls it runs. Main thread only.
class GameStart {
 public:
  // What the start needs of the game screen.
  class Screen {
   public:
    virtual ~Screen() = default;
    virtual void PrepareNewGame() = 0;
    virtual void DisplayGame(std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle) = 0;
    virtual void ShowGeneratingMessage(const std::string& text, bool spinner) = 0;
    // From the first load on, a change of the puzzle language asks for a new game.
    virtual void ListenForLanguageChanges() = 0;
    virtual bool HasCanvas() const = 0;
    // The first game starts with a requested puzzle instead of the saved game; false when there
    // is none.
    virtual bool StartWithRequestedPuzzle() { return false; }
    virtual float CanvasScale() const = 0;
  };
  struct Parts {
    Engine::Component& owner;
    Screen& screen;
    const GameCanvasSettings& settings;
    PuzzleBuild& build;
    EndSequence& end;
    INewGameStarter& starter;
  };

  explicit GameStart(const Parts& parts);
  ~GameStart();
  GameStart(const GameStart&) = delete;
  GameStart& operator=(const GameStart&) = delete;

  // The screen's enable step: waits for the splash screen (the first load is forced after 5 s).
  Engine::Routine WaitForSplash();
  // Leaves the screen-size observer and the banner-room reports.
  void Detach();

  bool firstLoadCompleted() const { return _firstLoadCompleted; }
  bool firstGameStarted() const { return _firstGameStarted; }
  bool waitingForRoom() const { return _waitingForRoom != PendingStart::None; }
  bool keptGameOfferOpen() const { return _keptOfferOpen; }

  // Asks whether to resume the kept game once the window takes it (once a run when declined).
  void OfferKeptGame();
  // The player said yes to the offer; it is resumed at the next frame.
  void ResumeKeptGameIfRequested();
  // A build found no room for the smallest puzzle: it runs once the window grows.
  void WaitForRoomToBuild() { WaitForRoom(PendingStart::Generate); }

 private:
  enum class PendingStart { None, StartOrRestore, Generate };

  void ForcedOnFirstLoad();
  void OnFirstLoad();
  void PlaceGrid();
  void FirstStartOrRestoreGame();
  Engine::Routine WaitThreeFramesThenStart();
  void StartOrRestoreGame();
  void LoadGame(float timeElapsed, std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle);
  void OnScreenSizeChanged();
  void OnBannerRoomChanged();
  // A waiting start runs once the free room takes a puzzle; the shown puzzle is fitted to it.
  void FitToFreeRoom();
  // A saved game too large for the window goes to the kept store; the player is told the window
  // it needs, and it is offered back (OfferKeptGame) once the window takes it.
  void KeepGameAside(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed);
  void ResumeKeptGame();

  // Nothing is built until the window offers room for the smallest puzzle; a pending start
  // stays a start.
  void WaitForRoom(PendingStart pending);

  Engine::Component& _owner;
  Screen& _screen;
  const GameCanvasSettings& _settings;
  PuzzleBuild& _build;
  EndSequence& _end;
  INewGameStarter& _starter;

  bool _firstLoadCompleted = false;
  bool _firstGameStarted = false;
  Engine::DelayedCallHandle _forcedFirstLoad;
  Tamsel::Subscription _sizeSubscription;
  // Each change of the banner room fits the shown puzzle again.
  Tamsel::Subscription _placeholderRedisplay;
  // The first game starts at the first banner-room report, if that comes before the wait ends.
  Tamsel::Subscription _placeholderFirstStart;
  PendingStart _waitingForRoom = PendingStart::None;
  // The kept game's size, once read; none when there is none (or not read yet).
  std::optional<Engine::Vector2Int> _keptSize;
  bool _keptSizeRead = false;
  bool _keptOfferOpen = false;
  // Cancelled in this run: offered again at the next launch.
  bool _keptOfferDeclined = false;
  bool _resumeKeptRequested = false;
  // Shared with the popup's callbacks, which may run after this part is gone.
  std::shared_ptr<GameStart*> _self = std::make_shared<GameStart*>(this);
};
