// DailyStreak: what the statistics show of the daily puzzle's results.
#pragma once

#include <functional>

// Consecutive UTC days with a solved daily puzzle: the streak now and the longest one.
struct DailyStreak {
  int current = 0;
  int best = 0;
};

// Reads the streak from the daily puzzle's own store; without one the streak is 0 and 0.
using DailyStreakReader = std::function<DailyStreak()>;
