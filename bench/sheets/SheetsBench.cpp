// A class set: 30 puzzles with their answer keys built and written as one PDF (60 pages), from
// the English lexicon and from a word list of one's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "apps/wsgen/print/Sheets.h"
#include "puzzle/ByteReader.h"
#include "puzzle/OwnWordList.h"
#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WordListPuzzle.h"

namespace {

namespace WS = Tamsel::WordSearch;

// Times the production of a whole class set, from building the puzzles to the finished PDF. Both
// cases load the lexicon tables once, outside the timed loop, then build kClass puzzles per
// iteration and pass them to WritePdf. One derives each puzzle from a seed and the shared tables;
// the other places a fixed list of 20 words and uses the lexicon just for the weights of the fill
// letters. Seeds restart at 100 in each iteration, so the same work is repeated.
constexpr int kClass = 30;

std::shared_ptr<const WS::WSLexTables> EnglishTables() {
  std::ifstream in(std::string(LG_DATA_DIR) + "/Lex/en", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The reader views the bytes without copying them, so the string has to outlive it.
  WS::ByteReader reader(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return std::make_shared<const WS::WSLexTables>(reader);
}

// A folder of its own for the output, removed at the end.
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lg-bench-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, hence the writable string; path is set only on
    // success.
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void WritePdf(benchmark::State& state, const std::vector<std::shared_ptr<WS::WSPuzzle>>& puzzles,
              const std::string& out) {
  std::vector<Sheets::Sheet> sheets;
  // Sheets hold raw pointers, so the caller's shared pointers must stay alive until WriteSheets
  // returns.
  for (const auto& p : puzzles) sheets.push_back({p.get(), "Seed: 1"});
  Sheets::SheetOptions options;
  options.answers = true;
  options.title = "Class set";
  Sheets::WriteSheets(out, sheets, options);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}

void BM_ClassSetFromLexicon(benchmark::State& state) {
  const auto tables = EnglishTables();
  Scratch scratch;
  for (auto _ : state) {
    std::vector<std::shared_ptr<WS::WSPuzzle>> puzzles;
    for (int n = 0; n < kClass; ++n) {
      auto p = std::make_shared<WS::WSPuzzle>(15, 15);
      // Seeds run from 100 to 129, one per puzzle.
      WS::BuildSeededPuzzle(*p, tables, {"en", 15, 15, 100 + n});
      puzzles.push_back(std::move(p));
    }
    WritePdf(state, puzzles, scratch.path + "/class.pdf");
  }
}
BENCHMARK(BM_ClassSetFromLexicon)->Unit(benchmark::kMillisecond);

void BM_ClassSetFromWordList(benchmark::State& state) {
  const auto tables = EnglishTables();
  // Computed once, since the weights depend on the lexicon and not on the puzzle being built.
  const WS::LetterWeights fill = WS::LexiconLetterWeights(WS::WSLex(tables));
  const WS::OwnWordList list = WS::OwnWordListReader::Read(
      "apple\nbanana\ncherry\ndate\nelder\nfig\ngrape\nguava\nkiwi\nlemon\nlime\nmango\nmelon\n"
      "olive\norange\npapaya\npeach\npear\nplum\nquince\n",
      {}, "en");
  Scratch scratch;
  for (auto _ : state) {
    std::vector<std::shared_ptr<WS::WSPuzzle>> puzzles;
    for (int n = 0; n < kClass; ++n) {
      // A fresh generator per puzzle makes puzzle n depend on its own seed, not on the puzzles
      // built before it.
      Tamsel::Utils::TSRandom random(100 + n);
      puzzles.push_back(
          WS::BuildWordListPuzzle(list, "en", 15, 15, WS::AllDirections, fill, random).puzzle);
    }
    WritePdf(state, puzzles, scratch.path + "/class.pdf");
  }
}
BENCHMARK(BM_ClassSetFromWordList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
