// Benchmarks of the puzzle core on the committed lexicons: load, shared tables, pattern queries,
// generation and whole new puzzles.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/ByteReader.h"
#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "tests/support/Files.h"

namespace {

using Tamsel::Utils::TSRandom;
using Tamsel::WordSearch::ByteReader;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSLexTables;
using Tamsel::WordSearch::WSPuzzle;

const char* const kLanguages[] = {"en", "fr", "de", "es", "it", "pt", "nl", "pl"};

std::vector<std::uint8_t> ReadLexicon(const std::string& code) {
  const auto path = std::filesystem::path(LG_DATA_DIR) / "Lex" / code;
  if (!std::filesystem::is_regular_file(path)) return {};
  const std::string bytes = TestSupport::ReadFile(path.string());
  return {bytes.begin(), bytes.end()};
}

WSLex Load(const std::vector<std::uint8_t>& bytes, int seed) {
  TSRandom permutations(seed);
  ByteReader reader(bytes);
  return WSLex(reader, permutations);
}

void LexiconLoad(benchmark::State& state, const std::string& code) {
  const auto bytes = ReadLexicon(code);
  if (bytes.empty()) {
    state.SkipWithError("no lexicon");
    return;
  }
  TSRandom permutations(1);
  for (auto _ : state) {
    ByteReader reader(bytes);
    WSLex lex(reader, permutations);
    benchmark::DoNotOptimize(lex.NumNodes());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A lexicon for a new puzzle once its tables are shared: the cache look-up (comparing the bytes)
// and the lexicon's own child order.
void LexiconShared(benchmark::State& state, const std::string& code) {
  const auto bytes = ReadLexicon(code);
  if (bytes.empty()) {
    state.SkipWithError("no lexicon");
    return;
  }
  WSLexTables::Shared(code, bytes);
  TSRandom permutations(1);
  for (auto _ : state) {
    WSLex lex(WSLexTables::Shared(code, bytes), permutations);
    benchmark::DoNotOptimize(lex.NumNodes());
  }
}

// Patterns of the given length: all free, or with two letters (at the first cell and the middle
// one) taken from the lexicon's own words of that length, cycling through up to 64 of them.
void FindPattern(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const bool fixed = state.range(1) != 0;
  const auto bytes = ReadLexicon("en");
  if (bytes.empty()) {
    state.SkipWithError("no lexicon");
    return;
  }
  const WSLex lex = Load(bytes, 1);
  std::vector<std::string> patterns;
  if (!fixed) {
    patterns.emplace_back(static_cast<std::size_t>(length), '.');
  } else {
    TSRandom pick(2);
    std::vector<std::string> found;
    std::string all(static_cast<std::size_t>(length), '.');
    for (int i = 0; i < 400 && patterns.size() < 64; ++i) {
      lex.FindRandomPattern(all, found, pick);
      for (const auto& w : found) {
        std::string p(static_cast<std::size_t>(length), '.');
        p[0] = w[0];
        p[length / 2] = w[length / 2];
        if (patterns.size() < 64) patterns.push_back(p);
      }
    }
  }
  TSRandom random(3);
  std::vector<std::string> words;
  std::size_t at = 0, total = 0;
  for (auto _ : state) {
    lex.FindRandomPattern(patterns[at], words, random);
    total += words.size();
    at = at + 1 == patterns.size() ? 0 : at + 1;
  }
  state.counters["words"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

// A whole new puzzle as the game makes it: the lexicon over the shared tables, then the build.
void NewPuzzle(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto bytes = ReadLexicon("en");
  if (bytes.empty()) {
    state.SkipWithError("no lexicon");
    return;
  }
  TSRandom permutations(1);
  WSPuzzle::Random().Seed(4);
  for (auto _ : state) {
    const WSLex lex(WSLexTables::Shared("en", bytes), permutations);
    WSPuzzle puzzle(width, height);
    puzzle.Create("en", lex);
    benchmark::DoNotOptimize(puzzle.Words().size());
  }
}

// One puzzle per iteration; counters: hidden words per puzzle and the fraction of cells that at
// least one hidden word covers.
void Create(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto bytes = ReadLexicon("en");
  if (bytes.empty()) {
    state.SkipWithError("no lexicon");
    return;
  }
  const WSLex lex = Load(bytes, 1);
  WSPuzzle::Random().Seed(4);
  double words = 0, covered = 0;
  for (auto _ : state) {
    WSPuzzle puzzle(width, height);
    puzzle.Create("en", lex);
    state.PauseTiming();
    words += static_cast<double>(puzzle.Words().size());
    int cells = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) cells += puzzle.GetCell(x, y)->TraversingWordsCount > 0;
    covered += static_cast<double>(cells) / (width * height);
    state.ResumeTiming();
  }
  state.counters["words"] = benchmark::Counter(words, benchmark::Counter::kAvgIterations);
  state.counters["coverage"] = benchmark::Counter(covered, benchmark::Counter::kAvgIterations);
}

// The puzzle a key names, over the shared tables, seeds 1, 2, 3 ... in turn: what every game build
// costs (the lexicon's child order and the generator both start from the key's seed), and what
// bench/web/core_bench.mjs times in the WebAssembly build.
void SeededPuzzle(benchmark::State& state) {
  const auto bytes = ReadLexicon("en");
  if (bytes.empty()) {
    state.SkipWithError("no lexicon");
    return;
  }
  const auto tables = WSLexTables::Shared("en", bytes);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::int32_t seed = 0;
  for (auto _ : state) {
    WSPuzzle puzzle(width, height);
    Tamsel::WordSearch::BuildSeededPuzzle(puzzle, tables, {"en", width, height, ++seed});
    benchmark::DoNotOptimize(puzzle.Words().size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* code : kLanguages)
    benchmark::RegisterBenchmark((std::string("LexiconLoad/") + code).c_str(), LexiconLoad,
                                 std::string(code))
        ->Unit(benchmark::kMicrosecond);
  for (const char* code : kLanguages)
    benchmark::RegisterBenchmark((std::string("LexiconShared/") + code).c_str(), LexiconShared,
                                 std::string(code))
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FindRandomPattern", FindPattern)
      ->ArgNames({"length", "fixed"})
      ->ArgsProduct({{4, 8, 12}, {0, 1}})
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Create", Create)
      ->ArgNames({"w", "h"})
      ->Args({10, 10})
      ->Args({12, 16})
      ->Args({15, 15})
      ->Args({20, 20})
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("NewPuzzle", NewPuzzle)
      ->ArgNames({"w", "h"})
      ->Args({12, 16})
      ->Args({20, 20})
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SeededPuzzle", SeededPuzzle)
      ->ArgNames({"w", "h"})
      ->Args({12, 12})
      ->Args({12, 16})
      ->Args({20, 20})
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
