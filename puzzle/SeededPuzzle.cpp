/*
 * Checks the size, scatters a lexicon with a local generator, then reseeds the shared one and
 * fills the caller's puzzle.
 */
#include "puzzle/SeededPuzzle.h"

#include <stdexcept>
#include <utility>

#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"

namespace Tamsel::WordSearch {

void BuildSeededPuzzle(WSPuzzle& puzzle, std::shared_ptr<const WSLexTables> tables,
                       const PuzzleKey& key) {
  if (puzzle.Width() != key.width || puzzle.Height() != key.height)
    throw std::invalid_argument("the puzzle's size is not the key's");
  Utils::TSRandom permutations(key.seed);
  const WSLex lex(std::move(tables), permutations);
  // Reached only after the size and table checks, so their throws leave the shared generator's
  // sequence alone.
  WSPuzzle::Random().Seed(key.seed);
  puzzle.Create(key.language, lex);
}

}  // namespace Tamsel::WordSearch
