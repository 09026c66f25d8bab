// Fuzz target: the statistics store and the hint counts over any bytes as their files.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "persistence/game_data/GameHints.h"
#include "persistence/game_data/GameStatistics.h"
#include "tests/prefs/MemoryFileSystem.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "statistics broken: %s\n", what);
  std::abort();
}

bool Duration(const std::optional<float>& t) {
  return !t || (std::isfinite(*t) && *t >= 0);
}

// Whatever the file held, the figures are sane, a solve is recorded and reads back.
void CheckStatistics() {
  GameStatistics stats;
  const int before = stats.Data().PuzzlesSolved;
  if (before < 0 || stats.Data().HintsUsed < 0) Fail("negative count");
  for (const GameStatistics::Row& row : stats.Rows()) {
    if (row.solved < 0 || row.width <= 0 || row.height <= 0) Fail("row");
    if (!Duration(row.best) || !Duration(row.median)) Fail("time");
    if (row.best && row.median && *row.best > *row.median) Fail("best above median");
  }
  if (!stats.Record({"en", 12, 12, 30, 0})) Fail("a solve was not written");
  GameStatistics reread;
  if (!(reread.Data() == stats.Data())) Fail("file differs from the figures");
  if (reread.Data().PuzzlesSolved != before + 1) Fail("solve lost");
}

void CheckHints() {
  Tamsel::WordSearch::WSPuzzle puzzle(2, 1);
  puzzle.LoadExisting("en", "AB");
  GameHints hints;
  const int before = hints.UsedIn(puzzle);
  if (before < 0) Fail("negative hints");
  if (!hints.Add(puzzle)) Fail("a hint was not written");
  if (GameHints().UsedIn(puzzle) != before + 1) Fail("hint lost");
}

}  // namespace

// Input: one mode byte (bit 0: the bytes are the hint counts; else the statistics), then the
// file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrefsTest::MemoryFileSystem& fs = PrefsTest::InstalledMemoryFileSystem();
  fs.files.clear();
  const bool hints = size > 0 && (data[0] & 1);
  if (size > 0)
    fs.files[std::string("/data/") + (hints ? GameHints::File : GameStatistics::File)].assign(
        data + 1, data + size);
  if (hints)
    CheckHints();
  else
    CheckStatistics();
  return 0;
}
