// Fuzz target: the game's data holder over any bytes as its saved game, kept game or best-times
// file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "persistence/game_data/DataManager.h"
#include "persistence/storage/STW.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/Log.h"
#include "tests/prefs/MemoryFileSystem.h"

namespace {

// Runs a DataManager over an in-memory file system whose only file holds the fuzzed bytes, and
// aborts as soon as a rule is broken. The mode byte picks the check: CheckSavedGame loads a game,
// passes it to CheckRestored, then saves and loads it again, while CheckBestTimes adds one time
// and compares the list with the file. The file system is shared between inputs, so it is emptied
// at the start of each one.
PrefsTest::MemoryFileSystem& FileSystem() {
  return PrefsTest::InstalledMemoryFileSystem();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "game data broken: %s\n", what);
  std::abort();
}

void CheckRestored(const RestoredGame& game) {
  const auto& p = *game.puzzle;
  if (p.Width() <= 0 || p.Height() <= 0) Fail("empty grid restored");
  // The cast makes this a size_t product, not an int one; a grid of 4 by 3 needs 12 letters.
  if (p.LettersList().size() != static_cast<std::size_t>(p.Width()) * p.Height()) Fail("letters");
  // Written as a negated range so that NaN, for which both comparisons are false, fails as well.
  if (!(game.TimeElapsed >= 0 && game.TimeElapsed <= RestoredGame::MaxTimeElapsed)) Fail("time");
  if (p.Words().empty()) Fail("no words restored");
  if (p.Words().size() > static_cast<std::size_t>(p.Width()) * p.Height())
    Fail("more words than cells");
  bool anyLeft = false;
  for (const auto& word : p.Words()) anyLeft = anyLeft || !word->Found();
  if (!anyLeft) Fail("a solved game restored");
  for (const auto& word : p.Words()) {
    if (word->Cells().empty()) Fail("word without cells");
    const auto& cells = word->Cells();
    // Each step must equal the first one: (0,0), (1,1), (2,2) passes with the step (1,1). Words of
    // one or two cells have nothing to compare.
    for (std::size_t i = 2; i < cells.size(); ++i) {
      if (cells[i]->X - cells[i - 1]->X != cells[1]->X - cells[0]->X ||
          cells[i]->Y - cells[i - 1]->Y != cells[1]->Y - cells[0]->Y)
        Fail("word cells not in a straight run");
    }
    // Testing the first pair is enough, since the loop above has shown that all later steps equal
    // this one.
    if (cells.size() > 1 && cells[0] == cells[1]) Fail("a cell repeated");
    for (const auto* cell : word->Cells()) {
      // Compares pointers, not positions: a word must refer to the grid's own cell objects, and a
      // copy with equal coordinates fails.
      if (!cell || cell != p.GetCell(cell->X, cell->Y)) Fail("cell not in the grid");
    }
  }
}

void CheckSavedGame(DataManager& dm) {
  std::optional<RestoredGame> restored = dm.LoadSavedGame();
  if (!restored) return;
  CheckRestored(*restored);
  // A restored game saves and restores again unchanged.
  dm.SaveGame(*restored->puzzle, restored->TimeElapsed);
  std::optional<RestoredGame> again = dm.LoadSavedGame();
  if (!again) Fail("a restored game does not load after saving");
  if (again->puzzle->LettersList() != restored->puzzle->LettersList()) Fail("letters changed");
  if (again->puzzle->Words().size() != restored->puzzle->Words().size()) Fail("words changed");
}

// The file of a newer format version, which is kept untouched and gets no list.
bool IsNewerVersion(const std::vector<std::uint8_t>& file) {
  static const std::uint8_t magic[] = {0xEA, 0x20, 0x03, 0x88};
  // The version is a signed 16-bit number, low byte first, after the four leading bytes. Bytes 04
  // 00 give 4, which counts as newer, while FF FF gives -1 and does not.
  return file.size() >= 6 && std::equal(magic, magic + 4, file.begin()) &&
         static_cast<std::int16_t>(file[4] | (file[5] << 8)) >= 4;
}

void CheckBestTimes(DataManager& dm) {
  const std::string path = std::string("/data/") + DataManager::FileBestTimes;
  // A copy, because the addition below may rewrite the file.
  const std::vector<std::uint8_t> before = FileSystem().files[path];
  dm.AddToBestTimes(5);
  if (!dm.bestTimes()) {
    if (!IsNewerVersion(before)) Fail("no list after an addition");
    if (FileSystem().files[path] != before) Fail("a file of a newer version changed");
    return;
  }
  const std::vector<float>& times = *dm.bestTimes();
  if (!std::is_sorted(times.begin(), times.end())) Fail("not ascending");
  // The added time may be absent only when the list has reached its maximum size, where better
  // times can push it out.
  if (std::find(times.begin(), times.end(), 5.0f) == times.end() &&
      static_cast<std::int32_t>(times.size()) < dm.ScoreHistoryMaxSize) {
    Fail("time lost");
  }
  // Loads the file directly, not through dm, so a list that was changed only in memory is caught.
  if (Tamsel::Stowen::STW::Load<std::vector<float>>(DataManager::FileBestTimes) != times) {
    Fail("file differs from the list");
  }
}

// The kept game: what loads is a whole puzzle and resumes as the saved game; what does not load
// is gone afterwards (so it is not offered again), unless a newer release wrote it.
void CheckKeptGame(DataManager& dm) {
  const std::string path = std::string("/data/") + DataManager::FileKeptGame;
  const std::vector<std::uint8_t> before = FileSystem().files[path];
  std::optional<RestoredGame> kept = dm.LoadKeptGame();
  if (!kept) {
    const bool stays = FileSystem().files.count(path) > 0;
    if (IsNewerVersion(before) ? !stays : stays) {
      Fail(IsNewerVersion(before) ? "a kept game of a newer version deleted"
                                  : "an unreadable kept game stays");
    }
    return;
  }
  CheckRestored(*kept);
  dm.ResumeKeptGame(*kept->puzzle, kept->TimeElapsed);
  if (dm.HasKeptGame()) Fail("the kept game stays after resuming");
  std::optional<RestoredGame> saved = dm.LoadSavedGame();
  if (!saved) Fail("the resumed game is not the saved game");
  if (saved->puzzle->LettersList() != kept->puzzle->LettersList()) Fail("resumed letters changed");
}

}  // namespace

// Input: one mode byte (bit 0: the bytes are the best-times file; else bit 1: the kept game;
// else the saved game), then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrefsTest::MemoryFileSystem& fs = FileSystem();
  fs.files.clear();
  const bool bestTimes = size > 0 && (data[0] & 1);
  const bool keptGame = !bestTimes && size > 0 && (data[0] & 2);
  if (size > 0) {
    fs.files[std::string("/data/") + (bestTimes  ? DataManager::FileBestTimes
                                      : keptGame ? DataManager::FileKeptGame
                                                 : DataManager::FileSavedGame)]
        .assign(data + 1, data + size);
  }
  DataManager dm;  // outside a scene: nothing loads until asked
  if (bestTimes) {
    CheckBestTimes(dm);
  } else if (keptGame) {
    CheckKeptGame(dm);
  } else {
    CheckSavedGame(dm);
  }
  return 0;
}
