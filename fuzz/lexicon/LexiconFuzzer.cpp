// Loads arbitrary bytes as a lexicon; on what loads, runs pattern queries (checked against the
// plain walk) and builds small puzzles.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "PuzzleTestSupport.h"
#include "puzzle/ByteReader.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSPuzzle.h"

namespace {

using Tamsel::Utils::TSRandom;
using Tamsel::WordSearch::ByteReader;
using Tamsel::WordSearch::EndOfDataException;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSLexException;
using Tamsel::WordSearch::WSPuzzle;

// Patterns of up to twelve cells with at most four free ones, so that a search stays bounded on
// any graph the loader accepts.
std::string Pattern(TSRandom& r) {
  const int length = r.Next(0, 13);
  std::string p(static_cast<std::size_t>(length), 'A');
  int free = 0;
  for (auto& c : p) {
    const int pick = r.Next(0, 34);
    if (pick < 4 && free < 4) {
      c = '.';
      ++free;
    } else {
      c = static_cast<char>(pick < 33 ? 65 + pick % 32 : '#');
    }
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::uint32_t seed = 2166136261u;
  for (const auto b : bytes.first(std::min<std::size_t>(size, 64))) seed = (seed ^ b) * 16777619u;
  TSRandom permutations(static_cast<std::int32_t>(seed));
  ByteReader reader(bytes);
  try {
    const WSLex lex(reader, permutations);
    if (lex.Start() != 0 || lex.NumNodes() < 1) std::abort();
    TSRandom patterns(static_cast<std::int32_t>(seed ^ 0x5bd1e995u));
    for (int i = 0; i < 12; ++i) {
      const std::string p = i == 0 ? "...." : Pattern(patterns);
      TSRandom fast(i), plain(i);
      std::vector<std::string> found;
      lex.FindRandomPattern(p, found, fast);
      if (found.size() > static_cast<std::size_t>(WSLex::MaxWords)) std::abort();
      for (const auto& w : found)
        if (w.size() != p.size()) std::abort();
      if (found != PuzzleTest::ReferenceFind(lex, p, plain) || !PuzzleTest::SameState(fast, plain))
        std::abort();
    }
    // Only the rows are long enough for a word: a generation on the loaded graph stays cheap.
    WSPuzzle::Random().Seed(static_cast<std::int32_t>(seed));
    WSPuzzle puzzle(4, 3);
    puzzle.Create("xx", lex);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        if (puzzle.GetCell(x, y)->IsEmpty()) std::abort();
  } catch (const WSLexException&) {
  } catch (const EndOfDataException&) {
  }
  return 0;
}
