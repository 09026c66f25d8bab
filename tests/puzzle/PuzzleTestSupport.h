// Helpers of the puzzle tests: test lexicons and plain reference versions of search and generation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"

namespace PuzzleTest {

// The committed test word list (a few hundred common English words, uppercase).
const std::vector<std::string>& TestWords();

// Lexicon file bytes for uppercase A-Z words (and characters 91-96 for indexes 26-31).
std::vector<std::uint8_t> BuildLexicon(const std::vector<std::string>& words);

// Loads lexicon bytes with permutations drawn from a generator seeded with `permutationSeed`.
Tamsel::WordSearch::WSLex LoadLexicon(const std::vector<std::uint8_t>& bytes, int permutationSeed);

// Every word of a loaded lexicon, by walking the graph.
std::vector<std::string> AllWords(const Tamsel::WordSearch::WSLex& lex);

// The pattern search exactly as the format describes it: a plain depth-first walk.
std::vector<std::string> ReferenceFind(const Tamsel::WordSearch::WSLex& lex,
                                       std::string_view pattern, Tamsel::Utils::TSRandom& random);

// A puzzle built by a plain, separate rendering of the generation steps.
struct ReferencePuzzle {
  std::string letters;  // row by row
  // Hidden words in sorted order: letters and [x, y] of each cell.
  std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> words;
};
ReferencePuzzle ReferenceCreate(int width, int height, const Tamsel::WordSearch::WSLex& lex,
                                Tamsel::Utils::TSRandom& random);

// Whether two generators are at the same point of the same sequence.
bool SameState(Tamsel::Utils::TSRandom a, Tamsel::Utils::TSRandom b);

// The bytes of the 29-byte worked example (CAT, CAR).
std::vector<std::uint8_t> WorkedExample();

}  // namespace PuzzleTest
