// PuzzleCodes: checks of typed codes and of the daily puzzle, the store and the labels.
#include "game/screen/PuzzleCodes.h"

#include <chrono>

#include "app/localization/Loc.h"
#include "game/grid/WordGrid.h"
#include "game/screen/CodeLabels.h"
#include "game/screen/KeptGame.h"
#include "persistence/game_data/DailyRecord.h"
#include "platform/Log.h"
#include "platform/engine/Text.h"
#include "puzzle/WSPuzzle.h"

using Tamsel::WordSearch::DecodePuzzleCode;
using Tamsel::WordSearch::EncodePuzzleCode;
using Tamsel::WordSearch::PuzzleCodeAlphabet;
using Tamsel::WordSearch::PuzzleCodeError;
using Tamsel::WordSearch::UtcDate;

namespace {

// The first character no code has, as the decoder reads them.
char FirstStrangeCharacter(std::string_view text) {
  // Separators are passed over, and lower-case letters are checked as capitals: "o-l" has no
  // strange character and gives '?'.
  for (char c : text) {
    if (c == '-' || c == ' ') continue;
    char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // I, L and O are accepted whether or not the alphabet holds them, so they are never reported
    // as strange.
    if (upper == 'I' || upper == 'L' || upper == 'O') continue;
    // Returns the character as typed, not its capital, so the player can find it in the text they
    // entered.
    if (PuzzleCodeAlphabet.find(upper) == std::string_view::npos) return c;
  }
  // Reached when the code is refused for some other reason than a strange character.
  return '?';
}

// The last check for typed and daily puzzles alike: the entry comes back unchanged if its grid
// would be legible in the window now, else the result is a message naming the window size needed.
// Without a grid there is nothing to measure and the entry passes.
std::variant<PuzzleCodeEntry, std::string> Fits(const Loc& loc, PuzzleCodeEntry entry,
                                                const WordGrid* grid, float bottomFraction) {
  const Engine::Vector2Int size{entry.key.width, entry.key.height};
  if (grid && !grid->FitsLegibly(size)) {
    const Engine::Vector2Int window = KeptGame::WindowNeeded(*grid, bottomFraction, size);
    return Loc::Format(CodeLabels::For(loc).windowNeededFmt, KeptGame::SizeText(window));
  }
  return entry;
}

}  // namespace

// The clock is a callable member that gives whole seconds since the Unix epoch, and Today reads
// the time only through it.
PuzzleCodes::PuzzleCodes(const CodeViews& views)
    : unixNow([] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
      }),
      _views(views) {}

UtcDate PuzzleCodes::Today() const {
  return UtcDate::FromUnixSeconds(unixNow());
}

// Turns typed text into an entry to build, or into the message to show instead. Decoding comes
// first, as the size to test against the window is part of the key.
std::variant<PuzzleCodeEntry, std::string> PuzzleCodes::Check(const Loc& loc, std::string_view text,
                                                              const WordGrid* grid,
                                                              float bottomFraction) {
  const auto decoded = DecodePuzzleCode(text);
  if (!decoded.key)
    return CodeLabels::For(loc).ErrorText(decoded.error, FirstStrangeCharacter(text));
  // A typed code carries no date, so Solving does not count an entry made here as a daily puzzle,
  // even if its key is the same as one.
  return Fits(loc, PuzzleCodeEntry{*decoded.key, std::nullopt}, grid, bottomFraction);
}

std::variant<PuzzleCodeEntry, std::string> PuzzleCodes::Daily(const Loc& loc, UtcDate today,
                                                              const std::string& language,
                                                              const WordGrid* grid,
                                                              float bottomFraction) {
  // The date travels beside the key because the key alone does not mark a puzzle as daily;
  // DailyText and Solving both go by the date.
  PuzzleCodeEntry entry{
      Tamsel::WordSearch::DailyPuzzleKey(today.year, today.month, today.day, language), today};
  return Fits(loc, std::move(entry), grid, bottomFraction);
}

std::string PuzzleCodes::CodeText(const Loc& loc, const PuzzleCodeEntry& entry) {
  return Loc::Format(CodeLabels::For(loc).codeFmt, EncodePuzzleCode(entry.key));
}

std::string PuzzleCodes::DailyText(const Loc& loc, const PuzzleCodeEntry& entry) {
  if (!entry.daily) return {};
  return CodeLabels::For(loc).dailyPuzzle + " " + entry.daily->ToString();
}

// Makes the puzzle now on screen the current one. A freshly built puzzle comes with its entry,
// which is stored for later; one without, such as a restored game, is looked up in the store.
void PuzzleCodes::Shown(const Tamsel::WordSearch::WSPuzzle& puzzle,
                        std::optional<PuzzleCodeEntry> built) {
  if (built) {
    PuzzleCodeStore::Remember(puzzle, *built);
    // Moved only after Remember has read it.
    _current = std::move(built);
  } else {
    // If the store finds nothing, _current becomes empty, so the previous puzzle's code is not
    // shown for this one.
    _current = PuzzleCodeStore::Find(puzzle);
  }
  if (_current)
    Engine::Log::Info(
        "Puzzle code: " + EncodePuzzleCode(_current->key) +
        (_current->daily ? " (daily puzzle " + _current->daily->ToString() + ")" : std::string()));
  // Must follow the change of _current, which the settings line is written from.
  ShowInSettings();
}

void PuzzleCodes::Solving(float seconds) {
  // Time spent on a puzzle without a date, or with no known entry, is not recorded.
  if (!_current || !_current->daily) return;
  DailyRecord::Add({*_current->daily, _current->key.language, seconds});
}

void PuzzleCodes::FillEndScreen() {
  const Loc& loc = Loc::current();
  for (Engine::Text* line : {_views.endTitle, _views.endCode})
    if (line && _views.endColorSource) line->color = _views.endColorSource->color;
  // Both lines are written every time, if only with empty text, so nothing stays from the puzzle
  // before. A puzzle with a code but no date gets an empty title and its code below.
  if (_views.endTitle) _views.endTitle->text = _current ? DailyText(loc, *_current) : "";
  if (_views.endCode) _views.endCode->text = _current ? CodeText(loc, *_current) : "";
}

void PuzzleCodes::ShowInSettings() {
  if (_views.settingsLine)
    _views.settingsLine->text = _current ? CodeText(Loc::current(), *_current) : "";
}
