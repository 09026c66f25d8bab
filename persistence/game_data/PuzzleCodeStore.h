// PuzzleCodeStore: the code of each recent puzzle in play, kept beside the saved games in a store
// of its own ("puzzle_codes"), found again by the puzzle's letters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/PuzzleCode.h"
#include "puzzle/UtcDate.h"

namespace Tamsel::WordSearch {
class WSPuzzle;
}

// The key a puzzle was built from, and the date when it is that day's daily puzzle.
struct PuzzleCodeEntry {
  Tamsel::WordSearch::PuzzleKey key;
  std::optional<Tamsel::WordSearch::UtcDate> daily;
  bool operator==(const PuzzleCodeEntry&) const = default;
};

// The saved-game format has no room for a code, so the codes live here: a list of lines
// "<fingerprint> <code>[ daily <YYYY-MM-DD>]", newest first, at most MaxEntries. A saved or kept
// game finds its code through the fingerprint of its size, language and letters; a save from
// before codes (or whose line has gone) finds none. Written whole through the save module's
// crash-safe writes. Main thread only.
class PuzzleCodeStore {
 public:
  static constexpr const char* File = "puzzle_codes";
  static constexpr std::size_t MaxEntries = 8;

  // Remembers the code of a puzzle going into play. False (reported as non-fatal) when the store
  // cannot be written; the game goes on without it.
  static bool Remember(const Tamsel::WordSearch::WSPuzzle& puzzle, const PuzzleCodeEntry& entry);
  // The code of a puzzle that was remembered, when its line is there and names a puzzle of the
  // same language and size.
  static std::optional<PuzzleCodeEntry> Find(const Tamsel::WordSearch::WSPuzzle& puzzle);

  // The size, language and letters of a puzzle, hashed (FNV-1a, 64 bits).
  static std::uint64_t Fingerprint(const Tamsel::WordSearch::WSPuzzle& puzzle);
  // One stored line and back; a line that is not one (damaged, from a newer release) is none.
  static std::string FormatLine(std::uint64_t fingerprint, const PuzzleCodeEntry& entry);
  static std::optional<std::pair<std::uint64_t, PuzzleCodeEntry>> ParseLine(std::string_view line);

 private:
  // The stored lines; none when there is no file, and none (reported) when it cannot be read.
  static std::vector<std::string> LoadLines();
};
