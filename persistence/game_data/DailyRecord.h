// DailyRecord: the daily puzzles solved, with their times, and the streak of consecutive days,
// kept in a store of its own ("daily_results").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/UtcDate.h"

// Stored as lines "<YYYY-MM-DD> <language> <seconds>", oldest date first, one per date and
// language (the first solve's time: a daily puzzle played again does not change it). Written
// whole through the save module's crash-safe writes. Main thread only.
class DailyRecord {
 public:
  static constexpr const char* File = "daily_results";

  struct Result {
    Tamsel::WordSearch::UtcDate date;
    std::string language;
    float seconds = 0;
    bool operator==(const Result&) const = default;
  };

  // The stored results; empty when there is no file, and empty (reported as non-fatal, replaced
  // by the next Add) when it cannot be read. Lines that are not results are skipped.
  static DailyRecord Load();
  // Records a solve of the daily puzzle of `result.date`. False (reported as non-fatal) when the
  // store cannot be written.
  static bool Add(const Result& result);

  const std::vector<Result>& results() const { return _results; }
  // The time of the daily puzzle of `date` in `language`, when it was solved.
  std::optional<float> TimeOn(Tamsel::WordSearch::UtcDate date, std::string_view language) const;
  // Consecutive UTC days with a solved daily puzzle (any language) up to `today`: counted from
  // today when today's is solved, else from yesterday (the day is not over yet); 0 when neither.
  int CurrentStreak(Tamsel::WordSearch::UtcDate today) const;
  // The longest run of consecutive days ever.
  int BestStreak() const;

  // One stored line and back; none for a line that is not a result.
  static std::string FormatLine(const Result& result);
  static std::optional<Result> ParseLine(std::string_view line);

  // The results of the lines, sorted by date and language, one per date and language.
  static DailyRecord FromLines(const std::vector<std::string>& lines);

 private:
  bool Insert(const Result& result);
  bool SolvedOn(std::int64_t day) const;

  std::vector<Result> _results;
};
