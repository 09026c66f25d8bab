// WSPuzzle: the letter grid with its hidden words, the eight directions and the generator.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/WSCell.h"
#include "puzzle/WSLex.h"
#include "puzzle/Word.h"

namespace Tamsel::Utils {
class TSRandom;
}

namespace Tamsel::WordSearch {

class WSPuzzle {
 public:
  using WordList = std::vector<std::shared_ptr<Word>>;

  // Generation constants.
  static constexpr int MaxLoopCount = 100;
  static constexpr int MaxWordLength = 12;
  static constexpr int AdditionalMaxEmptyCells = 5;
  static constexpr float Avoid3LettersChance = 0.99f;
  static constexpr float NeedsMoreThan1UnusedCellChance = 0.92f;

  // Direction indexes and their angles in degrees. An angle of 90 steps to row y - 1.
  static constexpr int AngleIndexHorizontalLtr = 0;
  static constexpr int AngleIndexDiag1Ltr = 1;
  static constexpr int AngleIndexVerticalBtt = 2;
  static constexpr int AngleIndexDiag2Rtl = 3;
  static constexpr int AngleIndexHorizontalRtl = 4;
  static constexpr int AngleIndexDiag1Rtl = 5;
  static constexpr int AngleIndexVerticalTtb = 6;
  static constexpr int AngleIndexDiag2Ltr = 7;
  static constexpr int AngleHorizontalLtr = 0;
  static constexpr int AngleDiag1Ltr = 45;
  static constexpr int AngleVerticalBtt = 90;
  static constexpr int AngleDiag2Rtl = 135;
  static constexpr int AngleHorizontalRtl = 180;
  static constexpr int AngleDiag1Rtl = 225;
  static constexpr int AngleVerticalTtb = 270;
  static constexpr int AngleDiag2Ltr = 315;
  static constexpr std::array<int, 8> Angles = {
      AngleHorizontalLtr, AngleDiag1Ltr, AngleVerticalBtt, AngleDiag2Rtl,
      AngleHorizontalRtl, AngleDiag1Rtl, AngleVerticalTtb, AngleDiag2Ltr};

  // The generator shared by puzzle generation and the lexicon search: created on first use with
  // a clock seed; Seed() it to reproduce a puzzle. Used by the generation thread only.
  static Utils::TSRandom& Random();

  // Stores the size only; cells exist after Create or LoadExisting.
  WSPuzzle(int width, int height);
  // Words point into the puzzle's own cells, so a puzzle is not copied.
  WSPuzzle(const WSPuzzle&) = delete;
  WSPuzzle& operator=(const WSPuzzle&) = delete;
  WSPuzzle(WSPuzzle&&) = default;
  WSPuzzle& operator=(WSPuzzle&&) = default;

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::string& Language() const { return _language; }
  const WordList& Words() const { return _words; }
  bool IsReady() const { return _isReady; }

  // Rebuilds a saved puzzle: cell i gets letters[i]; `words` becomes the word list, which the
  // caller may go on filling through the returned reference. Throws std::invalid_argument when
  // `letters` is longer than the grid.
  WordList& LoadExisting(std::string_view language, std::string_view letters, WordList words = {});
  // Every cell's Value in array order.
  std::string LettersList() const;

  WSCell* GetCell(int x, int y);
  const WSCell* GetCell(int x, int y) const;
  // The letter of an in-grid cell, "." when empty.
  char GetLetter(int x, int y) const;
  // The neighbour one step away in direction `index`, or null at the edge. Throws
  // std::invalid_argument("Unexpected angle : <index>") for an index outside 0-7.
  WSCell* GetAdjacentCell(const WSCell* cell, int index);
  // `cell` and its successive neighbours in direction `index`, up to `size` cells or the grid's
  // end; at least the starting cell.
  std::shared_ptr<Word> GetWord(WSCell* cell, int index, int size);
  // The first unfound hidden word with exactly the letters of `testWord`, or null.
  std::shared_ptr<Word> IsValid(const Word& testWord) const;
  // Marks `found` with `color` and puts it in the place of `word` (located by identity). Throws
  // std::invalid_argument when `word` is not a hidden word.
  void MarkFound(const Word* word, std::shared_ptr<Word> found, const WSColor& color);
  bool IsCompleted();
  // One line per row, each ended by "\n".
  std::string ToString() const;

  // Fills the grid with words from `lex` and random letters. Throws std::invalid_argument when
  // the grid has no cells.
  void Create(std::string_view language, const WSLex& lex);
  // Whether `test` equals, contains or lies inside a hidden word, read either way.
  bool Exists(std::string_view test) const;

  // Derived limits of generation for a grid of n cells.
  static int EmptyCellAllowance(int n);
  static int MaxLengthReduction(int n) { return n / 100; }

 private:
  void Initialize(std::string_view language);
  bool FindWordForCell(WSCell* cell, int index, int maxReduction);

  int _width;
  int _height;
  std::string _language;
  WordList _words;
  bool _isReady = false;
  bool _isCompleted = false;
  std::vector<WSCell> _cells;
  std::vector<WSCell*> _emptyCells;
  const WSLex* _lex = nullptr;
  // Scratch of the generator, kept to avoid allocations per attempt.
  Proposition _proposition;
  std::vector<std::string> _candidates;
  WSLex::PrefixCounts _prefixCounts;
};

}  // namespace Tamsel::WordSearch
