// Puzzles from one's own words: reading and folding lists, placement, directions and the fill.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PuzzleTestSupport.h"
#include "puzzle/LetterMap.h"
#include "puzzle/OwnWordList.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WordListPuzzle.h"

namespace {

using Tamsel::Utils::TSRandom;
using namespace Tamsel::WordSearch;

// Tests the path from a typed word list to a finished puzzle. OwnWordListReader folds the text
// into words using a language's LetterMap, and BuildWordListPuzzle lays them in a grid under a
// direction set, fills the other cells by letter weights and reports what did not fit. The reader
// tests use Map and Folded; most placement tests go through Build, which runs the whole path for
// English with a fresh generator, so a seed fixes the result. The last tests cover the weights
// themselves.
LetterMap Map(std::string_view language) {
  // Codes start at 26 because 0 to 25 belong to A to Z.
  if (language == "de") return LetterMap::Parse("26\tÄ\n27\tÖ\n28\tÜ\n");
  if (language == "es") return LetterMap::Parse("26\tÑ\n");
  if (language == "pl") return LetterMap::Parse("26\tŁ\n27\tĘ\n28\tĆ\n29\tŚ\n30\tĄ\n31\tÓ\n");
  // With an empty map there are no extra letters, so accented ones fold to their base: "élève" in
  // French becomes ELEVE.
  return {};
}

// The folded words of a list, shown through the language's letters.
std::vector<std::string> Folded(const OwnWordList& list, const LetterMap& map) {
  std::vector<std::string> out;
  // The letters are codes, so they must be decoded with the same map the list was read with.
  for (const auto& w : list.words) out.push_back(map.Decode(w.letters));
  return out;
}

TEST(OwnWordList, ReadsAndFoldsLists) {
  const struct {
    const char* name;
    const char* language;
    const char* text;
    std::vector<std::string> words;
    std::vector<int> lines;
  } cases[] = {
      {"plain", "en", "cat\ndog\n", {"CAT", "DOG"}, {1, 2}},
      {"accents fold to the base letter",
       "en",
       "Café\nNaïve\nÅngström\n",
       {"CAFE", "NAIVE", "ANGSTROM"},
       {1, 2, 3}},
      {"French accents", "fr", "élève\nGARÇON\nfenêtre", {"ELEVE", "GARCON", "FENETRE"}, {1, 2, 3}},
      {"German keeps its umlauts, folds ß",
       "de",
       "Äpfel\nstraße\nGrüße\nCafé",
       {"ÄPFEL", "STRASSE", "GRÜSSE", "CAFE"},
       {1, 2, 3, 4}},
      {"Spanish keeps Ñ", "es", "niño\nAÑO\ncanción", {"NIÑO", "AÑO", "CANCION"}, {1, 2, 3}},
      {"Polish keeps its six letters",
       "pl",
       "łąka\nŚWIĘTO\nćma\nwóz",
       {"ŁĄKA", "ŚWIĘTO", "ĆMA", "WÓZ"},
       {1, 2, 3, 4}},
      {"umlauts fold outside German", "en", "Über\nmañana", {"UBER", "MANANA"}, {1, 2}},
      {"duplicates count once", "en", "Cat\nCAT\ndog\ncat", {"CAT", "DOG"}, {1, 3}},
      {"empty lines, blanks and CRLF",
       "en",
       "\xEF\xBB\xBF\r\n\n  cat \r\n\t\ndog\t\n\n",
       {"CAT", "DOG"},
       {3, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LetterMap map = Map(c.language);
    const OwnWordList list = OwnWordListReader::Read(c.text, map, c.language);
    EXPECT_EQ(Folded(list, map), c.words);
    std::vector<int> lines;
    for (const auto& w : list.words) lines.push_back(w.line);
    EXPECT_EQ(lines, c.lines);
  }
  const OwnWordList dup = OwnWordListReader::Read("Cat\nCAT\ndog\ncat", {}, "en");
  EXPECT_EQ(dup.duplicates, (std::vector<std::pair<int, int>>{{2, 1}, {4, 1}}));
  // The spelling as typed is kept beside the folded letters, taken from the first appearance.
  EXPECT_EQ(dup.words[0].written, "Cat");
}

// A bad line refuses the whole list with a WordListError; nothing is skipped. The byte pair C3 28
// is invalid UTF-8 because C3 needs a continuation byte after it and 28 is not one.
TEST(OwnWordList, RefusesBadListsWithTheLine) {
  const struct {
    const char* language;
    // A std::string, since the oversized text is built at run time.
    std::string text;
    // Zero when the error concerns the whole list rather than one line.
    int line;
    const char* message;
  } cases[] = {
      {"en", "", 0, "the list holds no word"},
      {"en", "\n  \n\r\n", 0, "the list holds no word"},
      {"en", "cat\nice cream\n", 2,
       "line 2: 'ice cream': ' ' is not a letter of the language 'en'"},
      {"en", "cat\n\ndon't", 3, "line 3: 'don't': ''' is not a letter of the language 'en'"},
      {"en", "Ωmega", 1, "line 1: 'Ωmega': 'Ω' is not a letter of the language 'en'"},
      {"en", "cœur", 1, "line 1: 'cœur': 'œ' is not a letter of the language 'en'"},
      {"pl", "żółw", 1, "line 1: 'żółw': 'ż' is not a letter of the language 'pl'"},
      {"en", "cat\nR2D2", 2, "line 2: 'R2D2': '2' is not a letter of the language 'en'"},
      {"en", "cat\na\n", 2, "line 2: 'a' is shorter than 2 letters"},
      {"en", "ok\n\xC3\x28\n", 2, "line 2: the line is not valid UTF-8"},
      {"en", std::string(OwnWordListReader::MaxBytes + 1, 'a'), 0,
       "the list is larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    // Cut to 40 bytes, or a failure in the oversized case would print more than a million
    // characters.
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      OwnWordListReader::Read(c.text, Map(c.language), c.language);
      // Reached only when Read accepts the list.
      ADD_FAILURE() << "no error";
    } catch (const WordListError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Builds 1001 different three-letter words by writing i in base 26, lowest digit first: 0 gives
  // AAA, 27 gives BBA, 1000 gives MMB. They must differ, or they would merge as duplicates. At
  // 4004 bytes the text is far below the byte limit, so the number of words is what gets refused.
  std::string many;
  for (int i = 0; i <= 1000; ++i) {
    many += static_cast<char>('A' + i % 26);
    many += static_cast<char>('A' + i / 26 % 26);
    many += static_cast<char>('A' + i / 676);
    many += '\n';
  }
  EXPECT_THROW(OwnWordListReader::Read(many, {}, "en"), WordListError);
}

// A direction set has one bit per direction index, counted counter-clockwise from right at 0, so
// up is 2, left is 4 and down is 6.
TEST(WordListPuzzle, Directions) {
  EXPECT_EQ(ParseDirections("all"), AllDirections);
  EXPECT_EQ(ParseDirections("right,down"), (1 << 0) | (1 << 6));
  EXPECT_EQ(ParseDirections("up-right,up,up-left,left,down-left,down-right"),
            (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 7));
  // Names come out in index order, whatever order they were given in.
  EXPECT_EQ(DirectionNames(ParseDirections("down,right")), "right,down");
  EXPECT_THROW(ParseDirections("sideways"), std::invalid_argument);
  // The trailing comma leaves an empty name, which is refused like an unknown one.
  EXPECT_THROW(ParseDirections("right,"), std::invalid_argument);
  EXPECT_THROW(ParseDirections(""), std::invalid_argument);
  // The longest word a 7 by 4 grid can take: the width for right or left, the height for up or
  // down, and the smaller of the two for diagonals.
  EXPECT_EQ(LongestRun(7, 4, AllDirections), 7);
  EXPECT_EQ(LongestRun(7, 4, ParseDirections("down")), 4);
  EXPECT_EQ(LongestRun(7, 4, ParseDirections("down-right,up-left")), 4);
}

// A finished puzzle together with its letters as strings, so that whole grids can be compared at
// once.
struct Built {
  WordListPuzzle result;
  std::vector<std::string> rows;
};

Built Build(std::string_view text, int w, int h, DirectionSet dirs = AllDirections, int seed = 1) {
  // A new generator per call makes the result depend on the arguments alone, which the same-seed
  // comparison relies on.
  TSRandom random(seed);
  const OwnWordList list = OwnWordListReader::Read(text, {}, "en");
  Built b{BuildWordListPuzzle(list, "en", w, h, dirs, AlphabetWeights({}), random), {}};
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += b.result.puzzle->GetLetter(x, y);
    b.rows.push_back(row);
  }
  return b;
}

// Where each hidden word lies: its letters, first cell and direction index.
std::vector<std::string> Layout(const WSPuzzle& puzzle) {
  std::vector<std::string> out;
  for (const auto& w : puzzle.Words()) {
    const auto* a = w->FirstCell();
    // The direction is found from the first two cells; a word of one cell has no second, so its
    // own cell stands in.
    const auto* b = w->Cells().size() > 1 ? w->Cells()[1] : a;
    int dir = -1;
    // Cells are compared by address, so this finds the neighbour that is the very cell the word
    // continues in.
    for (int d = 0; d < 8; ++d)
      if (const_cast<WSPuzzle&>(puzzle).GetAdjacentCell(a, d) == b) dir = d;
    out.push_back(w->ToString() + "@" + std::to_string(a->X) + "," + std::to_string(a->Y) + "/" +
                  std::to_string(dir));
  }
  return out;
}

// Any change in the order or number of random draws can alter this grid. LEMON@1,0/7 starts at
// column 1, row 0 and runs down-right, so its M lies at 3,2, where MANGO starts: the two words
// share that cell.
TEST(WordListPuzzle, ExactPlacementForASeed) {
  const Built b =
      Build("apple\nbanana\ncherry\nfig\nkiwi\nlemon\nmango\npear\n", 8, 8, AllDirections, 2024);
  EXPECT_TRUE(b.result.unplaced.empty());
  // Letters row by row, and each word's first cell and direction index.
  EXPECT_EQ(b.rows, (std::vector<std::string>{"ALZCVCUG", "YAEKVOVE", "RRNMIVKL", "RRIAOWPP",
                                              "EAINNNIP", "HETGGAJA", "CPUOIIBD", "RUSIUZFX"}));
  EXPECT_EQ(Layout(*b.result.puzzle),
            (std::vector<std::string>{"APPLE@7,5/2", "BANANA@6,6/3", "CHERRY@0,6/2", "FIG@6,7/3",
                                      "KIWI@3,1/7", "LEMON@1,0/7", "MANGO@3,2/6", "PEAR@1,6/2"}));
}

TEST(WordListPuzzle, LaysEveryWordThatFits) {
  // Each word is where its letters are, reading in its direction; the words are sorted.
  const Built b = Build("cherry\nlemon\nmango\npear\nplum\nlime\nfig\nkiwi\ndate\nsloe\n", 9, 9);
  const WSPuzzle& p = *b.result.puzzle;
  ASSERT_EQ(p.Words().size(), 10u);
  EXPECT_TRUE(b.result.unplaced.empty());
  for (std::size_t i = 0; i < p.Words().size(); ++i) {
    const auto& w = *p.Words()[i];
    std::string read;
    // Rereading from the cells proves that no later word or fill letter overwrote a letter, even
    // where words cross.
    for (const auto* c : w.Cells()) read += c->Value;
    EXPECT_EQ(read, w.ToString());
    if (i > 0) {
      // Strictly less, so equal neighbours would fail as well as unsorted ones.
      EXPECT_LT(p.Words()[i - 1]->CompareTo(w), 0);
    }
  }
  // Same seed, same puzzle; another seed, another one.
  EXPECT_EQ(Build("cherry\nlemon\nmango\npear\nplum\nlime\nfig\nkiwi\ndate\nsloe\n", 9, 9).rows,
            b.rows);
  EXPECT_NE(Build("cherry\nlemon\nmango\npear\nplum\nlime\nfig\nkiwi\ndate\nsloe\n", 9, 9,
                  AllDirections, 2)
                .rows,
            b.rows);
}

TEST(WordListPuzzle, AWordThatFitsOnlyDiagonally) {
  // Three parallel lines of distinct letters leave AEI only a diagonal, across all three.
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const Built b = Build("abc\ndef\nghi\naei\n", 3, 3, AllDirections, seed);
    ASSERT_TRUE(b.result.unplaced.empty());
    for (const auto& w : b.result.puzzle->Words()) {
      if (w->ToString() != "AEI") continue;
      const auto* first = w->FirstCell();
      const auto* last = w->LastCell();
      // The ends of a three-cell diagonal are two apart both ways. The absolute value allows the
      // word to run in any of the four diagonal directions.
      EXPECT_EQ(std::abs(first->X - last->X), 2);
      EXPECT_EQ(std::abs(first->Y - last->Y), 2);
    }
  }
  // Without diagonals it cannot be laid, and is reported, not dropped silently.
  const Built straight = Build("abc\ndef\nghi\naei\n", 3, 3, ParseDirections("right,left,up,down"));
  // Stops the test before element 0 is read from an empty list.
  ASSERT_EQ(straight.result.unplaced.size(), 1u);
  EXPECT_EQ(straight.result.unplaced[0].written, "aei");
  EXPECT_EQ(straight.result.unplaced[0].line, 4);
}

// "elephant" has 8 letters and the longest run in a 5 by 5 grid is 5, so it can never fit; "cat"
// must still be laid.
TEST(WordListPuzzle, TooLongAndNoRoom) {
  const Built b = Build("elephant\ncat\n", 5, 5);
  ASSERT_EQ(b.result.unplaced.size(), 1u);
  EXPECT_EQ(b.result.unplaced[0].written, "elephant");
  ASSERT_EQ(b.result.puzzle->Words().size(), 1u);
  // Four distinct four-letter words fill a 4x2 grid only two at a time.
  const Built full = Build("abcd\nefgh\nijkl\n", 4, 2, ParseDirections("right"));
  // The words share no letters and run only to the right, so each needs a whole row of its own.
  // Two rows take two words and the third is reported; which one is left open.
  EXPECT_EQ(full.result.unplaced.size(), 1u);
  EXPECT_EQ(full.result.puzzle->Words().size(), 2u);
}

TEST(WordListPuzzle, YoungReadersGetRightAndDownOnly) {
  for (int seed = 1; seed <= 10; ++seed) {
    const Built b =
        Build("cat\ndog\nbird\nfish\nfrog\nduck\n", 7, 7, ParseDirections("right,down"), seed);
    EXPECT_TRUE(b.result.unplaced.empty());
    for (const auto& w : b.result.puzzle->Words()) {
      const auto* a = w->FirstCell();
      const auto* z = w->LastCell();
      // Exactly one coordinate may grow from first to last cell, which rules out diagonals and
      // backward words.
      EXPECT_TRUE((z->X > a->X && z->Y == a->Y) || (z->X == a->X && z->Y > a->Y)) << w->ToString();
    }
  }
}

TEST(WordListPuzzle, FillLettersFollowTheWeights) {
  // With Q as the only weighted letter, the fill has no other choice. The list's one word has no
  // Q, so each Q counted is a filled cell.
  LetterWeights onlyQ{};
  onlyQ['Q' - 'A'] = 5;
  TSRandom random(3);
  const auto list = OwnWordListReader::Read("cat\n", {}, "en");
  const auto r = BuildWordListPuzzle(list, "en", 4, 4, AllDirections, onlyQ, random);
  int q = 0;
  for (const char c : r.puzzle->LettersList()) q += c == 'Q';
  // 16 cells less the 3 of CAT.
  EXPECT_EQ(q, 13);
  // All-zero weights leave no letter to draw, and a grid without width has no cells; both are
  // refused.
  EXPECT_THROW(BuildWordListPuzzle(list, "en", 4, 4, AllDirections, LetterWeights{}, random),
               std::invalid_argument);
  EXPECT_THROW(BuildWordListPuzzle(list, "en", 0, 4, AllDirections, onlyQ, random),
               std::invalid_argument);
}

TEST(WordListPuzzle, LexiconLetterFrequencies) {
  // CAT and CAR: C and A twice, T and R once, of six letters.
  const WSLex lex = PuzzleTest::LoadLexicon(PuzzleTest::WorkedExample(), 1);
  const LetterWeights w = LexiconLetterWeights(lex);
  // Counts are scaled so that the weights total 1048576 and then rounded: 2/6 of it is 349525.33,
  // giving 349525, and 1/6 is 174762.67, giving 174763.
  EXPECT_EQ(w['C' - 'A'], 349525u);
  EXPECT_EQ(w['A' - 'A'], 349525u);
  EXPECT_EQ(w['T' - 'A'], 174763u);
  EXPECT_EQ(w['R' - 'A'], 174763u);
  EXPECT_EQ(w['B' - 'A'], 0u);
  // Shared suffixes count once per word through them: OATS, BOATS, COATS, BOAT.
  const WSLex shared =
      PuzzleTest::LoadLexicon(PuzzleTest::BuildLexicon({"OATS", "BOATS", "COATS", "BOAT"}), 1);
  const LetterWeights s = LexiconLetterWeights(shared);
  // O and A are each in all four words, so their weights match exactly.
  EXPECT_EQ(s['O' - 'A'], s['A' - 'A']);
  // The letter counts are O 4, S 3, B 2 and C 1. Each weight is rounded on its own, so a multiple
  // of C's can be slightly off, hence the tolerance of 2.
  EXPECT_NEAR(s['O' - 'A'], 4 * s['C' - 'A'], 2);
  EXPECT_NEAR(s['S' - 'A'], 3 * s['C' - 'A'], 2);
  EXPECT_NEAR(s['B' - 'A'], 2 * s['C' - 'A'], 2);
  // A lexicon with no file read falls back to the alphabet.
  EXPECT_EQ(LexiconLetterWeights(WSLex{}), AlphabetWeights({}));
}

}  // namespace
