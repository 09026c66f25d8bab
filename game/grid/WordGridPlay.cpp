// WordGrid: drag selection, found words, completion, labels and reveals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/layout/ScreenUtils.h"
#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
#include "app/widgets/Label.h"
#include "game/data/GameData.h"
#include "game/grid/ColorExtensions.h"
#include "game/grid/GridGeometry.h"
#include "game/grid/IWordGridHost.h"
#include "game/grid/LetterCell.h"
#include "game/grid/PuzzleLetters.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/wordlist/WordList.h"
#include "persistence/game_data/DataManager.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Line.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Tween.h"
#include "puzzle/TSRandom.h"

using Engine::Color;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Tamsel::Utils::ColorExtensions;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSCell;
using Tamsel::WordSearch::WSColor;

// ---- dragging -------------------------------------------------------------------------------

void WordGrid::OnDragStarted(LetterCell& cell) {
  if (!_puzzle) return;
  WSCell* start = _puzzle->GetCell(cell.point.x, cell.point.y);
  if (!start) return;
  // Direction 0 and length 1 give a selection of just the start cell, so the line has something to
  // span before the pointer moves.
  const std::shared_ptr<Word> word = _puzzle->GetWord(start, 0, 1);
  // Only a line left by an unfinished drag is destroyed here; the line of a found word has already
  // moved to _lines, with _currentLine cleared.
  if (_currentLine) {
    scene().Destroy(_currentLine->gameObject());
    _currentLine = nullptr;
  }
  Color color = Color::White();
  if (!colors.empty()) {
    const int count = static_cast<int>(colors.size());
    // The index grows by one for each drag started, whether or not it finds a word, and wraps by
    // the modulo: with 3 colours, successive drags use 0, 1, 2, 0.
    if (cycleThroughColors) {
      color = colors[static_cast<std::size_t>(_nextColorIndex % count)];
      _nextColorIndex += 1;
    } else {
      // Drawn from [0, count - 1): the last colour of the palette is never drawn at random.
      color = colors[static_cast<std::size_t>(Tamsel::Utils::GeneralRandom().Next(0, count - 1))];
    }
  }
  color = ColorExtensions::MultiplyBrightness(ColorExtensions::WithAlpha(color, lineAlpha), 0.95f);
  _currentLine = CreateLine(color);
  UpdateLine(_currentLine, word.get());
}

// Builds the selection afresh from the start cell and the pointer on each call, so it can shrink
// or swing to another direction without any state to undo.
bool WordGrid::OnDrag(LetterCell& fromCell, Vector3 pointerWorldPosition) {
  if (!_puzzle) return false;
  WSCell* start = _puzzle->GetCell(fromCell.point.x, fromCell.point.y);
  if (!start) return false;
  const Vector3 c = fromCell.transform().position();
  const int direction = DragDirection(c, pointerWorldPosition);
  const int length = DragLength(c, pointerWorldPosition, direction, _currentCellSize);
  // DragLength counts steps away from the start cell while GetWord counts cells, hence the + 1: 0
  // steps select one letter, 3 steps select four.
  const std::shared_ptr<Word> selection = _puzzle->GetWord(start, direction, length + 1);
  // The line is updated before the check because MarkWordFound keeps it, exactly as it stands, as
  // the found word's capsule.
  UpdateLine(_currentLine, selection.get());
  bool found = false;
  if (std::shared_ptr<Word> hidden = _puzzle->IsValid(*selection)) {
    MarkWordFound(hidden, selection);
    found = true;
  }
  ShowCurrentWord(selection->Letters());
  return found;
}

void WordGrid::ShowCurrentWord(const std::string& letters) {
  if (!textCurrentWord) return;
  // The label's own size is remembered once, before any fitting can shrink it, and put back on
  // each call. Otherwise one long word would leave all later ones small.
  if (_currentWordFontSize <= 0) _currentWordFontSize = textCurrentWord->fontSize;
  textCurrentWord->fontSize = _currentWordFontSize;
  const auto* rect = textCurrentWord->gameObject().GetComponent<Engine::RectTransform>();
  // Without a RectTransform, or with zero width, there is nothing to fit against, so the text is
  // set at the label's own size.
  const float width = rect ? rect->rect().width : 0;
  if (width > 0)
    FitLabelText(*textCurrentWord, DisplayText(letters), width, MinCurrentWordFontSize);
  else
    textCurrentWord->text = DisplayText(letters);
}

// After a found word _currentLine is already null, so this removes only a selection that matched
// nothing. The letters in the top bar stay.
void WordGrid::OnDragFinished() {
  if (_currentLine) {
    scene().Destroy(_currentLine->gameObject());
    _currentLine = nullptr;
  }
}

// ---- found words ----------------------------------------------------------------------------

void WordGrid::MarkWordFound(const std::shared_ptr<Word>& hidden,
                             const std::shared_ptr<Word>& selection) {
  // The drag's colour is kept nowhere but on its line, so it is read back from there to be stored
  // with the word.
  const Color color = _currentLine ? Color::FromColor32(_currentLine->color)
                                   : ColorExtensions::WithAlpha(Color::White(), lineAlpha);
  // Must come before UpdateWordsLeft and IsCompleted, which both depend on the word being marked.
  _puzzle->MarkFound(hidden.get(), selection, ToWSColor(color));
  if (wordList) wordList->UpdateWord(*selection);
  // The line passes from the drag to the list of found lines; clearing _currentLine keeps
  // OnDragFinished and the next OnDragStarted from destroying it.
  if (_currentLine) _lines.push_back(_currentLine);
  _currentLine = nullptr;
  UpdateWordsLeft();
  AnimateWordFound(*selection);

  // With keepsRecords off, neither the save nor the solve record is written, but the game-over
  // screen and the analytics event still follow.
  DataManager* data = keepsRecords ? GameData() : nullptr;
  if (!_puzzle->IsCompleted()) {
    if (data) data->SaveGame(*_puzzle, _timer ? _timer->elapsedTime : 0);
    return;
  }
  // Read once, so the host, the record and the event all get the same time.
  const float time = _timer ? _timer->elapsedTime : 0;
  if (_timer) _timer->Stop();
  // Best time and counter are stored before the saved game is deleted.
  if (gameCanvas) gameCanvas->PuzzleSolving(time);
  if (data) data->RecordSolve(time, _puzzle.get());
  if (gameCanvas) gameCanvas->ShowGameOver(time);
  if (analytics) analytics->LogEvent("puzzle_solved", "time", time);
}

// Floats a copy of the word up from the middle of its capsule, fades it out, then destroys it.
void WordGrid::AnimateWordFound(const Word& word) {
  if (!animatedTextTemplate) return;
  const LetterCell* from = CellAt(word.FirstCell());
  const LetterCell* to = CellAt(word.LastCell());
  if (!from || !to) return;
  Engine::GameObject& object = scene().Instantiate(*animatedTextTemplate, &transform());
  auto* text = object.GetComponent<Engine::TextMesh>();
  if (!text) {
    scene().Destroy(object);
    return;
  }
  Engine::Transform& t = object.transform();
  t.localScale = {1, 1, 1};
  // The clone is a child of this object like the positions used here, so averaging the two end
  // cells centres it for any direction: ends at x 1 and 4 give 2.5.
  const Vector3 mid = (from->transform().localPosition + to->transform().localPosition) * 0.5f;
  t.localPosition = {mid.x, mid.y + 0.1f, -1};  // in front of the letters
  text->text = DisplayText(word.Letters());
  text->fontSize = _currentCellSize * fontSizeMultiplier * wordFoundSizeMultiplier;
  const Color color = ColorExtensions::MultiplyBrightness(
      ColorExtensions::WithAlpha(ToColor(word.Color()), 1), 0.6f);
  text->color = color;
  object.SetActive(true);

  Engine::Tweens& tweens = scene().tweens();
  Engine::Sequence sequence = tweens.CreateSequence();
  sequence.Insert(
      0,
      tweens.LocalMoveY(t, animWordFoundDelta, 1.2f).SetRelative().SetEase(Engine::Ease::OutSine));
  // The fade runs from 0.6 to 1.1 seconds, so the text is invisible just before the 1.2 second
  // move ends and the object is destroyed.
  sequence.Insert(
      0.6f, tweens
                .To<Color>([text] { return text->color; }, [text](Color v) { text->color = v; },
                           ColorExtensions::WithAlpha(color, 0), 0.5f)
                .SetTarget(&t));
  sequence.SetTarget(&t);
  // The callback captures the scene and the object, not this grid, so it touches no WordGrid
  // member when it runs later.
  Engine::Scene* owner = &scene();
  Engine::GameObject* flying = &object;
  sequence.OnComplete([owner, flying] { owner->Destroy(*flying); });
}

// Recounts from the puzzle instead of keeping a counter, so words already found when a puzzle is
// shown are included.
void WordGrid::UpdateWordsLeft() {
  if (!textWordsLeft || !_puzzle) return;
  int found = 0;
  for (const auto& word : _puzzle->Words())
    if (word && word->Found()) ++found;
  textWordsLeft->text = std::to_string(found) + " / " + std::to_string(_puzzle->Words().size());
}

void WordGrid::OnTimerTick() {
  if (!textTimer || !_timer) return;
  // Whole seconds are cut, not rounded, and negatives become 0. Minutes run on past an hour: 125.9
  // shows 02:05 and 3725 shows 62:05.
  const long long whole = std::max(0LL, static_cast<long long>(std::trunc(_timer->elapsedTime)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", whole / 60, whole % 60);
  textTimer->text = buffer;
}

void WordGrid::OnFontChanged() {
  DataManager* data = GameData();
  if (!_puzzle || !data) return;
  const std::string& font = data->currentFont();
  for (const Vector2Int& p : _grid.Points())
    if (LetterCell* cell = _grid[p]) cell->SetFont(font);
}

// ---- reveals --------------------------------------------------------------------------------

void WordGrid::RevealRandomWord() {
  RevealRandomWord(true, false);
}
void WordGrid::RevealRandomWord_NoReversedWords() {
  RevealRandomWord(false, false);
}
void WordGrid::RevealRandomWord_NextDirection() {
  RevealRandomWord(true, true);
}

// Picks unfound words at random until one meets the conditions, then plays a drag over it. After
// 1000 misses it reveals nothing.
void WordGrid::RevealRandomWord(bool allowReversed, bool clockwiseDirections) {
  if (!_puzzle) return;
  std::vector<std::shared_ptr<Word>> unfound;
  for (const auto& word : _puzzle->Words())
    if (word && !word->Found() && word->FirstCell() && word->LastCell()) unfound.push_back(word);
  if (unfound.empty()) return;
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto pick =
        Tamsel::Utils::GeneralRandom().Next(0, static_cast<std::int32_t>(unfound.size()));
    const std::shared_ptr<Word> word = unfound[static_cast<std::size_t>(pick)];
    const int dx = word->LastCell()->X - word->FirstCell()->X;
    const int dy = word->LastCell()->Y - word->FirstCell()->Y;
    // With y counting up the screen, this admits words running right, down or diagonally
    // down-right: (2,5) to (2,1) passes, (4,1) to (1,1) does not.
    if (!allowReversed && !(dx >= 0 && dy <= 0)) continue;
    if (clockwiseDirections) {
      const Vector2Int wanted =
          _revealWordDirections[static_cast<std::size_t>(_revealWordDirectionsIndex)];
      if (sign(dx) != wanted.x || sign(dy) != wanted.y) continue;
      // Moves on only after a match, so rejected picks leave the wanted direction unchanged; 7
      // wraps to 0.
      _revealWordDirectionsIndex = (_revealWordDirectionsIndex + 1) % 8;
    }
    LetterCell* first = CellAt(word->FirstCell());
    LetterCell* last = CellAt(word->LastCell());
    if (!first || !last) return;
    // Going through the drag methods gives a reveal the same colouring, saving, animation and
    // completion as a player's find.
    OnDragStarted(*first);
    OnDrag(*first, last->transform().position());
    // The line of a drag that found nothing would stay on the grid otherwise.
    OnDragFinished();
    return;
  }
}
