// DailyRecord: the line format, the streaks and the store's reads and writes.
#include "persistence/game_data/DailyRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "persistence/storage/STW.h"
#include "platform/diagnostics/CrashReporter.h"

using Tamsel::Stowen::STW;
using Tamsel::WordSearch::UtcDate;

namespace {

// The sort key of the list: date first, then language. The string_view points into `r.language`,
// so the tuple must not outlive `r`.
auto Order(const DailyRecord::Result& r) {
  return std::make_tuple(r.date.year, r.date.month, r.date.day, std::string_view(r.language));
}

bool IsLanguageCode(std::string_view s) {
  return s.size() >= 2 && s.size() <= 8 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// to_chars without a precision gives the shortest text that from_chars turns back into the same
// float, whatever the locale, so a time survives repeated load and save.
std::string DailyRecord::FormatLine(const Result& result) {
  char seconds[32];
  const auto end = std::to_chars(seconds, seconds + sizeof seconds, result.seconds).ptr;
  return result.date.ToString() + " " + result.language + " " + std::string(seconds, end);
}

std::optional<DailyRecord::Result> DailyRecord::ParseLine(std::string_view line) {
  // 14 is ten date characters, a space, a two-letter language and another space; the check also
  // makes reading line[10] valid. An empty number gets past it and is refused by from_chars.
  if (line.size() < 14 || line[10] != ' ') return std::nullopt;
  Result r;
  const auto date = UtcDate::Parse(line.substr(0, 10));
  if (!date) return std::nullopt;
  r.date = *date;
  const std::string_view rest = line.substr(11);
  const auto space = rest.find(' ');
  if (space == std::string_view::npos || !IsLanguageCode(rest.substr(0, space)))
    return std::nullopt;
  r.language = std::string(rest.substr(0, space));
  const std::string_view number = rest.substr(space + 1);
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), r.seconds);
  // from_chars stops at the first character it can't use, so `ptr` must have reached the end or
  // "12.5x" would pass as 12.5. It also accepts "inf" and "nan", hence isfinite.
  if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(r.seconds) ||
      r.seconds < 0)
    return std::nullopt;
  return r;
}

bool DailyRecord::Insert(const Result& result) {
  // Keeps `_results` sorted and free of duplicates, which BestStreak and TimeOn rely on. Among
  // equal keys the first one inserted wins.
  const auto at =
      std::lower_bound(_results.begin(), _results.end(), result,
                       [](const Result& a, const Result& b) { return Order(a) < Order(b); });
  if (at != _results.end() && Order(*at) == Order(result)) return false;
  _results.insert(at, result);
  return true;
}

DailyRecord DailyRecord::FromLines(const std::vector<std::string>& lines) {
  DailyRecord record;
  for (const std::string& line : lines)
    if (auto result = ParseLine(line)) record.Insert(*result);
  return record;
}

DailyRecord DailyRecord::Load() {
  try {
    if (!STW::Exists(File)) return {};
    return FromLines(STW::Load<std::vector<std::string>>(File));
  } catch (...) {
    Tamsel::CrashReporter::ReportAsNonFatal(std::current_exception());
    return {};
  }
}

bool DailyRecord::Add(const Result& result) {
  try {
    // Starts from the stored results because the whole file is rewritten below; lines that Load
    // skipped are gone after the save.
    DailyRecord record = Load();
    if (!record.Insert(result)) return true;  // already recorded: its first time stays
    std::vector<std::string> lines;
    lines.reserve(record._results.size());
    for (const Result& r : record._results) lines.push_back(FormatLine(r));
    STW::Save(lines, File);
    return true;
  } catch (...) {
    Tamsel::CrashReporter::ReportAsNonFatal(std::current_exception());
    return false;
  }
}

std::optional<float> DailyRecord::TimeOn(UtcDate date, std::string_view language) const {
  for (const Result& r : _results)
    if (r.date == date && r.language == language) return r.seconds;
  return std::nullopt;
}

bool DailyRecord::SolvedOn(std::int64_t day) const {
  return std::any_of(_results.begin(), _results.end(),
                     [day](const Result& r) { return r.date.DayNumber() == day; });
}

int DailyRecord::CurrentStreak(UtcDate today) const {
  std::int64_t day = today.DayNumber();
  // With days 98 and 99 solved and today 100, counting starts at 99 and gives 2; once 100 is
  // solved too, it gives 3.
  if (!SolvedOn(day)) --day;
  int streak = 0;
  while (SolvedOn(day)) {
    ++streak;
    --day;
  }
  return streak;
}

int DailyRecord::BestStreak() const {
  int best = 0, run = 0;
  std::int64_t previous = 0;
  for (const Result& r : _results) {  // sorted by date
    const std::int64_t day = r.date.DayNumber();
    // The same day in a second language neither extends nor breaks the run: days 5, 5, 6, 8 give
    // runs 1, 1, 2, 1 and a best of 2. `run > 0` keeps the initial `previous` from counting as a
    // real day.
    if (run > 0 && day == previous) continue;
    run = run > 0 && day == previous + 1 ? run + 1 : 1;
    previous = day;
    best = std::max(best, run);
  }
  return best;
}
