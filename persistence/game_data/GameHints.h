// GameHints: the hints used in games not finished yet, in the store "game_hints" beside the saved
// game (whose format stays as it is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "puzzle/WSPuzzle.h"

// Keyed by the puzzle itself (language, size, letters), so the saved game and the kept game each
// find their own count, and a game restored by any path gets its hints back. Main thread only.
class GameHints {
 public:
  static constexpr const char* File = "game_hints";
  // Games with a count kept at most. A game given up for a new build forgets its count, so more
  // than two (the saved game and the kept game) come only from crashes.
  static constexpr std::size_t MaxGames = 8;

  static std::string KeyOf(const Tamsel::WordSearch::WSPuzzle& puzzle);

  // Hints used in this puzzle so far; 0 for one without.
  int UsedIn(const Tamsel::WordSearch::WSPuzzle& puzzle);
  // One more hint in this puzzle, written before it returns, so a crash after the hint shows
  // cannot forget it. False when the write failed (the count stays in memory).
  bool Add(const Tamsel::WordSearch::WSPuzzle& puzzle);
  // The puzzle is over (solved or replaced): its count goes.
  void Forget(const Tamsel::WordSearch::WSPuzzle& puzzle);

 private:
  void Load();
  bool Save();

  // Puzzle key to hints.
  std::optional<std::map<std::string, std::int32_t>> _counts;
};
