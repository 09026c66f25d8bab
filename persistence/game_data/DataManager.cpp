// The game's data holder: "prefs" entries, best times and the saved game through the save facade.
#include "persistence/game_data/DataManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "persistence/format/STWExceptions.h"
#include "persistence/storage/STW.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/system/Application.h"

using Tamsel::CrashReporter;
using Tamsel::Stowen::DataEntry;
using Tamsel::Stowen::STW;
using Tamsel::Stowen::STWPrefs;
using Tamsel::Stowen::STWSettings;

namespace {

// Files of earlier releases may hold a version-1 value with a leading type header.
STWSettings LegacyReadSettings() {
  STWSettings settings;
  settings.LegacyCompatMode = true;
  return settings;
}

}  // namespace

DataManager::DataManager() : systemLanguage(&Engine::Application::GetSystemLanguage) {}

DataManager::~DataManager() = default;

void DataManager::OnSingletonAwake() {
  TryLoadBestTimes();
}

STWPrefs& DataManager::Prefs() {
  if (!_prefs) {
    STWPrefs::Settings settings;
    settings.IgnoreExceptions = true;
    _prefs = std::make_unique<STWPrefs>(FilePrefs, settings);
  }
  return *_prefs;
}

// A key stored with another type than the game reads it (an earlier release, a damaged or
// hand-edited file) is reported once and reset to its default, so no reader ever fails on it.
template <class T>
void DataManager::ResetIfMistyped(const std::string& key, const T& defaultValue) {
  try {
    (void)Prefs().Get<T>(key, defaultValue);
  } catch (const Tamsel::Stowen::STWTypeMismatchException& e) {
    CrashReporter::ReportAsNonFatal(
        Tamsel::Stowen::STWTypeMismatchException("\"" + key + "\" in " + std::string(FilePrefs) +
                                                 ": " + e.what() + "; reset to its default"));
    Prefs().Set<T>(key, defaultValue);
  }
}

std::int32_t DataManager::SystemLanguageCode() const {
  return static_cast<std::int32_t>(systemLanguage ? systemLanguage()
                                                  : Engine::Application::GetSystemLanguage());
}

std::int32_t DataManager::language() {
  ResetIfMistyped<std::int32_t>(KeyLanguage, SystemLanguageCode());
  return Prefs().Get<std::int32_t>(KeyLanguage, [this]() { return SystemLanguageCode(); });
}

void DataManager::SetLanguage(std::int32_t code) {
  Prefs().Set<std::int32_t>(KeyLanguage, code);
  _languageChanged.Raise();
}

DataEntry<std::int32_t>& DataManager::themeIndex() {
  ResetIfMistyped<std::int32_t>(KeyThemeIndex, 0);
  return Prefs().Entry<std::int32_t>(KeyThemeIndex, 0);
}

bool DataManager::HasThemeIndex() {
  return Prefs().HasKey(KeyThemeIndex);
}

DataEntry<std::int32_t>& DataManager::fontIndex() {
  ResetIfMistyped<std::int32_t>(KeyFontIndex, 0);
  return Prefs().Entry<std::int32_t>(KeyFontIndex, 0);
}

DataEntry<std::int32_t>& DataManager::totalGridsSolved() {
  ResetIfMistyped<std::int32_t>(KeyGridsSolved, 0);
  return Prefs().Entry<std::int32_t>(KeyGridsSolved, 0);
}

DataEntry<std::string>& DataManager::lastClickedNotificationData() {
  return Prefs().Entry<std::string>(KeyLastClickedNotificationData, std::string());
}

const std::string& DataManager::currentFont() {
  if (fonts.empty()) throw std::logic_error("DataManager has no fonts");
  const auto count = static_cast<std::int64_t>(fonts.size());
  std::int64_t index = fontIndex().Value() % count;
  if (index < 0) index += count;
  return fonts[static_cast<std::size_t>(index)];
}

bool DataManager::canRateApp() {
  return Prefs().Get<bool>(KeyCanRateApp, true);
}

// A file whose content is not a list of times (wrong data, or a value that is not a finite
// number, which would also break the ordering) is reported and marked for replacement; an
// error of the medium, or a file of a newer format version, leaves the file alone.
void DataManager::TryLoadBestTimes() {
  if (_bestTimes) return;
  try {
    if (!STW::Exists(FileBestTimes)) {
      _bestTimes.emplace();
      return;
    }
    const STWSettings settings = LegacyReadSettings();
    auto times = STW::Load<std::vector<float>>(FileBestTimes, &settings);
    for (float t : times) {
      if (!std::isfinite(t)) {
        throw Tamsel::Stowen::STWInvalidDataException(
            "Best times file holds a value that is not a time");
      }
    }
    _bestTimesFileInvalid = false;
    _bestTimes = std::move(times);
  } catch (const Tamsel::Stowen::STWVersionNotSupportedException&) {
    // A newer release wrote it: kept as it is, and nothing is recorded over it.
    _bestTimesFileInvalid = false;
    CrashReporter::ReportAsNonFatal(std::current_exception());
  } catch (const Tamsel::Stowen::STWException&) {
    _bestTimesFileInvalid = true;
    CrashReporter::ReportAsNonFatal(std::current_exception());
  } catch (...) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
  }
}

void DataManager::AddToBestTimes(float elapsedSeconds) {
  (void)StoreBestTime(elapsedSeconds);
}

bool DataManager::StoreBestTime(float elapsedSeconds) {
  if (!std::isfinite(elapsedSeconds))
    throw std::invalid_argument("A best time must be a finite number");
  TryLoadBestTimes();
  if (!_bestTimes) {
    if (!_bestTimesFileInvalid) {
      CrashReporter::ReportFakeException("Can't load best times");
      return false;
    }
    Logger().LogWarning(
        "[NonFatal] The best times file is not a list of times; a new list replaces it");
    _bestTimes.emplace();
  }
  std::vector<float>& times = *_bestTimes;
  times.push_back(elapsedSeconds);
  std::sort(times.begin(), times.end());
  // One removal per call: a longer list from an earlier release shrinks by one at a time.
  if (static_cast<std::int64_t>(times.size()) > ScoreHistoryMaxSize) times.pop_back();
  STW::Save(times, FileBestTimes);
  _bestTimesFileInvalid = false;
  return true;
}

bool DataManager::TryAddToBestTimes(float elapsedSeconds) {
  try {
    return StoreBestTime(elapsedSeconds);
  } catch (const std::exception& e) {
    // One line; the time stays in the list in memory, so the next solve writes it again.
    Logger().LogError("Could not save the best times to " +
                      Tamsel::Stowen::STWFilenameData(FileBestTimes).filePath + ": " + e.what());
    return false;
  }
}

// The result first, the saved game last: a crash at any point leaves either the game to finish
// again or its time and count stored. The saved game goes only once the time or the count is
// on disk; when neither could be written (a full device) it stays, so the next launch restores
// the puzzle one word short and its solve is recorded then.
void DataManager::RecordSolve(float elapsedSeconds, const Tamsel::WordSearch::WSPuzzle* puzzle) {
  const int hints = puzzle ? _hints.UsedIn(*puzzle) : 0;
  _lastSolveHints = hints;
  // A solve with hints is not a time to beat.
  const bool timeStored = hints == 0 && TryAddToBestTimes(elapsedSeconds);
  totalGridsSolved().SetValue(totalGridsSolved().Value() + 1);
  // "prefs" writes on every change and stays dirty when that write failed.
  const bool countStored = !Prefs().IsDirty();
  sessionGridsSolved += 1;
  const bool statisticsStored =
      puzzle && _statistics.Record(
                    {puzzle->Language(), puzzle->Width(), puzzle->Height(), elapsedSeconds, hints});
  if (timeStored || countStored || statisticsStored) {
    bool deleted = false;
    CrashReporter::TryOrReport([&deleted]() {
      STW::Delete(FileSavedGame);
      deleted = true;
    });
    // Kept while the saved game is, so a restored puzzle never loses its hints.
    if (deleted && hints > 0) _hints.Forget(*puzzle);
  } else {
    Logger().LogWarning(
        "[NonFatal] Neither the time nor the count of this solve could be stored; the saved game "
        "is kept, so the puzzle comes back at the next launch");
  }
  _solveRecorded = true;
}

void DataManager::RecordEndScreenTime(float elapsedSeconds) {
  if (std::exchange(_solveRecorded, false)) return;
  _lastSolveHints = 0;
  TryAddToBestTimes(elapsedSeconds);
}

void DataManager::ClearBestTimes() {
  STW::Delete(FileBestTimes);
}

void DataManager::SaveGame(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed) {
  const SavedGame saved = RestoredGame::ToSavedGame(puzzle, timeElapsed);
  try {
    STW::Save(saved, FileSavedGame);
  } catch (...) {
    // The first error is dropped; only a failure of the second write is reported. Only the
    // temporary file is cleared: the last good "game_save" stays until a write replaces it.
    Logger().LogWarning("Saving the game failed, writing it again");
    CrashReporter::TryOrReport([&saved]() {
      STW::DeleteTemporary(FileSavedGame);
      STW::Save(saved, FileSavedGame);
    });
  }
}

std::optional<RestoredGame> DataManager::LoadSavedGame() {
  try {
    if (!STW::Exists(FileSavedGame)) return std::nullopt;
    const STWSettings settings = LegacyReadSettings();
    const SavedGame saved = STW::Load<SavedGame>(FileSavedGame, &settings);
    return RestoredGame::FromSavedGame(saved);
  } catch (...) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
    return std::nullopt;
  }
}

void DataManager::DeleteSavedGame() {
  CrashReporter::TryOrReport([]() { STW::Delete(FileSavedGame); });
}

// ---- the kept game ----

bool DataManager::KeepGameAside(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed) {
  try {
    STW::Save(RestoredGame::ToSavedGame(puzzle, timeElapsed), FileKeptGame);
  } catch (...) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
    return false;
  }
  DeleteSavedGame();
  return true;
}

bool DataManager::HasSavedGame() {
  bool exists = false;
  CrashReporter::TryOrReport([&exists]() { exists = STW::Exists(FileSavedGame); });
  return exists;
}

bool DataManager::HasKeptGame() {
  bool exists = false;
  CrashReporter::TryOrReport([&exists]() { exists = STW::Exists(FileKeptGame); });
  return exists;
}

std::optional<RestoredGame> DataManager::LoadKeptGame() {
  try {
    if (!STW::Exists(FileKeptGame)) return std::nullopt;
    const STWSettings settings = LegacyReadSettings();
    const SavedGame saved = STW::Load<SavedGame>(FileKeptGame, &settings);
    return RestoredGame::FromSavedGame(saved);
  } catch (const Tamsel::Stowen::STWVersionNotSupportedException&) {
    // A newer release wrote it: left for that release.
    CrashReporter::ReportAsNonFatal(std::current_exception());
  } catch (const Tamsel::Stowen::STWException&) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
    DeleteKeptGame();
  } catch (...) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
  }
  return std::nullopt;
}

void DataManager::ResumeKeptGame(const Tamsel::WordSearch::WSPuzzle& puzzle, float timeElapsed,
                                 const Tamsel::WordSearch::WSPuzzle* previous,
                                 float previousTimeElapsed) {
  try {
    STW::Save(RestoredGame::ToSavedGame(puzzle, timeElapsed), FileSavedGame);
  } catch (...) {
    // The kept copy stays until the game in progress is written.
    CrashReporter::ReportAsNonFatal(std::current_exception());
    return;
  }
  if (previous) {
    try {
      STW::Save(RestoredGame::ToSavedGame(*previous, previousTimeElapsed), FileKeptGame);
      return;
    } catch (...) {
      CrashReporter::ReportAsNonFatal(std::current_exception());
    }
  }
  DeleteKeptGame();
}

void DataManager::DeleteKeptGame() {
  CrashReporter::TryOrReport([]() { STW::Delete(FileKeptGame); });
}
