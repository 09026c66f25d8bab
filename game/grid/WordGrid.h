// WordGrid: the letter grid view, drag selection, found-word capsules and the puzzle's completion.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/grid/GridGeometry.h"
#include "game/grid/WordGridSettings.h"
#include "game/input/IGridSurface.h"
#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectGrid.h"
#include "puzzle/WSPuzzle.h"

namespace Engine {
class Camera;
class GameObject;
class Line;
struct LineMaterial;
class Text;
}  // namespace Engine
namespace Tamsel {
class FrameTimer;
namespace Utils {
class IndexedObjectPool;
}
}  // namespace Tamsel

class DataManager;
class GridInputHandler;
class IWordGridHost;
class LetterCell;
class WordList;

// Shows a WSPuzzle as a block of pooled letter cells sized to the free space of the game
// camera's view, centred on this object. The object also carries the GridInputHandler that
// feeds the drag callbacks and the FrameTimer that is the game clock. Main thread only.
class WordGrid : public Engine::Component, public WordGridSettings, public IGridSurface {
 public:
  using Puzzle = std::shared_ptr<Tamsel::WordSearch::WSPuzzle>;

  WordGrid() = default;
  // A copy takes the settings and references (one Settings value); it shows no puzzle.
  WordGrid(const WordGrid& other);

  using Settings = WordGridSettings;

  // Shows `puzzle` as a new game: timer reset and started.
  void DisplayPuzzle(Puzzle puzzle);
  // Shows the current puzzle again, keeping the timer (after layout changes).
  void RecreateGrid();

  const Puzzle& puzzle() const { return _puzzle; }
  const Engine::RectGrid<LetterCell*>& grid() const { return _grid; }
  const Engine::RectMap& gridMap() const { return _gridMap; }
  float currentCellSize() const { return _currentCellSize; }
  // Lines of found words, in the order found (or listed, after a display).
  const std::vector<Engine::Line*>& lines() const { return _lines; }
  Engine::Line* currentLine() const { return _currentLine; }
  Tamsel::FrameTimer* timer() const { return _timer; }

  // The surface the grid input reads.
  Engine::Camera* gridCamera() const override { return gameCamera; }
  LetterCell* CellAtLocal(Engine::Vector3 gridSpacePosition) const override;

  // The shown grid's outer edges in window pixels from the top-left corner, y down (x, y of the
  // top-left corner; width, height); empty without a puzzle.
  Engine::Rect WindowRect() const;
  // One cell's side in window pixels.
  float CellWindowPixels() const;

  // Free space for the grid in world units of the game camera (x, y from the top-left of the
  // view; width, height).
  Engine::Rect GetPuzzleBounds() const;
  // Cell size in world units for the screen now.
  float GetPreferredCellSize() const;
  // (columns, rows) that fit the screen now.
  Engine::Vector2Int preferredPuzzleSize() const;
  // The cell size, world units, a puzzle of `size` cells is shown with now: the preferred one,
  // smaller when the puzzle needs more room than is free. 0 when there is no free room.
  float FittedCellSize(Engine::Vector2Int size) const;
  // A puzzle of `size` fits the free room now with cells of at least minLegibleCellDip.
  bool FitsLegibly(Engine::Vector2Int size) const;
  // The smallest puzzle (minPuzzleSize) fits legibly: a new puzzle can be built.
  bool HasRoomForNewPuzzle() const { return FitsLegibly(minPuzzleSize); }

  Engine::Color letterColor() const { return _letterColor; }
  // Recolours every letter.
  void SetLetterColor(Engine::Color color);

  void SetTimeElapsed(float seconds);
  // Saves the game on screen with the clock now, when it is not solved, also before its first
  // found word. Runs when the application goes to the background or quits, so neither the
  // puzzle nor the clock is lost by closing the window.
  void SaveProgress();

  // Find a random unfound word as a player's drag over it would.
  void RevealRandomWord();
  void RevealRandomWord_NoReversedWords();
  void RevealRandomWord_NextDirection();

  // Drag callbacks, attached to the input handler.
  void OnDragStarted(LetterCell& cell);
  // Returns whether a word was found (the drag is then over).
  bool OnDrag(LetterCell& fromCell, Engine::Vector3 pointerWorldPosition);
  void OnDragFinished();

  // Click-to-select: a click on a letter anchors it (a ring around it); a click on a letter in
  // one of the eight directions from the anchor selects the run between them as a drag from
  // the anchor to it would, and drops the anchor; a click that is not in a straight line moves
  // the anchor there. A click on the anchor, off the grid (null) or the back key drops it.
  void OnCellClicked(LetterCell* cell);
  void DropAnchor();
  LetterCell* anchor() const { return _anchor; }
  // The short lines the anchor's ring is drawn with; empty without an anchor.
  const std::vector<Engine::Line*>& anchorRing() const { return _anchorRing; }

  // The keyboard cursor: the first cursor key of a puzzle shows it on the top-left cell; the
  // arrows (and the number pad) move it a cell at a time, the pad's corners along a diagonal,
  // stopping at the edges; Home and End go to the row's first and last cell, Page Up and Page
  // Down to the column's top and bottom. Return or Space clicks the letter under it. While a
  // dialog is open over the grid none of these keys reach it.
  const std::optional<Engine::Vector2Int>& cursor() const { return _cursor; }
  // The lines of the box drawn round the cursor's cell; empty while it is hidden.
  const std::vector<Engine::Line*>& cursorBox() const { return _cursorBox; }

  // The drag geometry of GridGeometry, for the grid's callers.
  static int DragDirection(Engine::Vector3 start, Engine::Vector3 pointer) {
    return GridGeometry::DragDirection(start, pointer);
  }
  static int DirectionIndexForAngle(float angle) {
    return GridGeometry::DirectionIndexForAngle(angle);
  }
  static int DragLength(Engine::Vector3 start, Engine::Vector3 pointer, int direction,
                        float cellSize) {
    return GridGeometry::DragLength(start, pointer, direction, cellSize);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  const Engine::Camera* camera() const;
  static Engine::Color ToColor(const Tamsel::WordSearch::WSColor& c) {
    return {c.r, c.g, c.b, c.a};
  }
  static Tamsel::WordSearch::WSColor ToWSColor(const Engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
  }
  void EnsureComponents();
  void DisplayPuzzle(Puzzle puzzle, bool isUpdate);
  void DestroyLines();
  Engine::Line* CreateLine(Engine::Color color);
  void UpdateLine(Engine::Line* line, const Tamsel::WordSearch::Word* word);
  LetterCell* CellAt(const Tamsel::WordSearch::WSCell* cell) const;
  void MarkWordFound(const std::shared_ptr<Tamsel::WordSearch::Word>& hidden,
                     const std::shared_ptr<Tamsel::WordSearch::Word>& selection);
  void AnimateWordFound(const Tamsel::WordSearch::Word& word);
  void UpdateWordsLeft();
  void OnTimerTick();
  void OnFontChanged();
  void RevealRandomWord(bool allowReversed, bool clockwiseDirections);
  std::string DisplayText(const std::string& letters) const;
  static constexpr float MinCurrentWordFontSize = 9;
  // The selection's letters in the top bar, in a smaller size where they are wider than the
  // label (a long word in a narrow window).
  void ShowCurrentWord(const std::string& letters);

  Puzzle _puzzle;
  Engine::RectGrid<LetterCell*> _grid;
  Engine::RectMap _gridMap;
  std::vector<Engine::Line*> _lines;
  Engine::Line* _currentLine = nullptr;
  GridInputHandler* _inputHandler = nullptr;
  Tamsel::FrameTimer* _timer = nullptr;
  float _currentCellSize = 1;
  float _currentWordFontSize = 0;  // the top bar label's own size, taken at its first word
  int _nextColorIndex = 0;
  Engine::Color _letterColor = Engine::Color::Black();
  static constexpr std::array<Engine::Vector2Int, 8> _revealWordDirections{
      {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
  int _revealWordDirectionsIndex = 0;
  // One material for every line of the process, copied from the first line's own.
  static inline std::shared_ptr<const Engine::LineMaterial> _sharedLineMaterial;

  void ShowAnchorRing();
  void UpdateCursor();
  void ShowCursorBox();
  void HideCursor();
  // The lines of the anchor ring and the cursor box: the letters' colour, a width that
  // follows the cell size.
  Engine::Line& CreateMarkLine(const char* name, Engine::Vector3 a, Engine::Vector3 b);
  std::optional<Engine::Vector2Int> _cursor;
  std::vector<Engine::Line*> _cursorBox;
  LetterCell* _anchor = nullptr;
  std::vector<Engine::Line*> _anchorRing;

  bool _componentsTaken = false;
  Tamsel::Subscription _tickSubscription;
  Tamsel::Subscription _fontSubscription;
};
