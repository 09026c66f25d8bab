// WSLexBuilder: the graph it writes holds exactly the words, shares suffixes, is deterministic,
// and refuses what the format cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

#include "PuzzleTestSupport.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexBuilder.h"

namespace {

using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::WSLexBuilder;
using Tamsel::WordSearch::WSLexBuildError;

std::vector<std::uint8_t> Indexes(const std::string& word) {
  std::vector<std::uint8_t> out;
  for (const char c : word) out.push_back(static_cast<std::uint8_t>(c - 'A'));
  return out;
}

TEST(WSLexBuilder, GraphHoldsExactlyTheWords) {
  const auto& words = PuzzleTest::TestWords();
  const auto lex = PuzzleTest::LoadLexicon(PuzzleTest::BuildLexicon(words), 1);
  EXPECT_EQ(PuzzleTest::AllWords(lex), words);

  // Prefixes of other words and one-letter words are words of their own.
  const std::vector<std::string> nested = {"A", "AN", "ANT", "ANTS", "B", "BANTS"};
  EXPECT_EQ(PuzzleTest::AllWords(PuzzleTest::LoadLexicon(PuzzleTest::BuildLexicon(nested), 1)),
            nested);
}

TEST(WSLexBuilder, SharesSuffixes) {
  const struct {
    std::vector<std::string> words;
    std::size_t nodes, edges;
  } cases[] = {
      {{"CAT", "CAR"}, 5, 4},                      // root, C, A, T, R
      {{"CAT", "BAT", "RAT"}, 6, 7},               // one A and one T under B, C and R
      {{"TALKING", "WALKING"}, 9, 9},              // ALKING shared
      {{"TALKING", "WALKING", "TALKED"}, 14, 14},  // only ING shared: TALK has more below
  };
  for (const auto& c : cases) {
    WSLexBuilder builder;
    for (const auto& w : c.words) builder.Add(Indexes(w));
    WSLexBuilder::Stats stats;
    builder.Build(&stats);
    EXPECT_EQ(stats.words, c.words.size());
    EXPECT_EQ(stats.nodes, c.nodes) << c.words[0];
    EXPECT_EQ(stats.edges, c.edges) << c.words[0];
  }
}

TEST(WSLexBuilder, WritesTheWorkedExampleLayout) {
  WSLexBuilder builder;
  builder.Add(Indexes("CAT"));
  builder.Add(Indexes("CAR"));
  const auto bytes = builder.Build();
  ASSERT_EQ(bytes.size(), 29u);
  // Same header and nodes as the worked example; children in letter order (R before T).
  const std::vector<std::uint8_t> expected = {0x51, 0x58, 0x2D, 0, 0, 0,    5,    0,    0,   0,
                                              4,    0x00, 0x80, 0, 1, 0x00, 0x82, 0,    2,   0x01,
                                              0x00, 0,    3,    0, 4, 0x00, 0x51, 0x00, 0x53};
  EXPECT_EQ(bytes, expected);
}

TEST(WSLexBuilder, OutputDependsOnlyOnTheWordSet) {
  auto words = PuzzleTest::TestWords();
  const auto reference = PuzzleTest::BuildLexicon(words);
  std::mt19937 shuffle(3);
  for (int i = 0; i < 3; ++i) {
    std::shuffle(words.begin(), words.end(), shuffle);
    auto withDuplicates = words;
    withDuplicates.insert(withDuplicates.end(), words.begin(), words.begin() + 40);
    EXPECT_EQ(PuzzleTest::BuildLexicon(withDuplicates), reference);
  }
}

TEST(WSLexBuilder, RefusesWhatTheFormatCannotHold) {
  EXPECT_THROW(WSLexBuilder().Build(), WSLexBuildError);
  EXPECT_THROW(WSLexBuilder().Add({}), std::invalid_argument);
  const std::vector<std::uint8_t> tooHigh = {1, 32};
  EXPECT_THROW(WSLexBuilder().Add(tooHigh), std::invalid_argument);

  // 27 different first letters: the root would get 27 children.
  {
    WSLexBuilder builder;
    for (std::uint8_t l = 0; l < 27; ++l) builder.Add(std::vector<std::uint8_t>{l, 0});
    try {
      builder.Build();
      ADD_FAILURE() << "built a root with 27 children";
    } catch (const WSLexBuildError& e) {
      EXPECT_NE(std::string(e.what()).find("<root>"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("27 children"), std::string::npos) << e.what();
    }
  }
  // The node of prefix "BÄ" with 27 children is named with the map's letters.
  {
    WSLexBuilder builder(LetterMap::Parse("26\t\xC3\x84\n"));
    for (std::uint8_t l = 0; l < 27; ++l) builder.Add(std::vector<std::uint8_t>{1, 26, l});
    try {
      builder.Build();
      ADD_FAILURE() << "built a node with 27 children";
    } catch (const WSLexBuildError& e) {
      EXPECT_NE(std::string(e.what()).find("'B\xC3\x84'"), std::string::npos) << e.what();
    }
  }
  // 26 children are fine.
  WSLexBuilder builder;
  for (std::uint8_t l = 0; l < 26; ++l) builder.Add(std::vector<std::uint8_t>{l, 0});
  EXPECT_NO_THROW(builder.Build());
}

TEST(WSLexBuilder, RefusesTooManyNodes) {
  // Random twelve-letter words share little but their first and last letters: about eight nodes
  // each.
  Tamsel::Utils::TSRandom random(4);
  WSLexBuilder builder;
  std::vector<std::uint8_t> w(12);
  for (int i = 0; i < 10000; ++i) {
    for (auto& l : w) l = static_cast<std::uint8_t>(random.Next(0, 26));
    builder.Add(w);
  }
  try {
    builder.Build();
    ADD_FAILURE() << "built more than 65535 nodes";
  } catch (const WSLexBuildError& e) {
    EXPECT_NE(std::string(e.what()).find("at most 65535"), std::string::npos) << e.what();
  }
}

}  // namespace
