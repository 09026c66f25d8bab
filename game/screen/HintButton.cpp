// HintButton: light and full hints, their penalties, the flash and the top bar's prompt.
#include "game/screen/HintButton.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/localization/Loc.h"
#include "app/startup/FrameTimer.h"
#include "game/data/GameData.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/screen/HintLabels.h"
#include "game/screen/SettingsLabels.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "puzzle/TSRandom.h"

using Tamsel::WordSearch::Word;

// The tests run from the outside in, so each pointer is checked before it is used. A stopped clock
// rules out a hint even with an unsolved puzzle on screen.
bool HintButton::CanHint() const {
  if (!wordGrid || !wordGrid->puzzle() || !wordGrid->gameObject().activeInHierarchy()) return false;
  const Tamsel::FrameTimer* timer = wordGrid->timer();
  return !wordGrid->puzzle()->IsCompleted() && timer && timer->isRunning;
}

// With a 4 s window, a press at 0 s gives a light hint and one at 3 s reveals a word; if the
// second comes at 5 s instead, it is a light hint again.
void HintButton::Press() {
  if (fullHintReady())
    FullHint();
  else
    LightHint();
}

// Both kinds of hint pay here before they show anything. On false nothing was counted or added,
// and the caller must stop. A light hint at 61.5 s puts the clock at 66.5 s.
bool HintButton::Spend(float penalty) {
  if (!CanHint()) return false;
  // Counted first: a crash after the hint shows still finds it counted.
  if (DataManager* data = GameData()) data->hints().Add(*wordGrid->puzzle());
  wordGrid->SetTimeElapsed(wordGrid->timer()->elapsedTime + penalty);
  return true;
}

void HintButton::LightHint() {
  if (!CanHint()) return;
  // The candidates are gathered before Spend, so a puzzle with no word to point at costs no
  // penalty.
  std::vector<std::shared_ptr<Word>> unfound;
  for (const auto& word : wordGrid->puzzle()->Words())
    if (word && !word->Found() && word->FirstCell()) unfound.push_back(word);
  if (unfound.empty()) return;
  const auto pick =
      Tamsel::Utils::GeneralRandom().Next(0, static_cast<std::int32_t>(unfound.size()));
  const auto* first = unfound[static_cast<std::size_t>(pick)]->FirstCell();
  if (!Spend(lightPenalty)) return;
  // The clock with its penalty is stored now, not only at the next found word.
  wordGrid->SaveProgress();
  StopFlash();
  _flashPoint = Engine::Vector2Int{first->X, first->Y};
  // Kept only to be compared with the grid's present puzzle; it is never dereferenced.
  _flashPuzzle = wordGrid->puzzle().get();
  _flashCell = CellAt(*_flashPoint);
  _flashTime = 0;
  _windowLeft = fullHintWindow;
  SetPrompt(HintLabels::For(Loc::current()).pressAgain);
}

void HintButton::FullHint() {
  // The window closes before Spend is asked, so the next press is a light hint whether or not this
  // one could be paid.
  _windowLeft = 0;
  SetPrompt("");
  if (!Spend(fullPenalty)) return;
  StopFlash();
  // The game is saved (or the puzzle ends) with the penalty already on the clock.
  wordGrid->RevealRandomWord();
}

void HintButton::SetPrompt(const std::string& text) {
  if (!prompt) return;
  Engine::GameObject& holder = prompt->gameObject().transform().parent()->gameObject();
  if (text.empty()) {
    holder.SetActive(false);
    return;
  }
  // The size set in the scene is remembered once and put back before each fit; otherwise a text
  // shrunk to the label would be the starting size of the next.
  if (_promptFontSize <= 0) _promptFontSize = prompt->fontSize;
  holder.SetActive(true);
  prompt->fontSize = _promptFontSize;
  const auto* rect = prompt->gameObject().GetComponent<Engine::RectTransform>();
  FitLabelText(*prompt, text, rect ? rect->rect().width : 0, promptMinFontSize);
}

void HintButton::StopFlash() {
  if (_flashCell) {
    // Pooled cells outlive a rebuild of the grid, so the one that flashed is put back as it was.
    _flashCell->SetColor(wordGrid ? wordGrid->letterColor() : _flashCell->color());
    _flashCell->transform().localScale = {1, 1, 1};
  }
  _flashCell = nullptr;
  _flashPoint.reset();
}

LetterCell* HintButton::CellAt(Engine::Vector2Int point) const {
  if (!wordGrid || wordGrid->puzzle().get() != _flashPuzzle || !wordGrid->grid().Contains(point))
    return nullptr;
  return wordGrid->grid()[point];
}

void HintButton::Update() {
  const float dt = Engine::Time::deltaTime();
  if (button) {
    Engine::GameObject& object = button->gameObject();
    if (object.activeSelf() != CanHint()) object.SetActive(CanHint());
  }
  if (_windowLeft > 0) {
    _windowLeft -= dt;
    // A puzzle solved or hidden during the window closes it early, and the prompt goes with it.
    if (_windowLeft <= 0 || !CanHint()) {
      _windowLeft = 0;
      SetPrompt("");
    }
  }
  if (!_flashPoint) return;
  _flashTime += dt;
  LetterCell* cell = CellAt(*_flashPoint);
  // A different cell at the same point means the grid was rebuilt, so the flash ends instead of
  // moving to the new cell.
  if (_flashTime >= flashDuration || !cell || cell != _flashCell) {
    StopFlash();
    return;
  }
  // Lit for the first 60% of each period: 0.24 s on and 0.16 s off at 0.4 s, which makes four
  // flashes in 1.6 s.
  const bool on = std::fmod(_flashTime, flashPeriod) < flashPeriod * 0.6f;
  cell->SetColor(on ? flashColor : wordGrid->letterColor());
  const float scale = on ? flashScale : 1;
  cell->transform().localScale = {scale, scale, 1};
}
