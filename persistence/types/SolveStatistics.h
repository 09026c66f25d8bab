// The player's statistics as stored: solves and hints in all, and solve times by language and size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The solves of one puzzle language and grid size.
struct SolveStatistics_Group {
  std::string Language;  // puzzle language code
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Solved = 0;   // every solve, with or without hints
  std::vector<float> Times;  // seconds of the solves without hints, in the order solved
  bool operator==(const SolveStatistics_Group&) const = default;
};

struct SolveStatistics {
  std::int32_t PuzzlesSolved = 0;
  std::int32_t HintsUsed = 0;                 // hints of the solved puzzles
  std::vector<SolveStatistics_Group> Groups;  // in the order first solved
  bool operator==(const SolveStatistics&) const = default;
};
