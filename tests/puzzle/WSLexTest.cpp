// WSLex: the worked example, pattern queries, the permutations, and refusal of damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "PuzzleTestSupport.h"
#include "puzzle/ByteReader.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "tests/support/Files.h"

namespace {

using Tamsel::Utils::TSRandom;
using Tamsel::WordSearch::ByteReader;
using Tamsel::WordSearch::EndOfDataException;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSLexException;
using Tamsel::WordSearch::WSLexTables;
using Words = std::set<std::string>;

Words Query(const WSLex& lex, std::string_view pattern, int seed = 1) {
  TSRandom random(seed);
  std::vector<std::string> found;
  lex.FindRandomPattern(pattern, found, random);
  return Words(found.begin(), found.end());
}

struct RawNode {
  std::uint16_t word;
  std::vector<std::uint16_t> children;
};

// A lexicon file from raw node records; the edge count is the sum of child counts unless given.
std::vector<std::uint8_t> RawFile(const std::vector<RawNode>& nodes, std::int64_t edgeCount = -1) {
  std::int64_t sum = 0;
  for (const auto& n : nodes) sum += static_cast<std::int64_t>(n.children.size());
  const auto edges = static_cast<std::uint32_t>(edgeCount < 0 ? sum : edgeCount);
  std::vector<std::uint8_t> out = {'Q', 'X', '-', 0, 0};
  out.push_back(static_cast<std::uint8_t>(nodes.size() >> 8));
  out.push_back(static_cast<std::uint8_t>(nodes.size()));
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(edges >> shift));
  for (const auto& n : nodes) {
    out.push_back(static_cast<std::uint8_t>(n.word >> 8));
    out.push_back(static_cast<std::uint8_t>(n.word));
    for (const auto c : n.children) {
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c));
    }
  }
  return out;
}

std::uint16_t NodeWord(int letter, bool isWord, int childCount) {
  return static_cast<std::uint16_t>(letter | (isWord ? 0x40 : 0) | (childCount << 7));
}

std::string LoadError(const std::vector<std::uint8_t>& bytes) {
  try {
    PuzzleTest::LoadLexicon(bytes, 1);
  } catch (const WSLexException& e) {
    return e.what();
  } catch (const EndOfDataException&) {
    return "end of data";
  }
  return "loaded";
}

TEST(WSLex, WorkedExample) {
  const auto lex = PuzzleTest::LoadLexicon(PuzzleTest::WorkedExample(), 1);
  EXPECT_EQ(lex.NumNodes(), 5);
  EXPECT_EQ(lex.Start(), 0);
  // Node words with their first-edge index placed from bit 13.
  EXPECT_EQ(lex.NodeAt(0), 0x0080);
  EXPECT_EQ(lex.NodeAt(1), 0x0082 | (1 << 13));
  EXPECT_EQ(lex.NodeAt(2), 0x0100 | (2 << 13));
  EXPECT_EQ(lex.NodeAt(3), 0x0053 | (4 << 13));
  EXPECT_EQ(lex.NodeAt(4), 0x0051 | (4 << 13));
  EXPECT_EQ(WSLex::Node::GetLetter(lex.NodeAt(1)), 2);
  EXPECT_EQ(WSLex::Node::GetEdgeCount(lex.NodeAt(2)), 2);
  EXPECT_EQ(WSLex::Node::GetFirstEdge(lex.NodeAt(2)), 2);
  EXPECT_TRUE(WSLex::Node::IsWord(lex.NodeAt(3)));
  EXPECT_FALSE(WSLex::Node::IsWord(lex.NodeAt(2)));

  const struct {
    const char* pattern;
    Words words;
  } cases[] = {
      {"CA.", {"CAT", "CAR"}},
      {"C.T", {"CAT"}},
      {"CAB", {}},
      {"CA", {}},
      {"...", {"CAT", "CAR"}},
      {"CAT", {"CAT"}},
      {"CART", {}},
      {"C..", {"CAT", "CAR"}},
      {"..", {}},
      {".", {}},
      {"", {}},
      {"cat", {}},
      {"CA#", {}},
      {"....", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Query(lex, c.pattern), c.words) << c.pattern;

  EXPECT_EQ(lex.GetChild(0, 'C'), 1);
  EXPECT_EQ(lex.GetChild(0, 'A'), -1);
  EXPECT_EQ(lex.GetChild(3, 'T'), -1);  // no children
  EXPECT_EQ(lex.GetChild(2, 'R'), 4);
}

TEST(WSLex, PermutationsScatterChildren) {
  // Node 2 (A) has two children, read as 3 (T) then 4 (R); the j-th read child sits at
  // position Permutation(2)[j].
  for (int seed = 1; seed < 8; ++seed) {
    const auto lex = PuzzleTest::LoadLexicon(PuzzleTest::WorkedExample(), seed);
    const auto perm = lex.Permutation(2);
    EXPECT_EQ(lex.GetChildAt(2, perm[0]), 3);
    EXPECT_EQ(lex.GetChildAt(2, perm[1]), 4);
    for (int k = 1; k <= 26; ++k) {
      auto p = lex.Permutation(k);
      std::vector<int> sorted(p.begin(), p.end());
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < k; ++i) ASSERT_EQ(sorted[i], i);
    }
  }
  // The default source is the general random source.
  Tamsel::Utils::GeneralRandom().Seed(5);
  const auto bytes = PuzzleTest::WorkedExample();
  ByteReader r1(bytes);
  const WSLex a(r1);
  Tamsel::Utils::GeneralRandom().Seed(5);
  ByteReader r2(bytes);
  const WSLex b(r2);
  for (int k = 1; k <= 26; ++k) {
    const auto pa = a.Permutation(k);
    const auto pb = b.Permutation(k);
    EXPECT_TRUE(std::equal(pa.begin(), pa.end(), pb.begin()));
  }
}

TEST(WSLex, QueriesOnALargerLexicon) {
  const auto& words = PuzzleTest::TestWords();
  const auto bytes = PuzzleTest::BuildLexicon(words);
  const auto lex = PuzzleTest::LoadLexicon(bytes, 2);
  const Words all(words.begin(), words.end());

  // More than twelve four-letter words: exactly twelve come back, distinct, of length 4.
  TSRandom random(3);
  std::vector<std::string> found;
  lex.FindRandomPattern("....", found, random);
  ASSERT_EQ(found.size(), 12u);
  EXPECT_EQ(Words(found.begin(), found.end()).size(), 12u);
  for (const auto& w : found) {
    EXPECT_EQ(w.size(), 4u);
    EXPECT_TRUE(all.count(w)) << w;
  }
  // Another load scatters children differently, so the same draws give another order.
  const auto other = PuzzleTest::LoadLexicon(bytes, 9);
  TSRandom again(3);
  std::vector<std::string> otherFound;
  other.FindRandomPattern("....", otherFound, again);
  EXPECT_NE(found, otherFound);

  // Only fixed letters: the word itself or nothing; a word that is a prefix of another is found
  // for its own length only.
  EXPECT_EQ(Query(lex, "HORSE"), Words{"HORSE"});
  EXPECT_EQ(Query(lex, "HORSX"), Words{});
  EXPECT_EQ(Query(lex, "HORS"), Words{});
  EXPECT_EQ(Query(lex, "BEE"), Words{"BEE"});
  EXPECT_EQ(Query(lex, "BEEN"), Words{"BEEN"});
  EXPECT_EQ(Query(lex, "BE.."), (Words{"BEAR", "BEAT", "BEEN", "BELL", "BEST"}));
  EXPECT_EQ(Query(lex, "........."), Words{});
  EXPECT_EQ(Query(lex, "......."), (Words{"HUNDRED"}));
}

TEST(WSLex, SearchMatchesThePlainWalk) {
  // The search steps over parts of the graph that cannot match; it must still find the same
  // words in the same order and leave the generator exactly where the plain walk leaves it.
  const auto lex = PuzzleTest::LoadLexicon(PuzzleTest::BuildLexicon(PuzzleTest::TestWords()), 4);
  TSRandom patterns(17);
  for (int t = 0; t < 4000; ++t) {
    const int length = 1 + patterns.Next(0, t % 50 == 0 ? 80 : 13);
    std::string p;
    for (int i = 0; i < length; ++i) {
      const double r = patterns.NextDouble();
      p += r < 0.65 ? '.' : r < 0.99 ? static_cast<char>(65 + patterns.Next(0, 26)) : '#';
    }
    TSRandom fast(t), plain(t);
    std::vector<std::string> found;
    lex.FindRandomPattern(p, found, fast);
    ASSERT_EQ(found, PuzzleTest::ReferenceFind(lex, p, plain)) << p;
    ASSERT_TRUE(PuzzleTest::SameState(fast, plain)) << p;
  }
}

TEST(WSLex, EmptyLexiconAndEmptyPattern) {
  const WSLex none;
  EXPECT_EQ(none.Start(), -1);
  EXPECT_TRUE(none.FindRandomPattern("...").empty());
  const auto lex = PuzzleTest::LoadLexicon(PuzzleTest::WorkedExample(), 1);
  EXPECT_TRUE(lex.FindRandomPattern("").empty());
  // The walk recurses once per cell: absurdly long patterns are refused.
  EXPECT_TRUE(lex.FindRandomPattern(std::string(WSLex::MaxPatternLength, '.')).empty());
  EXPECT_THROW(lex.FindRandomPattern(std::string(WSLex::MaxPatternLength + 1, '.')),
               std::invalid_argument);
}

TEST(WSLex, RefusesBadHeaders) {
  auto bytes = PuzzleTest::WorkedExample();
  const struct {
    int offset;
    std::uint8_t value;
    const char* error;
  } cases[] = {
      {0, 'R', "Invalid WSLEX"},    {1, 'Y', "Invalid WSLEX"},
      {2, '+', "Invalid WSLEX"},    {6, 0, "WSLEX corrupted"},  // node count 0
      {10, 0, "WSLEX corrupted"},                               // edge count 0
      {7, 0x80, "WSLEX corrupted"},                             // edge count negative
      {3, 0xFF, "loaded"},                                      // reserved bytes are ignored
  };
  for (const auto& c : cases) {
    auto damaged = bytes;
    damaged[c.offset] = c.value;
    EXPECT_EQ(LoadError(damaged), c.error) << "offset " << c.offset;
  }
}

TEST(WSLex, RefusesDamagedTables) {
  const RawNode root{NodeWord(0, false, 1), {1}};
  const RawNode leaf{NodeWord(2, true, 0), {}};
  std::vector<RawNode> wide{{NodeWord(0, false, 27), {}}};
  for (int i = 0; i < 27; ++i) {
    wide[0].children.push_back(static_cast<std::uint16_t>(i + 1));
    wide.push_back({NodeWord(i % 32, true, 0), {}});
  }
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* error;
  } cases[] = {
      {"good", RawFile({root, leaf}), "loaded"},
      {"27 children", RawFile(wide), "WSLEX corrupted"},
      {"child at node count", RawFile({{NodeWord(0, false, 1), {2}}, leaf}), "WSLEX corrupted"},
      {"child far out", RawFile({{NodeWord(0, false, 1), {0xFFFF}}, leaf}), "WSLEX corrupted"},
      {"children beyond edge count + 1",
       RawFile({{NodeWord(0, false, 2), {1, 1}}, {NodeWord(2, true, 1), {1}}}, 1),
       "WSLEX corrupted"},
      {"children at edge count + 1",
       RawFile({{NodeWord(0, false, 2), {1, 1}}, {NodeWord(2, true, 0), {}}}, 1), "loaded"},
      {"edge count far above the file",
       RawFile({root, leaf}, std::numeric_limits<std::int32_t>::max()), "loaded"},
      {"bit 13 set",
       RawFile({root, {static_cast<std::uint16_t>(NodeWord(2, true, 0) | 0x2000), {}}}),
       "WSLEX corrupted"},
      {"bit 15 set",
       RawFile({{static_cast<std::uint16_t>(NodeWord(0, false, 1) | 0x8000), {1}}, leaf}),
       "WSLEX corrupted"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadError(c.file), c.error) << c.name;
}

TEST(WSLex, RefusesFirstEdgeBeyondTheLimit) {
  // 10,083 nodes of 26 children put the first edge of the next node at 262,158.
  std::vector<RawNode> nodes;
  const int full = 10083;
  for (int i = 0; i < full; ++i) {
    RawNode n{NodeWord(i % 26, true, 26), {}};
    for (int k = 0; k < 26; ++k) n.children.push_back(static_cast<std::uint16_t>(full));
    nodes.push_back(n);
  }
  nodes.push_back({NodeWord(1, true, 0), {}});
  EXPECT_EQ(LoadError(RawFile(nodes)), "WSLEX corrupted");
  // One node fewer puts it at 262,132: still below the limit.
  nodes.erase(nodes.begin() + (full - 1));
  for (auto& n : nodes)
    for (auto& c : n.children) c = static_cast<std::uint16_t>(full - 1);
  EXPECT_EQ(LoadError(RawFile(nodes)), "loaded");
}

TEST(WSLex, TruncatedFilesEndWithEndOfData) {
  const auto bytes = PuzzleTest::WorkedExample();
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<std::uint8_t> cut(bytes.begin(),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(size));
    try {
      PuzzleTest::LoadLexicon(cut, 1);
      ADD_FAILURE() << "loaded " << size << " bytes";
    } catch (const EndOfDataException& e) {
      EXPECT_NE(std::string(e.what()).find("end of data"), std::string::npos) << e.what();
    }
  }
  // Bytes after the last record are not read.
  auto longer = bytes;
  longer.insert(longer.end(), {1, 2, 3});
  EXPECT_EQ(LoadError(longer), "loaded");
}

TEST(WSLex, CyclesStayBoundedByThePattern) {
  // A damaged graph may lead back to a node above; a search still ends with the pattern.
  const auto file = RawFile({{NodeWord(0, false, 1), {1}}, {NodeWord(1, true, 2), {0, 1}}});
  const auto lex = PuzzleTest::LoadLexicon(file, 1);
  EXPECT_EQ(Query(lex, "B"), Words{"B"});
  EXPECT_EQ(Query(lex, "BB"), Words{"BB"});
  EXPECT_EQ(Query(lex, "....."), (Words{"BBBBB", "BBABB", "BABBB", "BBBAB", "BABAB"}));
  TSRandom fast(1), plain(1);
  std::vector<std::string> found;
  lex.FindRandomPattern("........", found, fast);
  EXPECT_EQ(found, PuzzleTest::ReferenceFind(lex, "........", plain));
  EXPECT_TRUE(PuzzleTest::SameState(fast, plain));
}

// The counting walk against the searches it stands for: for every prefix length from `shortest`,
// whether the search finds a word, and for those that find none, exactly the draws it takes.
void CheckCounts(const WSLex& lex, const std::string& p, int shortest) {
  WSLex::PrefixCounts counts;
  ASSERT_TRUE(lex.CountPrefixes(p, shortest, counts)) << p;
  for (int m = std::max(shortest, 1); m <= static_cast<int>(p.size()); ++m) {
    TSRandom searched(m), skipped(m);
    std::vector<std::string> found;
    lex.FindRandomPattern(p.substr(0, static_cast<std::size_t>(m)), found, searched);
    ASSERT_EQ(counts.fits[m], !found.empty()) << p << " length " << m;
    if (found.empty()) {
      skipped.Discard(counts.draws[m]);
      ASSERT_TRUE(PuzzleTest::SameState(searched, skipped)) << p << " length " << m;
    }
  }
}

TEST(WSLex, PrefixCountsMatchTheSearches) {
  const auto test = PuzzleTest::LoadLexicon(PuzzleTest::BuildLexicon(PuzzleTest::TestWords()), 4);
  const auto bytes = TestSupport::ReadFile(std::string(LG_DATA_DIR) + "/Lex/en");
  const auto en = PuzzleTest::LoadLexicon(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 8);
  TSRandom patterns(23);
  for (const WSLex* lex : {&test, &en}) {
    for (int t = 0; t < 1500; ++t) {
      const int length = 1 + patterns.Next(0, WSLex::SummaryDepth);
      std::string p;
      for (int i = 0; i < length; ++i) {
        const double r = patterns.NextDouble();
        p += r < 0.6 ? '.' : r < 0.995 ? static_cast<char>(65 + patterns.Next(0, 26)) : '#';
      }
      CheckCounts(*lex, p, 1 + patterns.Next(0, length));
    }
  }
  // Too long to count, and a lexicon without summaries (a cycle): nothing counted.
  WSLex::PrefixCounts counts;
  EXPECT_FALSE(test.CountPrefixes(std::string(WSLex::SummaryDepth + 1, '.'), 1, counts));
  const auto cyclic = PuzzleTest::LoadLexicon(
      RawFile({{NodeWord(0, false, 1), {1}}, {NodeWord(1, true, 2), {0, 1}}}), 1);
  EXPECT_FALSE(cyclic.CountPrefixes("...", 1, counts));
  EXPECT_FALSE(WSLex().CountPrefixes("...", 1, counts));
}

TEST(WSLex, PrefixCountsBeyondTheSummarizedDraws) {
  // Six levels of sixteen nodes, each linked to all sixteen of the next; words only at the last.
  // Walks of five free cells from the root draw more than a summary holds.
  std::vector<RawNode> nodes{{NodeWord(0, false, 16), {}}};
  for (int k = 0; k < 16; ++k) nodes[0].children.push_back(static_cast<std::uint16_t>(1 + k));
  for (int level = 0; level < 6; ++level)
    for (int k = 0; k < 16; ++k) {
      RawNode n{NodeWord(k, level == 5, level == 5 ? 0 : 16), {}};
      if (level < 5)
        for (int j = 0; j < 16; ++j)
          n.children.push_back(static_cast<std::uint16_t>(1 + (level + 1) * 16 + j));
      nodes.push_back(n);
    }
  const auto lex = PuzzleTest::LoadLexicon(RawFile(nodes), 2);
  CheckCounts(lex, "......", 1);
  CheckCounts(lex, ".....", 2);
  CheckCounts(lex, "..B...", 1);
  CheckCounts(lex, ".....Q", 1);
}

TEST(WSLex, SharedTablesGiveTheSameLexicon) {
  WSLexTables::ClearShared();
  const auto bytes = PuzzleTest::BuildLexicon(PuzzleTest::TestWords());
  const auto tables = WSLexTables::Shared("test", bytes);
  EXPECT_EQ(WSLexTables::Shared("test", bytes), tables);  // read once, then shared
  TSRandom a(5), b(5);
  ByteReader reader(bytes);
  const WSLex read(reader, a);
  const WSLex shared(tables, b);
  ASSERT_TRUE(PuzzleTest::SameState(a, b));  // the same permutations drawn
  ASSERT_EQ(shared.NumNodes(), read.NumNodes());
  for (int v = 0; v < read.NumNodes(); ++v) {
    ASSERT_EQ(shared.NodeAt(v), read.NodeAt(v));
    for (int k = 0; k < WSLex::Node::GetEdgeCount(read.NodeAt(v)); ++k)
      ASSERT_EQ(shared.GetChildAt(v, k), read.GetChildAt(v, k)) << v << " " << k;
  }
  for (const char* p : {"....", "BE..", "H.R.E", "........"}) {
    TSRandom r1(9), r2(9);
    std::vector<std::string> f1, f2;
    read.FindRandomPattern(p, f1, r1);
    shared.FindRandomPattern(p, f2, r2);
    EXPECT_EQ(f1, f2) << p;
  }
  // Two lexicons over the same tables draw their own orders.
  TSRandom c(6);
  const WSLex other(tables, c);
  bool differs = false;
  for (int k = 2; k <= WSLex::MaxChildren; ++k) {
    const auto pa = shared.Permutation(k);
    differs |= !std::equal(pa.begin(), pa.end(), other.Permutation(k).begin());
  }
  EXPECT_TRUE(differs);
  EXPECT_THROW(WSLex(nullptr, c), std::invalid_argument);
}

TEST(WSLex, SharedTablesFollowTheBytes) {
  WSLexTables::ClearShared();
  const auto first = PuzzleTest::BuildLexicon({"CAT", "CAR"});
  const auto second = PuzzleTest::BuildLexicon({"DOG"});
  const auto a = WSLexTables::Shared("xx", first);
  const auto b = WSLexTables::Shared("yy", first);
  EXPECT_NE(a, b);  // by key
  const auto c = WSLexTables::Shared("xx", second);
  EXPECT_NE(c, a);  // other bytes under a known key are read again
  EXPECT_EQ(WSLexTables::Shared("xx", second), c);
  EXPECT_EQ(Query(WSLex(c), "..."), Words{"DOG"});
  // A damaged file throws and leaves the kept tables as they were.
  auto damaged = second;
  damaged[0] = 'R';
  EXPECT_THROW(WSLexTables::Shared("xx", damaged), WSLexException);
  EXPECT_EQ(WSLexTables::Shared("xx", second), c);
  WSLexTables::ClearShared();
  EXPECT_NE(WSLexTables::Shared("xx", second), c);
  EXPECT_EQ(Query(WSLex(c), "..."), Words{"DOG"});  // tables held elsewhere live on
  WSLexTables::ClearShared();
}

}  // namespace
