// Building the saved record of a puzzle and rebuilding a puzzle from a checked record.
#include "persistence/game_data/RestoredGame.h"

#include <cmath>
#include <string>

#include "persistence/format/STWExceptions.h"

using Tamsel::Stowen::STWInvalidDataException;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSCell;
using Tamsel::WordSearch::WSColor;
using Tamsel::WordSearch::WSPuzzle;

namespace {

// Letters are the puzzle's codes 65-96 ("A"-"Z" and six lexicon letters); 0 is an empty cell.
bool IsPuzzleLetter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code == 0 || (code >= 65 && code <= 96);
}

bool IsFinite(const Tamsel::Stowen::Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// A word's cells run in one of the eight directions, one step at a time: that also makes them
// distinct.
void CheckStraightRun(const SavedGame_WordData& word, std::size_t w) {
  // A single cell has no direction to check, and Cells[1] below needs at least two cells.
  if (word.Cells.size() < 2) return;
  // The first two cells set the direction for the whole word: (2,5), (3,4), (4,3) gives dx = 1, dy
  // = -1. Subtracting in 64 bits keeps extreme coordinates from overflowing.
  const std::int64_t dx = static_cast<std::int64_t>(word.Cells[1].x) - word.Cells[0].x;
  const std::int64_t dy = static_cast<std::int64_t>(word.Cells[1].y) - word.Cells[0].y;
  // A repeated cell gives (0, 0) and a jump from (0,0) to (2,0) gives dx = 2; neither is a step.
  const bool step = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0);
  // Each pair must repeat the first pair's step: (0,0), (1,0), (1,1) fails at i = 2, where dx is 0
  // instead of 1. With a bad first step the loop is skipped and the check below raises.
  for (std::size_t i = 1; step && i < word.Cells.size(); ++i) {
    if (static_cast<std::int64_t>(word.Cells[i].x) - word.Cells[i - 1].x != dx ||
        static_cast<std::int64_t>(word.Cells[i].y) - word.Cells[i - 1].y != dy) {
      throw STWInvalidDataException("Saved game word " + std::to_string(w) +
                                    " does not run straight at letter " + std::to_string(i));
    }
  }
  if (!step) {
    throw STWInvalidDataException("Saved game word " + std::to_string(w) +
                                  " does not run straight at letter 1");
  }
}

// Everything FromSavedGame relies on, checked before anything is built.
void Check(const SavedGame& saved) {
  // Tested before multiplying, because two negative sizes would give a positive count: -3 x -4 is
  // 12.
  if (saved.Width <= 0 || saved.Height <= 0) {
    throw STWInvalidDataException("Saved game has no cells: " + std::to_string(saved.Width) + "x" +
                                  std::to_string(saved.Height));
  }
  // The product needs 64 bits: 65536 x 65536 is 2^32. The limit of 1048576 cells admits 1024 x
  // 1024 and refuses 1025 x 1024.
  const std::int64_t cells = static_cast<std::int64_t>(saved.Width) * saved.Height;
  if (cells > RestoredGame::MaxCells) {
    throw STWInvalidDataException("Saved game grid too large: " + std::to_string(saved.Width) +
                                  "x" + std::to_string(saved.Height));
  }
  if (static_cast<std::int64_t>(saved.Letters.size()) > cells) {
    throw STWInvalidDataException("Saved game has " + std::to_string(saved.Letters.size()) +
                                  " letters for " + std::to_string(cells) + " cells");
  }
  for (std::size_t i = 0; i < saved.Letters.size(); ++i) {
    if (!IsPuzzleLetter(saved.Letters[i])) {
      throw STWInvalidDataException(
          "Saved game letter " + std::to_string(i) + " is not a puzzle letter (code " +
          std::to_string(static_cast<unsigned char>(saved.Letters[i])) + ")");
    }
  }
  // NaN compares false with both bounds, so the finiteness test is what refuses it.
  if (!std::isfinite(saved.TimeElapsed) || saved.TimeElapsed < 0 ||
      saved.TimeElapsed > RestoredGame::MaxTimeElapsed) {
    throw STWInvalidDataException(
        "Saved game time is not a duration of play: " + std::to_string(saved.TimeElapsed) + " s");
  }
  if (saved.Words.empty()) throw STWInvalidDataException("Saved game has no words");
  if (static_cast<std::int64_t>(saved.Words.size()) > cells) {
    throw STWInvalidDataException("Saved game has " + std::to_string(saved.Words.size()) +
                                  " words for " + std::to_string(cells) + " cells");
  }
  // One unfound word is enough. An empty list would also leave this false, so it has to be refused
  // earlier to get its own message.
  bool anyLeft = false;
  for (const SavedGame_WordData& word : saved.Words) anyLeft = anyLeft || !word.Found;
  if (!anyLeft) throw STWInvalidDataException("Saved game has every word found");
  for (std::size_t w = 0; w < saved.Words.size(); ++w) {
    const SavedGame_WordData& word = saved.Words[w];
    if (word.Cells.empty()) {
      throw STWInvalidDataException("Saved game word " + std::to_string(w) + " has no cells");
    }
    // Applies to unfound words too, although FromSavedGame uses the colour of found words only.
    if (!IsFinite(word.Color)) {
      throw STWInvalidDataException("Saved game word " + std::to_string(w) + " has no colour");
    }
    for (const auto& cell : word.Cells) {
      if (cell.x < 0 || cell.y < 0 || cell.x >= saved.Width || cell.y >= saved.Height) {
        throw STWInvalidDataException("Saved game word " + std::to_string(w) + " has the cell (" +
                                      std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                      ") outside the grid");
      }
    }
    CheckStraightRun(word, w);
  }
}

}  // namespace

// Copies without checking: the record of a puzzle with every word found is built here, yet
// FromSavedGame refuses it.
SavedGame RestoredGame::ToSavedGame(const WSPuzzle& puzzle, float timeElapsed) {
  SavedGame saved;
  saved.Width = puzzle.Width();
  saved.Height = puzzle.Height();
  saved.Language = puzzle.Language();
  saved.Letters = puzzle.LettersList();
  saved.TimeElapsed = timeElapsed;
  saved.Words.reserve(puzzle.Words().size());
  for (const auto& word : puzzle.Words()) {
    SavedGame_WordData data;
    const WSColor& c = word->Color();
    data.Color = {c.r, c.g, c.b, c.a};
    data.Found = word->Found();
    data.Cells.reserve(word->Cells().size());
    // The puzzle's words point to its cells, so the record keeps coordinates instead, in the same
    // order, and FromSavedGame looks the cells up again.
    for (const WSCell* cell : word->Cells()) data.Cells.push_back({cell->X, cell->Y});
    saved.Words.push_back(std::move(data));
  }
  return saved;
}

RestoredGame RestoredGame::FromSavedGame(const SavedGame& saved) {
  Check(saved);
  auto puzzle = std::make_unique<WSPuzzle>(saved.Width, saved.Height);
  // The returned reference is used to fill the puzzle's word list. The grid is loaded first
  // because the words take their cells from the puzzle through GetCell.
  WSPuzzle::WordList& words = puzzle->LoadExisting(saved.Language, saved.Letters, {});
  words.reserve(saved.Words.size());
  for (const SavedGame_WordData& data : saved.Words) {
    auto word = std::make_shared<Word>();
    // An unfound word gets no SetFound call, so its saved colour is not carried over.
    if (data.Found) word->SetFound({data.Color.r, data.Color.g, data.Color.b, data.Color.a});
    for (const auto& cell : data.Cells) word->AddCell(puzzle->GetCell(cell.x, cell.y));
    words.push_back(std::move(word));
  }
  return RestoredGame(saved.TimeElapsed, std::move(puzzle));
}
