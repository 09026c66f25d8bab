// HintButton: the top bar's hint button: a light hint on the first press, a whole word on the next.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
class LetterCell;
class WordGrid;

// A press flashes the first letter of one word not found yet and adds lightPenalty to the clock;
// a second press while the top bar says so (fullHintWindow seconds) finds a whole word through
// WordGrid::RevealRandomWord, as a drag over it would, and adds fullPenalty. Every hint is
// counted for the puzzle (DataManager::hints), written before it shows; a puzzle solved with
// hints enters no best time. Main thread only.
class HintButton : public Engine::Component {
 public:
  // Settings (scene set-up).
  float lightPenalty = 5;      // seconds
  float fullPenalty = 20;      // seconds
  float fullHintWindow = 4;    // seconds after a light hint in which a press reveals a word
  float flashDuration = 1.6f;  // seconds the letter flashes
  float flashPeriod = 0.4f;    // one flash on and off
  float flashScale = 1.5f;
  Engine::Color flashColor{0.85f, 0.2f, 0.2f, 1};
  // References (scene set-up).
  WordGrid* wordGrid = nullptr;
  // Says what a second press does; its object shows only while it does. The text is fitted to
  // the label's width, not below promptMinFontSize.
  Engine::Text* prompt = nullptr;
  float promptMinFontSize = 11;
  // The button, on a child of this object: shown only while a hint can be given (not on the
  // end screen, nor while a puzzle is built), so the focus ring never stops on a dead control.
  Engine::Button* button = nullptr;

  // The button's click: a light hint, or a whole word within the window after one.
  void Press();
  void LightHint();
  void FullHint();

  // A puzzle is on screen, not solved, with its clock running.
  bool CanHint() const;
  // A press now reveals a word.
  bool fullHintReady() const { return _windowLeft > 0; }
  // The grid point of the flashing letter, while it flashes.
  const std::optional<Engine::Vector2Int>& flashing() const { return _flashPoint; }

 protected:
  void Update() override;

 private:
  // Counts the hint and adds its penalty; false when there is nothing to hint.
  bool Spend(float penalty);
  void StopFlash();
  LetterCell* CellAt(Engine::Vector2Int point) const;
  void SetPrompt(const std::string& text);

  std::optional<Engine::Vector2Int> _flashPoint;
  LetterCell* _flashCell = nullptr;
  float _flashTime = 0;
  float _windowLeft = 0;
  const void* _flashPuzzle = nullptr;
  float _promptFontSize = 0;
};
