// The puzzle model: cells, directions, reading runs as words, selections, found words, completion.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "puzzle/WSPuzzle.h"

namespace {

using Tamsel::WordSearch::Proposition;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSCell;
using Tamsel::WordSearch::WSColor;
using Tamsel::WordSearch::WSPuzzle;

// A puzzle with the given letters and words laid along the given cells.
struct Fixture {
  // The letters fill the grid row by row from the top left, so cell (x, y) takes letter y * w + x:
  // in a 3x3 grid of "ABCDEFGHI", cell (2, 1) takes index 5, 'F'. The word list stays empty; tests
  // that need words load the same letters again and keep the returned list.
  explicit Fixture(int w, int h, std::string_view letters) : puzzle(w, h) {
    puzzle.LoadExisting("en", letters);
  }
  // GetCell gives null outside the grid and its result is passed straight on, so x and y must lie
  // inside. The run is not added to the puzzle: it serves as a hidden word once pushed to the
  // list, or as a player's selection.
  std::shared_ptr<Word> Run(int x, int y, int dir, int size) {
    return puzzle.GetWord(puzzle.GetCell(x, y), dir, size);
  }
  WSPuzzle puzzle;
};

TEST(WSPuzzleModel, CellsAndNeighbours) {
  Fixture f(3, 3, "ABCDEFGHI");
  EXPECT_EQ(f.puzzle.GetCell(-1, 0), nullptr);
  EXPECT_EQ(f.puzzle.GetCell(3, 0), nullptr);
  EXPECT_EQ(f.puzzle.GetCell(0, 3), nullptr);
  EXPECT_EQ(f.puzzle.GetCell(0, -1), nullptr);
  ASSERT_NE(f.puzzle.GetCell(2, 2), nullptr);
  EXPECT_EQ(f.puzzle.GetCell(2, 1)->Value, 'F');
  EXPECT_EQ(f.puzzle.GetLetter(1, 2), 'H');

  // Direction indices turn counterclockwise from "right" in steps of 45 degrees. Rows count
  // downward, so "up" is dy = -1: index 1 is 45 degrees and leads from (1, 1) to (2, 0).
  const struct {
    int index, dx, dy;
  } steps[] = {{0, 1, 0},  {1, 1, -1}, {2, 0, -1}, {3, -1, -1},
               {4, -1, 0}, {5, -1, 1}, {6, 0, 1},  {7, 1, 1}};
  WSCell* centre = f.puzzle.GetCell(1, 1);
  for (const auto& s : steps) {
    EXPECT_EQ(WSPuzzle::Angles[s.index], 45 * s.index);
    EXPECT_EQ(f.puzzle.GetAdjacentCell(centre, s.index), f.puzzle.GetCell(1 + s.dx, 1 + s.dy))
        << s.index;
  }
  // Outward from the corners there is nothing.
  EXPECT_EQ(f.puzzle.GetAdjacentCell(f.puzzle.GetCell(0, 0), WSPuzzle::AngleIndexDiag2Rtl),
            nullptr);
  EXPECT_EQ(f.puzzle.GetAdjacentCell(f.puzzle.GetCell(2, 2), WSPuzzle::AngleIndexDiag2Ltr),
            nullptr);
  EXPECT_EQ(f.puzzle.GetAdjacentCell(f.puzzle.GetCell(2, 0), WSPuzzle::AngleIndexDiag1Ltr),
            nullptr);
  EXPECT_EQ(f.puzzle.GetAdjacentCell(f.puzzle.GetCell(0, 2), WSPuzzle::AngleIndexDiag1Rtl),
            nullptr);

  // The argument is an index from 0 to 7, not an angle in degrees, so 45 is refused just like the
  // values right outside the range.
  for (const int bad : {8, -1, 45}) {
    try {
      f.puzzle.GetAdjacentCell(centre, bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Unexpected angle : " + std::to_string(bad));
    }
  }
}

TEST(WSPuzzleModel, GetWordReadsStraightRuns) {
  Fixture f(3, 3, "ABCDEFGHI");
  // The size is an upper bound: a run stops at the grid's edge, so 10 steps along the diagonal
  // give only "AEI". The start cell is taken before the size counts, which is why sizes 0 and -3
  // still read "A".
  const struct {
    int x, y, dir, size;
    const char* letters;
  } cases[] = {
      {0, 0, 4, 5, "A"},   {0, 0, 7, 10, "AEI"}, {0, 0, 0, 2, "AB"}, {2, 2, 3, 3, "IEA"},
      {1, 2, 2, 9, "HEB"}, {0, 0, 0, 0, "A"},    {0, 0, 0, -3, "A"}, {2, 0, 5, 3, "CEG"},
  };
  for (const auto& c : cases) {
    const auto word = f.Run(c.x, c.y, c.dir, c.size);
    EXPECT_EQ(word->ToString(), c.letters) << c.x << "," << c.y << " dir " << c.dir;
    EXPECT_EQ(word->FirstCell(), f.puzzle.GetCell(c.x, c.y));
  }
  const auto diagonal = f.Run(0, 0, 7, 10);
  // A fatal check, because the next lines index into the cells.
  ASSERT_EQ(diagonal->Length(), 3);
  EXPECT_EQ(diagonal->Cells()[1], f.puzzle.GetCell(1, 1));
  EXPECT_EQ(diagonal->LastCell(), f.puzzle.GetCell(2, 2));
  EXPECT_EQ(diagonal->ToReverseString(), "IEA");
  EXPECT_EQ(Word().FirstCell(), nullptr);
  EXPECT_EQ(Word().LastCell(), nullptr);
}

TEST(WSPuzzleModel, SelectionsFindAndMarkWords) {
  Fixture f(4, 2, "CARXTOPX");
  // LoadExisting returns a reference to the puzzle's own word list, so pushing to it is what hides
  // the words. The letters repeat those of the fixture, whose constructor dropped that reference.
  auto& words = f.puzzle.LoadExisting("en", "CARXTOPX");
  words.push_back(f.Run(0, 0, 0, 3));  // CAR
  words.push_back(f.Run(0, 1, 0, 3));  // TOP
  words.push_back(f.Run(1, 1, 0, 2));  // OP

  // Only the letters count, in the direction dragged.
  EXPECT_EQ(f.puzzle.IsValid(*f.Run(0, 0, 0, 3)), words[0]);
  EXPECT_EQ(f.puzzle.IsValid(*f.Run(2, 0, 4, 3)), nullptr);  // RAC: CAR backwards
  EXPECT_EQ(f.puzzle.IsValid(*f.Run(0, 0, 0, 2)), nullptr);  // CA: part of a word
  EXPECT_FALSE(f.puzzle.IsCompleted());

  const WSColor red{1, 0, 0, 1};
  auto selection = f.Run(0, 0, 0, 3);
  // MarkFound identifies the hidden word by its address in the list, so the pointer must come from
  // the list (here through IsValid) and not from a selection with equal letters.
  const Word* hidden = f.puzzle.IsValid(*selection).get();
  f.puzzle.MarkFound(hidden, selection, red);
  // The selection takes the hidden word's place at the same index instead of being appended, so
  // the count stays at 3 and the list then holds the player's own run with its colour.
  ASSERT_EQ(f.puzzle.Words().size(), 3u);
  EXPECT_EQ(f.puzzle.Words()[0], selection);
  EXPECT_TRUE(selection->Found());
  EXPECT_EQ(selection->Color(), red);
  EXPECT_EQ(f.puzzle.IsValid(*f.Run(0, 0, 0, 3)), nullptr);  // already found
  EXPECT_THROW(f.puzzle.MarkFound(hidden, f.Run(0, 0, 0, 3), red), std::invalid_argument);

  for (int i = 1; i < 3; ++i) {
    // A copy stands in for the player's selection: it has the same letters but is a different
    // object from the list entry it replaces.
    auto s = std::make_shared<Word>(*f.puzzle.Words()[i]);
    f.puzzle.MarkFound(f.puzzle.Words()[i].get(), s, red);
  }
  EXPECT_TRUE(f.puzzle.IsCompleted());
  EXPECT_TRUE(f.puzzle.IsCompleted());

  // With no words at all there is nothing left to find, so the puzzle counts as completed.
  WSPuzzle none(2, 2);
  none.LoadExisting("en", "ABCD");
  EXPECT_TRUE(none.IsCompleted());
}

TEST(WSPuzzleModel, FirstUnfoundWordWithTheLetters) {
  Fixture f(3, 2, "ABCABC");
  auto& words = f.puzzle.LoadExisting("en", "ABCABC");
  words.push_back(f.Run(0, 0, 0, 3));
  words.push_back(f.Run(0, 1, 0, 3));
  // The selection lies on the second row, yet the first list entry is returned: position plays no
  // part, and among equal words the list order decides.
  EXPECT_EQ(f.puzzle.IsValid(*f.Run(0, 1, 0, 3)), words[0]);
  // A found word is skipped by the search, so the same letters now lead to the second entry, even
  // when selected on the first row.
  words[0]->SetFound({});
  EXPECT_EQ(f.puzzle.IsValid(*f.Run(0, 0, 0, 3)), words[1]);
}

TEST(WSPuzzleModel, LettersListAndText) {
  WSPuzzle p(2, 2);
  // Letters alone do not make a puzzle ready: the answer is the same before and after the load,
  // while the word list is empty.
  EXPECT_FALSE(p.IsReady());
  p.LoadExisting("fr", "ABCD");
  EXPECT_EQ(p.LettersList(), "ABCD");
  EXPECT_EQ(p.ToString(), "AB\nCD\n");
  EXPECT_EQ(p.Language(), "fr");
  EXPECT_FALSE(p.IsReady());

  // Fewer letters than cells is allowed: "AB" fills the first row and empties the second, which
  // held "CD". More letters than cells throws, as the five letters for four cells show below.
  p.LoadExisting("fr", "AB");
  EXPECT_EQ(p.ToString(), "AB\n..\n");
  EXPECT_TRUE(p.GetCell(0, 1)->IsEmpty());
  EXPECT_EQ(p.GetCell(0, 1)->ToString(), ".");
  // An empty cell holds a zero character and only prints as a dot. The explicit length 4 is needed
  // because a plain literal would end at the first zero and compare as "AB".
  EXPECT_EQ(p.LettersList(), std::string("AB\0\0", 4));
  EXPECT_THROW(p.LoadExisting("fr", "ABCDE"), std::invalid_argument);
}

TEST(WSPuzzleModel, WordOrdering) {
  // One static grid serves all calls, and each call overwrites the letters of the one before. The
  // words compared below must therefore not depend on what the grid holds at that moment. Twelve
  // cells in one row limit the letters to twelve.
  const auto word = [](const char* letters) {
    static WSPuzzle grid(12, 1);
    grid.LoadExisting("en", letters);
    return *grid.GetWord(grid.GetCell(0, 0), 0, static_cast<int>(std::string(letters).size()));
  };
  const Word ab = word("AB"), abc = word("ABC"), b = word("B"), z = word("Z"), bracket = word("[");
  // A word sorts before a longer one that it begins, but letters outrank length: "ABC" comes
  // before "B".
  EXPECT_LT(ab.CompareTo(abc), 0);
  EXPECT_LT(abc.CompareTo(b), 0);
  EXPECT_GT(b.CompareTo(ab), 0);
  EXPECT_EQ(ab.CompareTo(word("AB")), 0);
  // '[' directly follows 'Z' in ASCII, so this holds for a comparison by plain character code.
  EXPECT_LT(z.CompareTo(bracket), 0);
}

TEST(WSPuzzleModel, PropositionGrowsShrinksAndApplies) {
  WSPuzzle p(4, 1);
  p.LoadExisting("en", "");
  // The only letter is set by hand, leaving cells 0, 2 and 3 empty. The list of empty cells has to
  // match that state, since Apply removes entries from it.
  p.GetCell(1, 0)->Value = 'A';
  std::vector<WSCell*> empty = {p.GetCell(0, 0), p.GetCell(2, 0), p.GetCell(3, 0)};
  Proposition prop;
  for (int x = 0; x < 3; ++x) prop.AddCell(p.GetCell(x, 0));
  EXPECT_EQ(prop.ToString(), ".A.");
  EXPECT_EQ(prop.EmptyCellsCount(), 2);
  prop.PopCell();
  EXPECT_EQ(prop.ToString(), ".A");
  EXPECT_EQ(prop.EmptyCellsCount(), 1);
  prop.AddCell(p.GetCell(2, 0));
  EXPECT_EQ(prop.UnusedCellsCount(), 3);
  // A cell counts as unused while no word runs through it, whether or not it has a letter. Marking
  // the 'A' cell as crossed once lowers the count from 3 to 2.
  p.GetCell(1, 0)->TraversingWordsCount = 1;
  EXPECT_EQ(prop.UnusedCellsCount(), 2);

  std::vector<WSCell*> used;
  // Writing "CAT" over ".A." fills cells 0 and 2 and takes them off the empty list, so only cell 3
  // remains there. The list of used cells receives all three, including the one that already held
  // 'A'.
  prop.Apply("CAT", empty, &used);
  EXPECT_EQ(prop.ToString(), "CAT");
  EXPECT_EQ(p.GetCell(2, 0)->Value, 'T');
  EXPECT_EQ(empty, std::vector<WSCell*>{p.GetCell(3, 0)});
  EXPECT_EQ(used.size(), 3u);
  EXPECT_EQ(prop.EmptyCellsCount(), 2);  // left as it was
  // The text must have one letter per cell: two letters for three cells are refused.
  EXPECT_THROW(prop.Apply("CA", empty, nullptr), std::invalid_argument);

  Proposition none;
  // Removing from an empty proposition has no effect, so the length cannot drop below zero.
  none.PopCell();
  EXPECT_EQ(none.Length(), 0);
}

}  // namespace
