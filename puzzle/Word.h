// Word: a run of grid cells in reading order, laid by the generator or selected by the player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/WSCell.h"

namespace Tamsel::WordSearch {

// RGBA, each channel 0 to 1.
struct WSColor {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
  bool operator==(const WSColor&) const = default;
};

class Word {
 public:
  Word() = default;
  Word(const Word&) = default;
  Word& operator=(const Word&) = default;
  virtual ~Word() = default;

  // Appends the cell and its letter ("." when empty).
  virtual void AddCell(WSCell* cell);
  virtual std::string ToString() const { return _letters; }
  // Ordinal comparison of the letters, character code by character code: <0, 0 or >0.
  int CompareTo(const Word& other) const;

  const std::vector<WSCell*>& Cells() const { return _cells; }
  const std::string& Letters() const { return _letters; }
  WSCell* FirstCell() const { return _cells.empty() ? nullptr : _cells.front(); }
  WSCell* LastCell() const { return _cells.empty() ? nullptr : _cells.back(); }
  int Length() const { return static_cast<int>(_cells.size()); }
  // Cells that no laid word crosses.
  int UnusedCellsCount() const;
  std::string ToReverseString() const { return std::string(_letters.rbegin(), _letters.rend()); }

  bool Found() const { return _found; }
  const WSColor& Color() const { return _color; }
  void SetFound(const WSColor& color) {
    _color = color;
    _found = true;
  }

 protected:
  std::vector<WSCell*> _cells;
  std::string _letters;

 private:
  bool _found = false;
  WSColor _color{};
};

// The candidate word the generator grows and shrinks; its letters are a lexicon pattern.
class Proposition : public Word {
 public:
  void AddCell(WSCell* cell) override;
  // Removes the last cell, if any.
  void PopCell();
  // Writes `word` into the cells, takes them out of `emptyCells` (order of the rest kept) and,
  // when given, appends them to `usedCells`. EmptyCellsCount stays as it was.
  void Apply(std::string_view word, std::vector<WSCell*>& emptyCells,
             std::vector<WSCell*>* usedCells);
  int EmptyCellsCount() const { return _emptyCellsCount; }
  // Back to no cells, keeping the buffers.
  void Clear();

 private:
  std::int32_t _emptyCellsCount = 0;
};

}  // namespace Tamsel::WordSearch
