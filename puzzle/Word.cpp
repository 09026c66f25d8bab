// Word and Proposition.
#include "puzzle/Word.h"

#include <algorithm>
#include <stdexcept>

namespace Tamsel::WordSearch {

// The letter is taken now; a later change to the cell does not reach _letters. Both members must
// keep the same length.
void Word::AddCell(WSCell* cell) {
  _cells.push_back(cell);
  _letters.push_back(cell->DisplayValue());
}

int Word::CompareTo(const Word& other) const {
  const int c = _letters.compare(other.ToString());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int Word::UnusedCellsCount() const {
  int n = 0;
  for (const WSCell* c : _cells)
    if (c->TraversingWordsCount == 0) ++n;
  return n;
}

void Proposition::AddCell(WSCell* cell) {
  Word::AddCell(cell);
  if (cell->IsEmpty()) ++_emptyCellsCount;
}

// Relies on the cell being as empty as when it was added, otherwise the count drifts. After Apply
// has written letters, call Clear before reusing the object.
void Proposition::PopCell() {
  if (_cells.empty()) return;
  const WSCell* last = _cells.back();
  _cells.pop_back();
  _letters.pop_back();
  if (last->IsEmpty()) --_emptyCellsCount;
}

void Proposition::Apply(std::string_view word, std::vector<WSCell*>& emptyCells,
                        std::vector<WSCell*>* usedCells) {
  // Tested before the first write, so a mismatch leaves the cells untouched.
  if (word.size() != _cells.size())
    throw std::invalid_argument("word length does not match the proposition");
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    WSCell* cell = _cells[i];
    cell->Value = word[i];
    // Cells already filled by a crossing word are not in the list and are passed over. Erasing in
    // place keeps the order that the generator's index draws depend on.
    const auto it = std::find(emptyCells.begin(), emptyCells.end(), cell);
    if (it != emptyCells.end()) emptyCells.erase(it);
  }
  _letters.assign(word);
  if (usedCells) usedCells->insert(usedCells->end(), _cells.begin(), _cells.end());
}

void Proposition::Clear() {
  _cells.clear();
  _letters.clear();
  _emptyCellsCount = 0;
}

}  // namespace Tamsel::WordSearch
