// GameStatistics: the store "statistics": solves, hints, best and median times by language and
// size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/types/SolveStatistics.h"

// One finished puzzle, as the statistics count it.
struct SolvedPuzzle {
  std::string language;
  int width = 0;
  int height = 0;
  float seconds = 0;
  int hints = 0;
};

// Loaded on first use and kept in memory; every recorded solve writes the whole store through
// the save facade (temporary file, then moved into place). A file that does not read as
// statistics is reported once and replaced by the next solve; it never stops the game. Main
// thread only.
class GameStatistics {
 public:
  static constexpr const char* File = "statistics";

  // One group's figures for the panel.
  struct Row {
    std::string language;
    int width = 0;
    int height = 0;
    int solved = 0;
    std::optional<float> best;    // none while every solve used hints
    std::optional<float> median;  // of the times without hints; mean of the two middle ones
  };

  // Adds the solve (its time only when no hint was used) and writes the store. False when the
  // write failed (the solve stays in memory and goes out with the next one).
  bool Record(const SolvedPuzzle& solve);

  const SolveStatistics& Data();
  // The groups sorted by language, then by grid area, then width.
  std::vector<Row> Rows();

  static std::optional<float> Median(std::vector<float> times);

 private:
  void Load();

  std::optional<SolveStatistics> _data;
};
