// FirstPuzzleHint: the one-line how-to-play hint a new installation shows until the first found
// word.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class Loc;
class WordGrid;
namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

// Set with the scene; a copy of the hint copies it whole.
struct FirstPuzzleHintSettings {
  // References (scene set-up).
  WordGrid* wordGrid = nullptr;
  Engine::GameObject* pill = nullptr;
  Engine::Text* label = nullptr;
  // The pill is the label's width plus this on each side, and at most its parent's width less
  // `screenMargin` on each side; the text shrinks (not below `minFontSize`) to fit it.
  float padding = 12;
  float screenMargin = 8;
  float minFontSize = 11;
};

// On an object that stays active; shows `pill` (a rounded background holding `label`) while the
// grid shows a puzzle without a found word, as long as no word was ever found on this
// installation: the "drag_hint_done" flag in "prefs" is unset and no puzzle was solved (a player
// who has solved puzzles before this hint existed is not taught again). The first found word, on
// screen or in a restored game, sets the flag and the hint is gone for good. Main thread only.
class FirstPuzzleHint : public Engine::Component, public FirstPuzzleHintSettings {
 public:
  static constexpr const char* KeyDone = "drag_hint_done";

  using Settings = FirstPuzzleHintSettings;

  FirstPuzzleHint() = default;
  // A copy takes the settings (one Settings value), not whether it was shown.
  FirstPuzzleHint(const FirstPuzzleHint& other);

  bool shown() const { return _shown; }
  // The hint in `loc`'s language (English for a table that is not one of the eight).
  static const std::string& TextFor(const Loc& loc);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Whether the player has been taught already; read from the store once.
  bool Done();
  void Fit();

  bool _doneRead = false;
  bool _done = false;
  bool _shown = false;
  float _fittedWidth = -1;
  float _baseFontSize = 0;
};
