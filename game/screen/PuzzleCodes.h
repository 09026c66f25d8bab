// PuzzleCodes: the game screen's puzzle codes and daily puzzle: the code of the puzzle on screen,
// what a typed code or today's date asks for, and the daily result at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "persistence/game_data/PuzzleCodeStore.h"
#include "platform/engine/Math.h"
#include "puzzle/UtcDate.h"

namespace Engine {
class Text;
}
namespace Tamsel::WordSearch {
class WSPuzzle;
}
class CodeEntryDialog;
class Loc;
class WordGrid;

// The views the codes show in (scene set-up); each may be absent.
struct CodeViews {
  CodeEntryDialog* dialog = nullptr;
  Engine::Text* settingsLine = nullptr;    // in the settings panel
  Engine::Text* endTitle = nullptr;        // on the end screen: "Daily puzzle" and the date
  Engine::Text* endCode = nullptr;         // on the end screen: the code
  Engine::Text* endColorSource = nullptr;  // the end screen's text in its theme colour
};

// Part of the game screen. Main thread only.
class PuzzleCodes {
 public:
  // Unix seconds now; replaced by tests.
  std::function<std::int64_t()> unixNow;

  explicit PuzzleCodes(const CodeViews& views);

  // A puzzle goes on screen: `built` is its key when a build just made it (remembered in the
  // store); a restored puzzle's code is looked up there.
  void Shown(const Tamsel::WordSearch::WSPuzzle& puzzle, std::optional<PuzzleCodeEntry> built);
  // The puzzle on screen is solved in `seconds`: a daily puzzle's result is stored. Runs before
  // the solve deletes the saved game, so a crash between them finishes the puzzle again.
  void Solving(float seconds);
  // The end screen's lines for the puzzle just solved.
  void FillEndScreen();

  // The code of the puzzle on screen, if it has one.
  const std::optional<PuzzleCodeEntry>& current() const { return _current; }
  Tamsel::WordSearch::UtcDate Today() const;

  // What `text` asks for on `grid` now: the puzzle's key, or the message that refuses it (a
  // malformed code, or a grid too large for the window, with the window it needs).
  static std::variant<PuzzleCodeEntry, std::string> Check(const Loc& loc, std::string_view text,
                                                          const WordGrid* grid,
                                                          float bottomFraction);
  // Today's daily puzzle for `language`, or the message that refuses it on `grid`.
  static std::variant<PuzzleCodeEntry, std::string> Daily(const Loc& loc,
                                                          Tamsel::WordSearch::UtcDate today,
                                                          const std::string& language,
                                                          const WordGrid* grid,
                                                          float bottomFraction);
  // "Code: XXXX-XXXX-XXXX" and "Daily puzzle 2027-01-05" in the interface language.
  static std::string CodeText(const Loc& loc, const PuzzleCodeEntry& entry);
  static std::string DailyText(const Loc& loc, const PuzzleCodeEntry& entry);

 private:
  void ShowInSettings();

  CodeViews _views;
  std::optional<PuzzleCodeEntry> _current;
};
