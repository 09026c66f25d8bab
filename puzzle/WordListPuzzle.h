// WordListPuzzle: a puzzle that hides the words of one's own list, beside the game's generator.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/LetterMap.h"
#include "puzzle/OwnWordList.h"
#include "puzzle/WSPuzzle.h"

namespace Tamsel::Utils {
class TSRandom;
}

namespace Tamsel::WordSearch {

class WSLex;

// Direction indexes allowed for placing words: bit i stands for direction index i.
using DirectionSet = std::uint8_t;
constexpr DirectionSet AllDirections = 0xFF;

// A comma-separated list of direction names: right, left, down, up, down-right, down-left,
// up-right, up-left, or "all". Throws std::invalid_argument naming an unknown one.
DirectionSet ParseDirections(std::string_view text);
// The names of a set, comma-separated, in direction index order.
std::string DirectionNames(DirectionSet directions);
// The longest straight run of cells a word may take in a width x height grid in these directions.
int LongestRun(int width, int height, DirectionSet directions);

// How often each letter index 0-31 is drawn to fill a cell.
using LetterWeights = std::array<std::uint32_t, LetterMap::LetterCount>;
// The letter frequencies of a lexicon: how often each letter occurs over all its words, scaled so
// that the weights add up to about 2^20 (a letter that occurs keeps a weight of at least 1).
// Every letter of `letters` gets weight 1 when the lexicon holds no word.
LetterWeights LexiconLetterWeights(const WSLex& lex, const LetterMap& letters = {});
// Equal weights for A-Z and the mapped letters of `letters`.
LetterWeights AlphabetWeights(const LetterMap& letters);

struct WordListPuzzle {
  std::shared_ptr<WSPuzzle> puzzle;  // the placed words are its Words, sorted
  std::vector<ListedWord> unplaced;  // in list order
};

// Lays the words of `list` in a new width x height puzzle and fills the other cells.
//
// 1. The words are taken longest first (equal lengths in list order).
// 2. A placement of a word is a start cell and a direction of `directions` such that the word
//    lies inside the grid, every cell is empty or already holds that word's letter, and no two
//    neighbouring cells of it are both covered by words laid along the same line (either way),
//    so words cross but never run along each other and none hides inside another. A word longer
//    than LongestRun has none.
// 3. A depth-first search lays the words in that order: at each word, its placements in a
//    random order that gives every direction an equal chance whatever its room (the placements
//    of each direction, in cell order, are shuffled by Fisher-Yates: for i from 0 to count - 2,
//    swap i with a draw from [i, count), directions in index order; then the next placement is
//    taken from a direction drawn from [0, directions with placements left)), each followed by the
//    rest of the search, and last the word left out. The search ends at the first arrangement
//    that lays every word; after SearchBudget placements checked, or when no arrangement can lay
//    more words than the best so far, the best (most words laid, the first found among equals)
//    is kept.
// 4. Each empty cell, in array order, gets a letter drawn from `fill` (a draw from [0, total
//    weight) picks the letter whose range of the running total holds it).
// Draws come from `random` only, so a seed and a list give the same puzzle everywhere. Throws
// std::invalid_argument for a size outside 1-256 or weights that are all 0.
WordListPuzzle BuildWordListPuzzle(const OwnWordList& list, std::string_view language, int width,
                                   int height, DirectionSet directions, const LetterWeights& fill,
                                   Utils::TSRandom& random);

// Placements checked (start cell and direction, for one word) before the search settles for its
// best arrangement; the first arrangement is always finished.
constexpr std::uint64_t SearchBudget = 2000000;

}  // namespace Tamsel::WordSearch
