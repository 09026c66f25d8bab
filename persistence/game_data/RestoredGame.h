// The game in progress rebuilt from its saved record, and the record built from a puzzle.
#pragma once

#include <cstdint>
#include <memory>

#include "persistence/types/SavedGame.h"
#include "puzzle/WSPuzzle.h"

class RestoredGame {
 public:
  // The largest grid a saved game may describe, in cells; a bigger one is damaged data.
  static constexpr std::int64_t MaxCells = 1 << 20;
  // The longest time of play a saved game may hold (100 days), in seconds.
  static constexpr float MaxTimeElapsed = 100.0f * 24 * 3600;

  RestoredGame(float timeElapsed, std::unique_ptr<Tamsel::WordSearch::WSPuzzle> restored)
      : TimeElapsed(timeElapsed), puzzle(std::move(restored)) {}

  const float TimeElapsed;
  std::unique_ptr<Tamsel::WordSearch::WSPuzzle> puzzle;

  // The record of `puzzle` with `timeElapsed`: size, language, letters row by row and every
  // word with its colour, found flag and cells in letter order.
  static SavedGame ToSavedGame(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed);

  // Rebuilds the puzzle of a record. A record that does not describe a puzzle (size zero,
  // negative or above MaxCells, more letters than cells, a letter outside the puzzle's letter
  // codes, a time that is not finite or above MaxTimeElapsed, no words, more words than cells,
  // every word found, a word without cells, a cell outside the grid, cells that do not run
  // straight one step at a time) raises
  // Tamsel::Stowen::STWInvalidDataException and builds nothing. A letter string shorter than
  // the grid leaves the remaining cells empty.
  static RestoredGame FromSavedGame(const SavedGame& saved);
};
