// The game's persistent data: settings and counters in "prefs", best times, the game in progress.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/game_data/GameHints.h"
#include "persistence/game_data/GameStatistics.h"
#include "persistence/game_data/RestoredGame.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/engine/AwakeSingleton.h"
#include "platform/system/SystemLanguage.h"
#include "puzzle/WSPuzzle.h"

// The single holder of the game's persistent data, reached through DataManager::Instance().
// Main thread only.
class DataManager final : public Tamsel::AwakeSingleton<DataManager> {
 public:
  static constexpr const char* KeyLanguage = "language";
  static constexpr const char* KeyFontIndex = "font_index";
  static constexpr const char* KeyThemeIndex = "theme_index";
  static constexpr const char* KeyGridsSolved = "grids_solved";
  static constexpr const char* KeyLastClickedNotificationData = "last_clicked_ntfdata";
  static constexpr const char* KeyCanRateApp = "can_rate_app";
  static constexpr const char* FilePrefs = "prefs";
  static constexpr const char* FileBestTimes = "best_times";
  static constexpr const char* FileSavedGame = "game_save";
  static constexpr const char* FileKeptGame = "game_kept";

  DataManager();
  ~DataManager() override;

  // Scene settings.
  // How many best times are kept.
  std::int32_t ScoreHistoryMaxSize = 5;
  // Font names of the letter grid, resolved by the text backend; at least one.
  std::vector<std::string> fonts{"Sans Bold"};
  // The device's system language, the default of `language`. Tests may replace it.
  std::function<Engine::SystemLanguage()> systemLanguage;

  // Puzzles solved in this run; not stored. Written by the grid view.
  std::int32_t sessionGridsSolved = 0;

  // Seconds, ascending; none until loaded (or while the file cannot be read).
  const std::optional<std::vector<float>>& bestTimes() const { return _bestTimes; }

  // The puzzle language as a system-language number: the stored one, else the system language.
  std::int32_t language();
  // Stores the number ("prefs" is written at once), then raises LanguageChanged, also when the
  // number did not change.
  void SetLanguage(std::int32_t code);
  Tamsel::ServiceEvent<>& LanguageChanged() { return _languageChanged; }

  Tamsel::Stowen::DataEntry<std::int32_t>& themeIndex();
  // Whether "theme_index" was ever stored (false at the first launch).
  bool HasThemeIndex();
  Tamsel::Stowen::DataEntry<std::int32_t>& fontIndex();
  Tamsel::Stowen::DataEntry<std::int32_t>& totalGridsSolved();
  Tamsel::Stowen::DataEntry<std::string>& lastClickedNotificationData();

  // fonts[fontIndex mod the number of fonts]; the index may have grown past the count (or be
  // negative in a damaged file). Throws std::logic_error when `fonts` is empty.
  const std::string& currentFont();
  // The stored "can_rate_app" flag; true when absent.
  bool canRateApp();

  // Adds a time, keeps the list ascending, drops the largest when the list is longer than
  // ScoreHistoryMaxSize (one per call) and writes "best_times"; a write error propagates.
  void AddToBestTimes(float elapsedSeconds);
  // AddToBestTimes that never raises: a failed write is one error line naming the file and the
  // reason. Whether the time was written (false also when the list cannot be loaded).
  bool TryAddToBestTimes(float elapsedSeconds);

  // The end of a puzzle, in crash-safe order: the best time (TryAddToBestTimes), then
  // grids_solved + 1 (and sessionGridsSolved), then, with the puzzle, the statistics; then the
  // saved game is deleted, but only when the time, the count or the statistics were written;
  // otherwise it is kept for the next launch. A puzzle solved with hints (hints()) enters no
  // best time; its hint count goes last, once the saved game is gone.
  void RecordSolve(float elapsedSeconds, const Tamsel::WordSearch::WSPuzzle* puzzle = nullptr);
  // Hints used in the last puzzle RecordSolve recorded.
  int lastSolveHints() const { return _lastSolveHints; }
  // Hints per unfinished puzzle ("game_hints") and the statistics ("statistics").
  GameHints& hints() { return _hints; }
  GameStatistics& statistics() { return _statistics; }
  // The end screen's time: already recorded when RecordSolve ran for this solve, otherwise added
  // with TryAddToBestTimes.
  void RecordEndScreenTime(float elapsedSeconds);

  // Deletes "best_times"; the list in memory stays.
  void ClearBestTimes();

  // Writes the game in progress to "game_save". A failed write is retried once after removing
  // only its temporary file (the saved copy stays); a second failure is reported as non-fatal.
  void SaveGame(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed);
  // The saved game, or none when there is none or it cannot be read or does not describe a
  // puzzle (reported as non-fatal; the file stays).
  std::optional<RestoredGame> LoadSavedGame();
  // Whether "game_save" exists (it may still fail to load).
  bool HasSavedGame();
  void DeleteSavedGame();

  // The kept game: a saved game too large for the window it was launched in, set aside in
  // "game_kept" (the saved-game format, its own crash-safe store) so that the game played
  // meanwhile cannot overwrite it. Main thread only, like the rest.
  //
  // Writes `game` to "game_kept" and then deletes "game_save": a crash between the two leaves
  // the same game in both, never in neither. False (reported as non-fatal, "game_save" kept)
  // when the kept copy cannot be written.
  bool KeepGameAside(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed);
  bool HasKeptGame();
  // The kept game, or none when there is none or it cannot be read (reported as non-fatal; a
  // file that does not describe a puzzle is deleted, so it is not offered again).
  std::optional<RestoredGame> LoadKeptGame();
  // The kept game becomes the game in progress: "game_save" is written first, then "game_kept"
  // is deleted, or, with `previous` (the game the player leaves for it), replaced by that one.
  void ResumeKeptGame(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed,
                      const Tamsel::WordSearch::WSPuzzle* previous = nullptr,
                      float previousTimeElapsed = 0);
  void DeleteKeptGame();

  // The store "prefs", opened on first use (errors ignored and reported, autosave Sync).
  Tamsel::Stowen::STWPrefs& Prefs();

 protected:
  void OnSingletonAwake() override;

 private:
  void TryLoadBestTimes();
  // AddToBestTimes; true once the list is written, false when it cannot be loaded.
  bool StoreBestTime(float elapsedSeconds);
  template <class T>
  void ResetIfMistyped(const std::string& key, const T& defaultValue);
  std::int32_t SystemLanguageCode() const;

  std::optional<std::vector<float>> _bestTimes;
  // The best-times file holds something that is not a list of times; the next addition
  // replaces it.
  bool _bestTimesFileInvalid = false;
  // RecordSolve has stored the time the end screen is about to show.
  bool _solveRecorded = false;
  std::unique_ptr<Tamsel::Stowen::STWPrefs> _prefs;
  GameHints _hints;
  GameStatistics _statistics;
  int _lastSolveHints = 0;
  Tamsel::ServiceEvent<> _languageChanged;
};
