// GameHints: the store of hints per unfinished puzzle.
#include "persistence/game_data/GameHints.h"

#include <iterator>

#include "persistence/storage/STW.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/Log.h"

using Tamsel::Stowen::STW;

namespace {

// Stored as puzzle key -> hints.
using Stored = std::map<std::string, std::int32_t>;

}  // namespace

std::string GameHints::KeyOf(const Tamsel::WordSearch::WSPuzzle& puzzle) {
  return puzzle.Language() + ":" + std::to_string(puzzle.Width()) + "x" +
         std::to_string(puzzle.Height()) + ":" + puzzle.LettersList();
}

void GameHints::Load() {
  if (_counts) return;
  _counts.emplace();
  try {
    if (!STW::Exists(File)) return;
    const Stored stored = STW::Load<Stored>(File);
    std::map<std::string, std::int32_t> counts;
    for (const auto& [key, hints] : stored)
      if (hints > 0) counts[key] = hints;  // anything else is not a count: dropped
    _counts = std::move(counts);
  } catch (const std::exception& e) {
    // The hints of the game in progress are lost: its solve may then enter the best times.
    Engine::Log::Warning("[NonFatal] The hint counts in " +
                         Tamsel::Stowen::STWFilenameData(File).filePath + " cannot be read (" +
                         e.what() + "); they start again");
  }
}

bool GameHints::Save() {
  try {
    if (_counts->empty())
      STW::Delete(File);
    else
      STW::Save(*_counts, File);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error("Could not save the hint counts to " +
                       Tamsel::Stowen::STWFilenameData(File).filePath + ": " + e.what());
    return false;
  }
}

int GameHints::UsedIn(const Tamsel::WordSearch::WSPuzzle& puzzle) {
  Load();
  const auto found = _counts->find(KeyOf(puzzle));
  return found == _counts->end() ? 0 : found->second;
}

bool GameHints::Add(const Tamsel::WordSearch::WSPuzzle& puzzle) {
  Load();
  const std::string key = KeyOf(puzzle);
  (*_counts)[key] += 1;
  // Games given up reach here only through a crash; past the limit they make room.
  for (auto it = _counts->begin(); _counts->size() > MaxGames;)
    it = it->first == key ? std::next(it) : _counts->erase(it);
  return Save();
}

void GameHints::Forget(const Tamsel::WordSearch::WSPuzzle& puzzle) {
  Load();
  if (_counts->erase(KeyOf(puzzle)) == 0) return;
  Save();
}
