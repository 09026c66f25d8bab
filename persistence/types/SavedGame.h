// The game in progress as stored: grid size, language, words with their cells, letters, time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/types/STWValueTypes.h"

struct SavedGame_WordData {
  Tamsel::Stowen::Color Color;  // the colour the word was marked with
  bool Found = false;
  std::vector<Tamsel::Stowen::Vector2Int> Cells;  // in the word's letter order
  bool operator==(const SavedGame_WordData&) const = default;
};

struct SavedGame {
  std::int32_t Width = 0;  // grid size in cells
  std::int32_t Height = 0;
  std::string Language;                   // puzzle language code
  std::vector<SavedGame_WordData> Words;  // in the puzzle's word order
  std::string Letters;                    // the grid's letters row by row
  float TimeElapsed = 0;                  // seconds
  bool operator==(const SavedGame&) const = default;
};
