// PuzzleBuild: a new puzzle: interstitial or review first, the lexicon (with its fallback), the
// background build and its minimum showing time.
#include "game/screen/PuzzleBuild.h"

#include <exception>

#include "app/generation/LexiconLoader.h"
#include "app/generation/PuzzleGenerator.h"
#include "app/localization/Loc.h"
#include "app/localization/PuzzleLanguages.h"
#include "app/startup/App.h"
#include "game/data/GameData.h"
#include "game/grid/WordGrid.h"
#include "game/screen/EndSequence.h"
#include "game/screen/GeneratingPanel.h"
#include "persistence/game_data/DataManager.h"
#include "platform/Log.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "puzzle/LetterMap.h"
#include "puzzle/OwnWordList.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "puzzle/WordListPuzzle.h"

namespace {

// Builds in a row that may give no words before the panel says so.
constexpr int kMaxEmptyBuilds = 3;

// The application object's setting, or 0 without one.
float AppSetting(float App::*setting) {
  if (auto* base = Tamsel::BaseApp::current()) {
    if (auto* app = dynamic_cast<App*>(base)) return app->*setting;
  }
  return 0;
}

}  // namespace

PuzzleBuild::PuzzleBuild(Screen& screen, const GameCanvasSettings& settings,
                         PuzzleGenerator* generator, EndSequence* end)
    : _screen(screen), _settings(settings), _generator(generator), _end(end) {}

PuzzleBuild::~PuzzleBuild() {
  *_self = nullptr;
}

void PuzzleBuild::UseFirstGenerationMinTime() {
  _nextMinTime = AppSetting(&App::firstGenerationMinTime);
}

std::string PuzzleBuild::CurrentLanguage(const std::string& forceLanguage) {
  DataManager* data = GameData();
  const int stored = data ? data->language() : static_cast<int>(SystemLanguage::English);
  return PuzzleLanguages::CurrentLanguage(forceLanguage, stored);
}

void PuzzleBuild::Generate(bool canShowInterstitial, bool canShowInAppReview) {
  _screen.PrepareNewGame();
  auto run = [self = _self] {
    if (*self) (*self)->Run();
  };
  // After the rate dialog at the end of a puzzle, no interstitial comes before the next one.
  const bool rateDialogShown = _end && _end->TakeRateDialogShown();
  if (!canShowInterstitial || rateDialogShown) {
    if (canShowInAppReview)
      _settings.services.rating->TryShowGooglePlayPromptNow(run);
    else
      Run();
    return;
  }
  _settings.services.ads->ShowInterstitialAdIfReady(
      "INTERSTITIAL_GAMEOVER",
      [self = _self] {
        if (*self) (*self)->_nextMinTime = AppSetting(&App::minGenerationTimeAfterInterstitial);
      },
      [self = _self, canShowInAppReview, run](bool adWasShown) {
        if (!*self) return;
        if (!adWasShown && canShowInAppReview)
          (*self)->_settings.services.rating->TryShowGooglePlayPromptNow(run);
        else
          run();
      });
}

void PuzzleBuild::Run() {
  if (_isGenerating) return;
  // The size is checked before building: a window without room keeps the saved game.
  if (_settings.wordGrid && !_settings.wordGrid->HasRoomForNewPuzzle()) {
    _screen.WaitForRoomToBuild();
    return;
  }
  _isGenerating = true;
  _startTime = Engine::Time::time();
  if (_settings.textGenerating) _settings.textGenerating->text = Loc::current().GeneratingPuzzle;
  if (auto* panel = _settings.generatingCanvas
                        ? _settings.generatingCanvas->GetComponent<GeneratingPanel>()
                        : nullptr)
    panel->SetSpinnerShown(true);
  // Every puzzle is built from a key, so it has a code: a requested one as it is, else the
  // puzzle language (after any fallback), the size the window offers and a fresh seed.
  std::string language =
      _request ? _request->key.language : CurrentLanguage(_settings.forceLanguage);
  std::shared_ptr<const Tamsel::WordSearch::WSLexTables> tables;
  try {
    tables = ::LoadLexiconTables(language);
  } catch (const std::exception& e) {
    Tamsel::CrashReporter::ReportAsNonFatal(e);
    if (!_request && language != _settings.fallbackLanguage &&
        !_settings.fallbackLanguage.empty()) {
      try {
        tables = ::LoadLexiconTables(_settings.fallbackLanguage);
        language = _settings.fallbackLanguage;
      } catch (const std::exception& fallbackError) {
        Tamsel::CrashReporter::ReportAsNonFatal(fallbackError);
      }
    }
  }
  if (!tables || !_settings.wordGrid || !_generator) {
    _request.reset();
    ShowPuzzleUnavailable(_settings.puzzleUnavailableMessage);
    return;
  }
  if (!_settings.ownWords.empty()) {
    BuildFromOwnWords(language);
    return;
  }
  try {
    PuzzleCodeEntry entry;
    if (_request) {
      entry = *_request;
    } else {
      const Engine::Vector2Int size = _settings.wordGrid->preferredPuzzleSize();
      entry.key = {language, size.x, size.y, Tamsel::Utils::GeneralRandom().InternalSample()};
    }
    _generator->SetEnabled(true);
    _generator->GenerateInBackground(entry.key, std::move(tables));
    _building = std::move(entry);
    _lastLanguage = language;
  } catch (const std::exception& e) {
    Tamsel::CrashReporter::ReportAsNonFatal(e);
    _generator->SetEnabled(false);
    _request.reset();
    ShowPuzzleUnavailable(_settings.puzzleBuildFailedMessage);
    return;
  }
  if (DataManager* data = GameData()) {
    data->DeleteSavedGame();
    // The puzzle on screen is given up, and its hints with it.
    if (const auto& shown = _settings.wordGrid->puzzle(); shown && !shown->IsCompleted())
      data->hints().Forget(*shown);
  }
}

void PuzzleBuild::BuildFromOwnWords(const std::string& language) {
  namespace WS = Tamsel::WordSearch;
  _lastLanguage = language;
  std::shared_ptr<WS::WSPuzzle> puzzle;
  try {
    const PuzzleLexicon lexicon = ::LoadLexicon(language);
    const WS::LetterMap letters = lexicon.letters ? *lexicon.letters : WS::LetterMap{};
    const WS::OwnWordList list = WS::OwnWordListReader::Read(_settings.ownWords, letters, language);
    const Engine::Vector2Int size = _settings.wordGrid->preferredPuzzleSize();
    Tamsel::Utils::TSRandom random(Tamsel::Utils::TSRandom::ClockSeed());
    WS::WordListPuzzle built =
        WS::BuildWordListPuzzle(list, language, size.x, size.y, WS::AllDirections,
                                WS::LexiconLetterWeights(*lexicon.words, letters), random);
    for (const auto& w : built.unplaced)
      Engine::Log::Warning("Own words: no room for '" + w.written + "' (line " +
                           std::to_string(w.line) + ") in a " + std::to_string(size.x) + "x" +
                           std::to_string(size.y) + " grid");
    puzzle = std::move(built.puzzle);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Own words: ") + e.what());
    ShowPuzzleUnavailable(std::string("The word list cannot be used: ") + e.what());
    return;
  }
  if (puzzle->Words().empty()) {
    ShowPuzzleUnavailable(_settings.puzzleBuildFailedMessage);
    return;
  }
  // Shown after the generating panel's minimum time, as a built puzzle is.
  _isGenerating = false;
  const float remaining = _startTime + _nextMinTime - Engine::Time::time();
  _nextMinTime = 0;
  if (remaining > 0)
    _screen.InvokeLater(remaining, [this, puzzle] { _screen.DisplayGame(puzzle); });
  else
    _screen.DisplayGame(std::move(puzzle));
}

void PuzzleBuild::ShowPuzzleUnavailable(const std::string& message) {
  // A later request (another language, the new-game button) may try again.
  _isGenerating = false;
  _screen.ShowGeneratingMessage(message, false);
}

void PuzzleBuild::OnGenerationFinished() {
  const float remaining = _startTime + _nextMinTime - Engine::Time::time();
  if (remaining > 0)
    _screen.InvokeLater(remaining, [this] { DisplayGeneratedPuzzle(); });
  else
    DisplayGeneratedPuzzle();
  _nextMinTime = 0;
}

void PuzzleBuild::DisplayGeneratedPuzzle() {
  _isGenerating = false;
  std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle;
  if (_generator) {
    _generator->SetEnabled(false);
    puzzle = _generator->generatedPuzzle();
  }
  if (!puzzle || !puzzle->IsReady() || puzzle->Words().empty()) {
    // The lexicon was read: this is no lexicon failure. Build again a few times, then say so.
    Tamsel::CrashReporter::ReportFakeException("The puzzle build gave no puzzle");
    if (++_emptyBuilds < kMaxEmptyBuilds) {
      Run();
    } else {
      _emptyBuilds = 0;
      _request.reset();
      ShowPuzzleUnavailable(_settings.puzzleBuildFailedMessage);
    }
    return;
  }
  _emptyBuilds = 0;
  _request.reset();
  _shown = std::exchange(_building, std::nullopt);
  if (_shown && _generator && _generator->generatedKey() != _shown->key) _shown.reset();
  _screen.DisplayGame(std::move(puzzle));
}
