// Fuzz target: any bytes as the store of puzzle codes, the store of daily results, or one line of
// either.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/game_data/DailyRecord.h"
#include "persistence/game_data/PuzzleCodeStore.h"
#include "persistence/game_data/RestoredGame.h"
#include "tests/prefs/MemoryFileSystem.h"

namespace {

// Works on a memory file system emptied for each input, so no run sees another's files. The mode
// byte decides whether the remaining bytes become a store's file, which that store's check then
// loads and adds to, or are parsed as one line without any file. A broken rule ends in Fail, whose
// abort makes the fuzzer report the input.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "puzzle stores broken: %s\n", what);
  std::abort();
}

// Built on the first call and kept, so the reference stays valid and each lookup uses the same
// puzzle. The six letters fill the 3 by 2 grid.
const Tamsel::WordSearch::WSPuzzle& Puzzle() {
  static const auto puzzle = [] {
    SavedGame g;
    g.Width = 3;
    g.Height = 2;
    g.Language = "en";
    g.Letters = "CATDOG";
    g.Words.push_back({{1, 0, 0, 1}, false, {{0, 0}, {1, 0}, {2, 0}}});
    return RestoredGame::FromSavedGame(g).puzzle;
  }();
  return *puzzle;
}

// A line that reads reads back the same after it is written again.
void CheckLines(std::string_view line) {
  if (const auto code = PuzzleCodeStore::ParseLine(line)) {
    const auto again =
        PuzzleCodeStore::ParseLine(PuzzleCodeStore::FormatLine(code->first, code->second));
    if (!again || *again != *code) Fail("a code line does not read back");
  }
  if (const auto result = DailyRecord::ParseLine(line)) {
    // Compares two optionals, so a written line that no longer parses fails here as well.
    if (DailyRecord::ParseLine(DailyRecord::FormatLine(*result)) != result)
      Fail("a daily line does not read back");
  }
}

// The first lookup runs on the raw file bytes and may find anything; it only has to return.
void CheckCodeStore() {
  (void)PuzzleCodeStore::Find(Puzzle());
  const PuzzleCodeEntry entry{{"en", 3, 2, 7}, std::nullopt};
  if (!PuzzleCodeStore::Remember(Puzzle(), entry)) Fail("a code could not be remembered");
  // The new entry must win over whatever the file held for this puzzle.
  if (PuzzleCodeStore::Find(Puzzle()) != entry) Fail("a remembered code is not found");
}

void CheckDailyRecord() {
  const DailyRecord before = DailyRecord::Load();
  const auto& results = before.results();
  for (std::size_t i = 1; i < results.size(); ++i) {
    const auto& a = results[i - 1];
    const auto& b = results[i];
    if (a.date.DayNumber() > b.date.DayNumber()) Fail("results out of date order");
    // Neighbours may share a date as long as their languages differ.
    if (a.date == b.date && a.language == b.language) Fail("a day and language twice");
  }
  // A fixed date instead of the clock keeps a failing input repeatable.
  if (before.BestStreak() < before.CurrentStreak({2027, 1, 5})) Fail("a streak above the best");
  const DailyRecord::Result today{{2027, 1, 5}, "en", 12.5f};
  if (!DailyRecord::Add(today)) Fail("a result could not be added");
  // Loads again, so the time comes from what Add stored; before still holds the earlier state.
  const auto time = DailyRecord::Load().TimeOn(today.date, today.language);
  if (!time) Fail("an added result is lost");
  // If the file already had 20 for this day and language, adding 12.5 must leave 20.
  if (const auto kept = before.TimeOn(today.date, today.language); kept && *time != *kept)
    Fail("the first time was replaced");
}

}  // namespace

// Input: one mode byte (0: the code store's file, 1: the daily results' file, else one line of
// either), then the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrefsTest::MemoryFileSystem& fs = PrefsTest::InstalledMemoryFileSystem();
  fs.files.clear();
  // Empty input takes mode 0 and places no file, while a single byte places an empty one.
  const int mode = size > 0 ? data[0] % 3 : 0;
  const std::uint8_t* bytes = size > 0 ? data + 1 : data;
  const std::size_t count = size > 0 ? size - 1 : 0;
  if (mode == 2) {
    CheckLines(std::string_view(reinterpret_cast<const char*>(bytes), count));
    return 0;
  }
  const std::string path =
      std::string("/data/") + (mode == 0 ? PuzzleCodeStore::File : DailyRecord::File);
  if (size > 0) fs.files[path].assign(bytes, bytes + count);
  if (mode == 0)
    CheckCodeStore();
  else
    CheckDailyRecord();
  return 0;
}
