// Puzzle generation: derived limits, small grids, the draws against a plain rendering of the
// rules, and the properties every generated puzzle has, also on the committed lexicons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "PuzzleTestSupport.h"
#include "puzzle/ByteReader.h"
#include "puzzle/LetterMap.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSPuzzle.h"
#include "tests/support/Files.h"

namespace {

using Tamsel::Utils::TSRandom;
using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSPuzzle;

// Built on the first call and kept until the program ends, so the tests below share one lexicon
// and may hold references to it. It is const, and its fixed arguments make it the same whichever
// test asks first.
const WSLex& TestLexicon() {
  static const WSLex lex =
      PuzzleTest::LoadLexicon(PuzzleTest::BuildLexicon(PuzzleTest::TestWords()), 11);
  return lex;
}

TEST(WSPuzzleGeneration, DerivedLimits) {
  // Pairs that share a result are there on purpose: 1 and 9 cells both allow 5, and 120 and 125
  // both allow 13, so the flat stretches are checked along with the growth.
  const struct {
    int cells, allowance;
  } allowances[] = {{1, 5},    {9, 5},    {25, 6},   {75, 10}, {100, 12},
                    {120, 13}, {125, 13}, {225, 20}, {400, 33}};
  for (const auto& a : allowances)
    EXPECT_EQ(WSPuzzle::EmptyCellAllowance(a.cells), a.allowance) << a.cells;
  // 99, 199 and 200 lie around the full hundreds, where an off-by-one in the division would show.
  // The result is an exclusive upper bound for a draw, not the reduction itself.
  EXPECT_EQ(WSPuzzle::MaxLengthReduction(99), 0);
  EXPECT_EQ(WSPuzzle::MaxLengthReduction(199), 1);  // Next(0, 1) is always 0: never shorter
  EXPECT_EQ(WSPuzzle::MaxLengthReduction(200), 2);  // shorter by 0 or 1
  // These are the float values 0.99f and 0.92f widened to double. Turning the constants into
  // doubles would give 0.99 and 0.92 exactly as written and fail here; a draw falling between the
  // two values would then be decided differently.
  EXPECT_EQ(static_cast<double>(WSPuzzle::Avoid3LettersChance), 0.9900000095367432);
  EXPECT_EQ(static_cast<double>(WSPuzzle::NeedsMoreThan1UnusedCellChance), 0.9200000166893005);
}

TEST(WSPuzzleGeneration, TinyAndEmptyGrids) {
  for (int seed = 0; seed < 20; ++seed) {
    WSPuzzle::Random().Seed(seed);
    WSPuzzle one(1, 1);
    one.Create("en", TestLexicon());
    EXPECT_TRUE(one.IsReady());
    EXPECT_TRUE(one.Words().empty());
    // A grid without words must still be filled, so its one cell holds a plain letter.
    const char c = one.GetLetter(0, 0);
    EXPECT_TRUE(c >= 'A' && c <= 'Z') << c;
  }
  // Lines shorter than three cells hold no word.
  WSPuzzle narrow(2, 9);
  narrow.Create("en", TestLexicon());
  for (const auto& w : narrow.Words()) EXPECT_LE(w->Length(), 9);
  WSPuzzle none(0, 5);
  // The constructor stands outside the check: a size of zero or less is accepted there, and Create
  // is what must refuse it.
  EXPECT_THROW(none.Create("en", TestLexicon()), std::invalid_argument);
  WSPuzzle negative(-3, 5);
  EXPECT_THROW(negative.Create("en", TestLexicon()), std::invalid_argument);
}

// The generator against a plain rendering of the rules: same letters, same words on the same
// cells, and the shared generator left at the same point, so every draw came in the same order.
TEST(WSPuzzleGeneration, DrawsFollowTheRules) {
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {3, 3}, {4, 4}, {5, 7}, {10, 10}, {12, 16}, {20, 20}, {1, 30}, {40, 5}};
  // A lexicon whose words never fit leaves the loop to run all 101 attempts.
  const auto unfit = PuzzleTest::LoadLexicon(PuzzleTest::BuildLexicon({"ABCDEFGHIJKLM"}), 3);
  for (const WSLex* lex : {&TestLexicon(), &unfit}) {
    for (const auto& s : sizes) {
      for (int seed = 0; seed < 4; ++seed) {
        // A second generator with the same seed as the shared one, so that both sides start level
        // without taking draws from each other. Seed 2 on the 5 by 7 grid gives 2000 + 35 + 7 =
        // 2042.
        TSRandom reference(seed * 1000 + s.w * 7 + s.h);
        WSPuzzle::Random().Seed(seed * 1000 + s.w * 7 + s.h);
        const auto expected = PuzzleTest::ReferenceCreate(s.w, s.h, *lex, reference);
        WSPuzzle p(s.w, s.h);
        p.Create("en", *lex);
        ASSERT_EQ(p.LettersList(), expected.letters) << s.w << "x" << s.h << " seed " << seed;
        // Must stop the test when it fails, because the loop below uses the expected count to
        // index the puzzle's own words.
        ASSERT_EQ(p.Words().size(), expected.words.size());
        for (std::size_t i = 0; i < expected.words.size(); ++i) {
          EXPECT_EQ(p.Words()[i]->ToString(), expected.words[i].first);
          std::vector<std::pair<int, int>> cells;
          for (const auto* c : p.Words()[i]->Cells()) cells.emplace_back(c->X, c->Y);
          EXPECT_EQ(cells, expected.words[i].second);
        }
        ASSERT_TRUE(PuzzleTest::SameState(WSPuzzle::Random(), reference));
      }
    }
  }
}

// Five rows of six letters, then the words in sorted order. MOON runs right to left in the top
// row, KNOW down the first column, and HAVE upwards from the H in the bottom row.
const std::string kPinned =
    "NOOMGE\nKECORG\nNVERAR\nOAIFGO\nWHITEW\n"
    "AGE FROM GROW HAVE KNOW MOON WHITE ";

TEST(WSPuzzleGeneration, SameSeedSamePuzzle) {
  // A pinned puzzle: any change to the generator, the lexicon writer or the random sequence shows.
  Tamsel::Utils::GeneralRandom().Seed(2024);
  const auto bytes = PuzzleTest::BuildLexicon(PuzzleTest::TestWords());
  Tamsel::WordSearch::ByteReader reader(bytes);
  // No generator is passed here, unlike in the other tests, which is why the general one is seeded
  // before the lexicon is built.
  const WSLex lex(reader);
  WSPuzzle::Random().Seed(7);
  WSPuzzle p(6, 5);
  p.Create("en", lex);
  std::string words;
  for (const auto& w : p.Words()) words += w->ToString() + " ";
  EXPECT_EQ(p.ToString() + words, kPinned);
}

// Every hidden word lies in a straight line in one of the eight directions, spells its cells, is
// in the lexicon, and neither contains nor lies inside another hidden word read either way.
void CheckPuzzle(const WSPuzzle& p, const std::set<std::string>& lexicon, const LetterMap& letters,
                 const std::string& where) {
  // A failed ASSERT leaves this function but not its caller, which goes on with the next puzzle;
  // the text in where tells them apart.
  ASSERT_TRUE(p.IsReady()) << where;
  // Counts the words through each cell, indexed x + y * width, for comparison with the puzzle's
  // own counts at the end.
  std::vector<int> crossings(static_cast<std::size_t>(p.Width() * p.Height()), 0);
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const char c = p.GetCell(x, y)->Value;
      ASSERT_TRUE((c >= 'A' && c <= 'Z') || letters.IsMapped(c - 65))
          << where << " letter " << int(c);
    }
  const auto& words = p.Words();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto& w = *words[i];
    const std::string text = w.ToString();
    ASSERT_GE(w.Length(), 1) << where;
    ASSERT_LE(w.Length(), WSPuzzle::MaxWordLength) << where;
    EXPECT_TRUE(lexicon.count(text)) << where << " " << text;
    std::string spelt;
    for (const auto* c : w.Cells()) {
      spelt.push_back(c->Value);
      ++crossings[static_cast<std::size_t>(c->X + c->Y * p.Width())];
    }
    EXPECT_EQ(spelt, text) << where;
    // A single cell has no second one to take a direction from.
    if (w.Length() > 1) {
      // The first step sets the direction and the later ones must repeat it. MOON in the pinned
      // puzzle starts (3,0), (2,0), which gives dx -1 and dy 0.
      const int dx = w.Cells()[1]->X - w.Cells()[0]->X;
      const int dy = w.Cells()[1]->Y - w.Cells()[0]->Y;
      EXPECT_TRUE((dx != 0 || dy != 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) << where;
      for (int k = 1; k < w.Length(); ++k) {
        EXPECT_EQ(w.Cells()[k]->X - w.Cells()[k - 1]->X, dx) << where << " " << text;
        EXPECT_EQ(w.Cells()[k]->Y - w.Cells()[k - 1]->Y, dy) << where << " " << text;
      }
    }
    if (i > 0) {
      // Strictly less, so the list is sorted and holds no word twice.
      EXPECT_LT(words[i - 1]->CompareTo(w), 0) << where;
    }
    for (std::size_t j = 0; j < words.size(); ++j) {
      if (i == j) continue;
      const std::string other = words[j]->ToString();
      const std::string reversed(other.rbegin(), other.rend());
      // Each pair is met in both orders, so looking for the other word inside this one is enough.
      // With CART in the list, CAR fails here and TRAC fails the reversed check.
      EXPECT_EQ(text.find(other), std::string::npos) << where << " " << text << " holds " << other;
      EXPECT_EQ(text.find(reversed), std::string::npos)
          << where << " " << text << " holds " << reversed;
    }
  }
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      EXPECT_EQ(p.GetCell(x, y)->TraversingWordsCount,
                crossings[static_cast<std::size_t>(x + y * p.Width())]);
}

TEST(WSPuzzleGeneration, PropertiesOverSeedsAndSizes) {
  const auto& words = PuzzleTest::TestWords();
  const std::set<std::string> lexicon(words.begin(), words.end());
  const struct {
    int w, h;
  } sizes[] = {{1, 1},   {2, 2},   {3, 3},   {4, 4},  {5, 7},  {10, 10},
               {12, 16}, {15, 15}, {20, 20}, {1, 12}, {12, 1}, {30, 30}};
  for (const auto& s : sizes) {
    for (int seed = 0; seed < 25; ++seed) {
      // Mixes in the width so that grids of different widths start from different seeds: seed 2 at
      // width 10 gives 72.
      WSPuzzle::Random().Seed(seed * 31 + s.w);
      WSPuzzle p(s.w, s.h);
      p.Create("en", TestLexicon());
      CheckPuzzle(
          p, lexicon, LetterMap(),
          std::to_string(s.w) + "x" + std::to_string(s.h) + " seed " + std::to_string(seed));
      // Exists holds for every hidden word itself and its reversal.
      for (const auto& w : p.Words()) {
        EXPECT_TRUE(p.Exists(w->ToString()));
        EXPECT_TRUE(p.Exists(w->ToReverseString()));
      }
    }
  }
}

TEST(WSPuzzleGeneration, ExistsBothWays) {
  WSPuzzle p(5, 1);
  // The reference is to the puzzle's own word list, so the word added next is seen by Exists.
  auto& words = p.LoadExisting("en", "CARTS");
  words.push_back(p.GetWord(p.GetCell(0, 0), 0, 4));  // CART
  // A clash means that one word holds the other, read either way: SCART holds CART, and TRACS
  // reversed is SCART. CARS shares three letters with CART, but neither holds the other.
  const struct {
    const char* test;
    bool clash;
  } cases[] = {
      {"CART", true},  {"CAR", true},   {"ART", true},  {"TRAC", true}, {"RAC", true},
      {"SCART", true}, {"TRACS", true}, {"CAT", false}, {"TAR", false}, {"CARS", false},
  };
  for (const auto& c : cases) EXPECT_EQ(p.Exists(c.test), c.clash) << c.test;
  WSPuzzle empty(2, 2);
  empty.LoadExisting("en", "ABCD");
  // AB can be read in the top row, yet there is no clash: the hidden words count, not the letters
  // of the grid.
  EXPECT_FALSE(empty.Exists("AB"));
}

// The committed lexicons of the eight puzzle languages, which are part of the tree: every puzzle
// keeps the rules and shows only the letters of its language.
TEST(WSPuzzleGeneration, CommittedLexicons) {
  const std::filesystem::path dir = std::filesystem::path(LG_DATA_DIR) / "Lex";
  for (const std::string name : {"en", "fr", "de", "es", "it", "pt", "nl", "pl"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = dir / name;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing lexicon " << path;
    const std::string file = TestSupport::ReadFile(path.string());
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    LetterMap letters;
    const auto mapPath = path.string() + std::string(LetterMap::LettersFileSuffix);
    if (std::filesystem::exists(mapPath)) {
      letters = LetterMap::Parse(TestSupport::ReadFile(mapPath));
    }
    const auto lex = PuzzleTest::LoadLexicon(bytes, 5);
    const auto all = PuzzleTest::AllWords(lex);
    ASSERT_FALSE(all.empty());
    const std::set<std::string> lexicon(all.begin(), all.end());
    for (const auto& w : all)
      for (const char c : w) ASSERT_TRUE(c <= 'Z' || letters.IsMapped(c - 65)) << name << " " << w;
    for (int seed = 0; seed < 6; ++seed) {
      WSPuzzle::Random().Seed(seed);
      WSPuzzle p(12, 16);
      p.Create(name, lex);
      CheckPuzzle(p, lexicon, letters, name + " seed " + std::to_string(seed));
    }
  }
}

}  // namespace
