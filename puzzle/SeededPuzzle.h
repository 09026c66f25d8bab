// SeededPuzzle: builds the one puzzle a PuzzleKey names.
#pragma once

#include <memory>

#include "puzzle/PuzzleCode.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"

namespace Tamsel::WordSearch {

// Fills `puzzle` (of the key's size) as `wsgen --lang L --size WxH --seed S` prints it first:
// the lexicon's child order and the generator both start from the key's seed. Reseeds
// WSPuzzle::Random, so it runs where puzzles are generated. Throws std::invalid_argument when the
// puzzle's size is not the key's or the tables are null.
void BuildSeededPuzzle(WSPuzzle& puzzle, std::shared_ptr<const WSLexTables> tables,
                       const PuzzleKey& key);

}  // namespace Tamsel::WordSearch
