// WSCell: one letter cell of the puzzle grid.
#pragma once

#include <cstdint>
#include <string>

namespace Tamsel::WordSearch {

class WSCell {
 public:
  WSCell(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

  std::int32_t X;
  std::int32_t Y;
  // The letter (character code 65-96: "A"-"Z" and the six lexicon letters after them); 0 while
  // the cell is still empty during generation.
  char Value = 0;
  // How many hidden words are laid across this cell.
  std::int32_t TraversingWordsCount = 0;

  bool IsEmpty() const { return Value == 0; }
  char DisplayValue() const { return IsEmpty() ? '.' : Value; }
  std::string ToString() const { return std::string(1, DisplayValue()); }
};

}  // namespace Tamsel::WordSearch
