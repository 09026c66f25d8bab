// The statistics panel's texts in the eight interface languages.
#pragma once

#include <string>

class Loc;

struct StatisticsLabels {
  std::string title;  // the panel's title and the buttons that open it
  std::string puzzlesSolved;
  std::string hintsUsed;
  std::string dailyStreak;
  std::string bestStreak;
  std::string puzzle;  // the table's columns
  std::string solved;
  std::string best;
  std::string median;
  std::string none;  // the table before the first solve
  std::string close;

  // The labels of `loc`'s language (English for a table that is not one of the eight).
  static const StatisticsLabels& For(const Loc& loc);
};
