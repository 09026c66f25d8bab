// GameStatistics: loading, validation, recording and the per-group figures.
#include "persistence/game_data/GameStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "persistence/format/STWExceptions.h"
#include "persistence/storage/STW.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/Log.h"
#include "platform/diagnostics/CrashReporter.h"

using Tamsel::Stowen::STW;

namespace {

// Counts that cannot be negative and times that are real durations, or the file is not ours.
void Validate(const SolveStatistics& s) {
  // Throwing makes the first failed check end the validation; Load catches the exception and
  // starts with empty statistics.
  auto bad = [](const char* what) {
    throw Tamsel::Stowen::STWInvalidDataException(std::string("Statistics hold ") + what);
  };
  if (s.PuzzlesSolved < 0 || s.HintsUsed < 0) bad("a negative count");
  for (const SolveStatistics_Group& g : s.Groups) {
    if (g.Width <= 0 || g.Height <= 0 || g.Solved < 0) bad("a group that is not a grid size");
    // Solves with hints raise Solved but add no time, so fewer times than solves is normal: 3
    // solves with 2 times pass, 3 solves with 4 times do not.
    if (g.Times.size() > static_cast<std::size_t>(g.Solved)) bad("more times than solves");
    for (float t : g.Times)
      if (!std::isfinite(t) || t < 0) bad("a time that is not a duration");
  }
}

}  // namespace

void GameStatistics::Load() {
  // A filled _data means loaded, so the file is read at most once and a solve whose write failed
  // is not replaced by the older file content.
  if (_data) return;
  try {
    if (!STW::Exists(File)) {
      _data.emplace();
      return;
    }
    SolveStatistics loaded = STW::Load<SolveStatistics>(File);
    // Checked before the move, so a rejected file leaves _data empty for the catch below to fill.
    // Either way _data is set on return, and Data and Record rely on that when they dereference
    // it.
    Validate(loaded);
    _data = std::move(loaded);
  } catch (const std::exception& e) {
    // One line, then a fresh start: the next solve writes a new file over the damaged one.
    Engine::Log::Warning("[NonFatal] The statistics in " +
                         Tamsel::Stowen::STWFilenameData(File).filePath + " cannot be read (" +
                         e.what() + "); they start again");
    _data.emplace();
  }
}

const SolveStatistics& GameStatistics::Data() {
  Load();
  return *_data;
}

namespace {

// Counts stop at the largest stored number instead of wrapping round.
void AddTo(std::int32_t& count, std::int32_t amount) {
  // The sum is taken in 64 bits because 2147483647 + 1 does not fit in 32; it is then cut back to
  // 2147483647. A negative amount adds nothing, so a count never goes down.
  const std::int64_t sum = static_cast<std::int64_t>(count) + std::max(0, amount);
  count = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

}  // namespace

bool GameStatistics::Record(const SolvedPuzzle& solve) {
  Load();
  SolveStatistics& s = *_data;
  AddTo(s.PuzzlesSolved, 1);
  AddTo(s.HintsUsed, solve.hints);
  // All three values must match, so a 10x12 and a 12x10 grid of one language form separate groups.
  auto group = std::find_if(s.Groups.begin(), s.Groups.end(), [&](const auto& g) {
    return g.Language == solve.language && g.Width == solve.width && g.Height == solve.height;
  });
  if (group == s.Groups.end()) {
    SolveStatistics_Group fresh;
    fresh.Language = solve.language;
    fresh.Width = solve.width;
    fresh.Height = solve.height;
    // Inserting may move the whole vector, so group takes the returned iterator; the old one would
    // no longer be valid.
    group = s.Groups.insert(s.Groups.end(), std::move(fresh));
  }
  AddTo(group->Solved, 1);
  // The same limits on a time as in Validate: a single stored NaN or negative time would make the
  // next load reject the whole file.
  if (solve.hints <= 0 && std::isfinite(solve.seconds) && solve.seconds >= 0)
    group->Times.push_back(solve.seconds);
  try {
    // The solve is already counted in memory here, so after a failed write the next Record saves
    // both.
    STW::Save(s, File);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error("Could not save the statistics to " +
                       Tamsel::Stowen::STWFilenameData(File).filePath + ": " + e.what());
    return false;
  }
}

// Takes a copy to sort, so the order of the times in the store does not change.
std::optional<float> GameStatistics::Median(std::vector<float> times) {
  if (times.empty()) return std::nullopt;
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  // Odd count: 30, 50, 40 sorts to 30, 40, 50 and gives index 1, so 40. Even count: 30, 40, 50, 80
  // gives 40 + (50 - 40) / 2 = 45.
  if (n % 2 == 1) return times[n / 2];
  // Half the gap on the lower one: the sum of two very long times could overflow.
  return times[n / 2 - 1] + (times[n / 2] - times[n / 2 - 1]) / 2;
}

std::vector<GameStatistics::Row> GameStatistics::Rows() {
  std::vector<Row> rows;
  for (const SolveStatistics_Group& g : Data().Groups) {
    Row row{g.Language, g.Width, g.Height, g.Solved, std::nullopt, Median(g.Times)};
    // Times are kept in the order they were recorded, so the smallest has to be searched for;
    // without times, best stays empty.
    if (!g.Times.empty()) row.best = *std::min_element(g.Times.begin(), g.Times.end());
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    // Widened before multiplying, since the product of two int sides could overflow. Grids of
    // equal area are ordered by width: 10x12 comes before 12x10, both with area 120.
    const auto area = [](const Row& r) { return static_cast<std::int64_t>(r.width) * r.height; };
    return std::make_tuple(a.language, area(a), a.width) <
           std::make_tuple(b.language, area(b), b.width);
  });
  return rows;
}
