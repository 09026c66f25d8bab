// EndSequence: the end of a puzzle: the grid slides out, the end screen slides in with the best
// times, then the rate prompt may be offered.
#pragma once

#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

class GameOverCanvas;
class WordGrid;
struct GameServices;

// Part of the game screen, which starts Run as one of its routines. Main thread only.
class EndSequence {
 public:
  struct Views {
    WordGrid* wordGrid = nullptr;
    GameOverCanvas* gameOverCanvas = nullptr;
  };
  struct Timing {
    float slideDuration = 0.6f;
    float slideInDelay = 0.4f;
  };

  // `services` is the game screen's own view, read when the sequence runs.
  EndSequence(Engine::Tweens& tweens, const Views& views, const Timing& timing,
              const GameServices& services)
      : _tweens(tweens), _views(views), _timing(timing), _services(services) {}
  ~EndSequence() { _sequence.Kill(false); }
  EndSequence(const EndSequence&) = delete;
  EndSequence& operator=(const EndSequence&) = delete;

  // The sequence for a solve in `newTime` seconds; nothing without an end screen.
  Engine::Routine Run(float newTime);
  // The end screen is up (from the sequence's start until Reset).
  bool shown() const { return _shown; }
  // The solved grid stays off screen, without input, for the camera width now.
  void PlaceSolvedGrid();
  // A new game starts: the slide stops, the grid is hidden back in place, the end screen goes.
  void Reset();
  // The rate dialog came up at the end of the last puzzle (once: reading clears it); the next
  // new game then shows no interstitial.
  bool TakeRateDialogShown() {
    const bool shown = _rateDialogShown;
    _rateDialogShown = false;
    return shown;
  }
  void Kill() { _sequence.Kill(false); }

 private:
  float CameraWorldWidth() const;

  Engine::Tweens& _tweens;
  Views _views;
  Timing _timing;
  const GameServices& _services;
  Engine::Sequence _sequence;
  bool _shown = false;
  bool _rateDialogShown = false;
  float _gridSlide = 0;  // 0: in place, 1: one camera width to the left
};
