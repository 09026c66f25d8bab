// The game flow end to end in one process: first launch, solving, saving, restoring, new games.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/native/PluginPopupHost.h"
#include "app/startup/App.h"
#include "app/startup/FPSManager.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/GeneratingPanel.h"
#include "game/screen/PanelLanguages.h"
#include "game/themes/ThemeManager.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Application.h"
#include "puzzle/Word.h"
#include "services/analytics/AnalyticsManager.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"

using GameTest::GameScene;
using TestSupport::TempDir;

namespace {

// The screen object becomes active before its slide is over, so being active is not enough. The
// panel, its first child, has arrived when both coordinates are within 0.01 of the anchor's zero.
bool GameOverShown(GameScene& game) {
  Engine::GameObject& screen = game.objects.gameOverCanvas->gameObject();
  if (!screen.activeSelf()) return false;
  const auto* panel = screen.GetChild(0).GetComponent<Engine::RectTransform>();
  return std::fabs(panel->anchoredPosition->x) < 0.01f &&
         std::fabs(panel->anchoredPosition->y) < 0.01f;
}

// The finding happens in the loop condition, so the body is empty. The loop ends at the first
// false from FindOneWord, whatever the cause, which is why the end-screen test also asserts
// IsCompleted afterwards.
void SolveAll(GameScene& game) {
  while (game.FindOneWord()) {
  }
}

}  // namespace

TEST(GameFlow, FirstLaunchBuildsAPuzzleThatFitsBetweenTheBars) {
  // Captures before the scene is built, so messages from the launch itself count towards the zero
  // expected at the end.
  TestSupport::LogCapture log;
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  const auto& puzzle = game.objects.wordGrid->puzzle();
  EXPECT_EQ(puzzle->Language(), "en");
  EXPECT_GE(puzzle->Width(), 10);
  EXPECT_GE(puzzle->Height(), 10);
  EXPECT_FALSE(game.objects.generatingPanel->activeSelf());
  // Every letter lies inside the screen, below the top bar and above the word list.
  const Engine::Rect margins = game.objects.gameCanvas->contentMarginsRatio();
  // Screen y grows upwards while both margins are fractions counted from the top, hence the 1 -
  // margin. The rectangle's height serves here as the lower edge, not as an extent: with h = 800,
  // y = 0.1 and height = 0.75, letters must lie between 200 and 720.
  const float h = static_cast<float>(Engine::Screen::height());
  for (int y = 0; y < puzzle->Height(); ++y) {
    for (int x = 0; x < puzzle->Width(); ++x) {
      const Engine::Vector2 p = game.ScreenOfCell(x, y);
      EXPECT_GT(p.x, 0);
      EXPECT_LT(p.x, static_cast<float>(Engine::Screen::width()));
      EXPECT_LT(p.y, h * (1 - margins.y)) << x << "," << y;
      EXPECT_GT(p.y, h * (1 - margins.height)) << x << "," << y;
    }
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

TEST(GameFlow, SolvingEveryWordSlidesInTheEndScreenAndRecordsTheTime) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  game.Step(60);  // a second on the clock
  SolveAll(game);
  ASSERT_TRUE(game.objects.wordGrid->puzzle()->IsCompleted());
  // Waits up to 120 frames, two seconds at 60 a second, because the panel has to finish its slide
  // and not just appear.
  ASSERT_TRUE(game.StepUntil([&] { return GameOverShown(game); }, 120));
  DataManager* data = DataManager::Instance();
  ASSERT_TRUE(data->bestTimes());
  ASSERT_EQ(data->bestTimes()->size(), 1u);
  // The recorded time goes through the game's own rounding, and the expected texts are built from
  // the result. The test therefore does not depend on how long solving took.
  const long long seconds = GameOverCanvas::WholeSeconds((*data->bestTimes())[0]);
  // Holds because of the 60 frames stepped before solving; without them the recorded time could
  // round to zero.
  EXPECT_GE(seconds, 1);
  EXPECT_EQ(data->totalGridsSolved().Value(), 1);
  EXPECT_EQ(
      game.objects.gameOverCanvas->textTimeUsed->text,
      "You solved the puzzle in <color=#44C>" + std::to_string(seconds) + "</color> seconds.");
  const std::vector<std::string> rows = game.objects.gameOverCanvas->RowTexts();
  // The list has five rows; with one solved puzzle the first holds its time and the other four
  // show a dash.
  EXPECT_EQ(rows,
            (std::vector<std::string>{std::to_string(seconds) + " seconds", "-", "-", "-", "-"}));
  // A solved puzzle must leave no save behind, or the next launch would have a finished game to
  // restore.
  EXPECT_FALSE(std::filesystem::exists(dir / "game_save"));
  // The grid has left the view to the left.
  EXPECT_LT(game.objects.wordGrid->transform().localPosition->x, -1);

  // The end screen's button starts the next puzzle.
  game.Click(*game.objects.gameOverNewGameButton);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_FALSE(game.objects.gameOverCanvas->gameObject().activeSelf());
  // The end screen moved the grid out to the left, so the next puzzle has to bring it back to zero
  // to be visible.
  EXPECT_FLOAT_EQ(game.objects.wordGrid->transform().localPosition->x, 0);
  EXPECT_EQ(game.FoundCount(), 0);
}

TEST(GameFlow, AGameInProgressIsRestoredWithItsFoundWordAndTheClockAtQuit) {
  TempDir dir;
  std::string firstLetters;
  float savedTime = 0;
  {
    // This game lives in a block of its own, so it is gone before the second one opens the same
    // data folder.
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    game.Step(150);
    ASSERT_TRUE(game.FindOneWord());
    ASSERT_EQ(game.FoundCount(), 1);
    savedTime = game.objects.wordGrid->timer()->elapsedTime;
    for (const auto& w : game.objects.wordGrid->puzzle()->Words())
      if (w->Found()) firstLetters = w->Letters();
    game.Step(120);  // time goes on after the word's save; the quit saves it again
    // This later reading is the one compared below. The 120 frames add about two seconds, far more
    // than the 0.1 tolerance, so a restore from the word's own save would fail the test.
    savedTime = game.objects.wordGrid->timer()->elapsedTime;
    // The notice has to go out while the scene still exists, since handling it writes the current
    // clock to the save.
    game.scene().NotifyApplicationQuit();
  }
  ASSERT_TRUE(std::filesystem::exists(dir / "game_save"));
  GameScene again(dir.Path());
  ASSERT_TRUE(again.WaitForPuzzle());
  EXPECT_EQ(again.FoundCount(), 1);
  // Exactly one word is found, as checked above, so this compares that word with the one from the
  // first launch.
  for (const auto& w : again.objects.wordGrid->puzzle()->Words())
    if (w->Found()) {
      EXPECT_EQ(w->Letters(), firstLetters);
    }
  // A tenth of a second is six frames, which leaves room for the restored clock to run on a little
  // before it is read.
  EXPECT_NEAR(again.objects.wordGrid->timer()->elapsedTime, savedTime, 0.1f);
  // The line drawn over the found word has to come back as well, not just the word's found state.
  EXPECT_EQ(again.objects.wordGrid->lines().size(), 1u);
}

TEST(GameFlow, ASavedGameIsFittedToASmallerWindowAndRefusedOnlyWhenItsLettersWouldBeIllegible) {
  struct Case {
    Engine::Vector2Int savedWindow, window;
    bool restored;
  };
  const Case cases[] = {
      {{720, 1200}, {480, 800}, true},    // 13 x 14 on a screen that offers 10 x 11
      {{480, 800}, {480, 760}, true},     // 40 pixels less height
      {{1920, 1080}, {360, 560}, false},  // 20 columns in 360 pixels: cells under 18
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.savedWindow.x) + "x" + std::to_string(c.savedWindow.y) + " -> " +
                 std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
    TempDir dir;
    int savedWidth = 0, savedHeight = 0;
    {
      GameTest::Options options;
      options.width = c.savedWindow.x;
      options.height = c.savedWindow.y;
      GameScene game(dir.Path(), GameTest::WithTallLayout(options));
      ASSERT_TRUE(game.WaitForPuzzle());
      ASSERT_TRUE(game.FindOneWord());
      savedWidth = game.objects.wordGrid->puzzle()->Width();
      savedHeight = game.objects.wordGrid->puzzle()->Height();
    }
    // Opened after the first launch has ended, so the count below covers messages of the second
    // launch only.
    TestSupport::LogCapture log;
    GameTest::Options options;
    options.width = c.window.x;
    options.height = c.window.y;
    GameScene again(dir.Path(), options);
    ASSERT_TRUE(again.WaitForPuzzle());
    // The grid is read after the puzzle shows, when cell size and bounds belong to the second
    // window.
    const WordGrid& grid = *again.objects.wordGrid;
    if (c.restored) {
      EXPECT_EQ(again.FoundCount(), 1);
      EXPECT_EQ(grid.puzzle()->Width(), savedWidth);
      EXPECT_EQ(grid.puzzle()->Height(), savedHeight);
      // Every cell inside the free room.
      const Engine::Rect bounds = grid.GetPuzzleBounds();
      // The whole puzzle must fit: cell size times columns within the width, and times rows within
      // the height. The 1e-3 absorbs float rounding when the puzzle fills the room exactly.
      EXPECT_LE(grid.currentCellSize() * static_cast<float>(savedWidth), bounds.width + 1e-3f);
      EXPECT_LE(grid.currentCellSize() * static_cast<float>(savedHeight), bounds.height + 1e-3f);
    } else {
      // The message quotes the size this window would offer a new puzzle. It is read from the grid
      // instead of written out, so the expected text follows the layout.
      const Engine::Vector2Int offered = grid.preferredPuzzleSize();
      const std::string expected =
          "[NonFatal] Do not restore saved game as Width is too large for the screen (" +
          std::to_string(savedWidth) + "x" + std::to_string(savedHeight) + " -> " +
          std::to_string(offered.x) + "x" + std::to_string(offered.y) + ")";
      EXPECT_EQ(log.Count(Engine::LogType::Error, expected), 1);
      EXPECT_EQ(again.FoundCount(), 0);
      // The refused game is kept aside for a larger window, also through the player's next game.
      ASSERT_TRUE(std::filesystem::exists(dir / "game_kept"));
      // Loading the kept game shows that the file is still readable and holds the refused puzzle
      // at its old width, which a check for existence would not tell.
      const auto kept = DataManager::Instance()->LoadKeptGame();
      ASSERT_TRUE(kept.has_value());
      EXPECT_EQ(kept->puzzle->Width(), savedWidth);
      // The replacement puzzle has no found word, so a new game starts without a question and no
      // dialog has to be answered here.
      again.Click(*again.objects.settingsButton);
      again.Step(30);
      again.Click(*again.objects.newGameButton);
      again.Step(2);
      EXPECT_TRUE(std::filesystem::exists(dir / "game_kept"));
    }
  }
}

TEST(GameFlow, ChoosingAPuzzleLanguageStartsAPuzzleFromItsLexicon) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  game.Click(*game.objects.settingsButton);
  game.Step(30);
  EXPECT_TRUE(game.objects.gameCanvas->settingsOpen());
  game.Click(*game.objects.languageButton);
  game.Step(40);  // the slide takes half a second
  PanelLanguages& panel = *game.objects.panelLanguages;
  ASSERT_TRUE(panel.gameObject().activeSelf());
  game.Click(*panel.buttonDE);
  // Both conditions are needed: the English puzzle may still count as playing just after the
  // press, so waiting for play alone could end on the old puzzle.
  ASSERT_TRUE(game.StepUntil(
      [&] { return game.Playing() && game.objects.wordGrid->puzzle()->Language() == "de"; }));
  // The choice is also stored, as the number that stands for German in the saved language setting.
  EXPECT_EQ(DataManager::Instance()->language(), 15);
  // The panel needs its half second, 30 frames, to slide out before it is switched off; 40 leave a
  // margin.
  game.Step(40);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  // The word list shows the German letters of the lexicon's extra codes.
  EXPECT_EQ(game.objects.gameCanvas->lastBuildLanguage(), "de");
}

TEST(GameFlow, NewGameWithAFoundWordAsksAndCancelKeepsTheGame) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  ASSERT_TRUE(game.FindOneWord());
  // Kept to compare identity: later checks ask whether the grid still holds this very puzzle, not
  // one that looks like it.
  const auto puzzle = game.objects.wordGrid->puzzle();
  auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  ASSERT_NE(host, nullptr);

  game.Click(*game.objects.settingsButton);
  game.Step(30);
  game.Click(*game.objects.newGameButton);
  ASSERT_EQ(host->openCount(), 1);
  // The dialog's buttons come in child order: index 0 confirms and index 1 cancels, and the
  // presses below rely on that order.
  std::vector<Engine::Button*> buttons =
      host->topDialog()->GetComponentsInChildren<Engine::Button>();
  ASSERT_EQ(buttons.size(), 2u);
  game.Click(*buttons[1]);  // Cancel
  // The answer arrives from a thread of its own. Joining first guarantees it has been delivered
  // before the five frames in which the game can act on it; stepping first would make the result
  // depend on timing.
  host->JoinAnswerThreads();
  game.Step(5);
  EXPECT_EQ(host->openCount(), 0);
  EXPECT_EQ(game.objects.wordGrid->puzzle(), puzzle);
  EXPECT_TRUE(game.Playing());
  EXPECT_EQ(game.FoundCount(), 1);

  game.Click(*game.objects.settingsButton);
  game.Step(30);
  game.Click(*game.objects.newGameButton);
  ASSERT_EQ(host->openCount(), 1);
  // This is a new dialog, so its buttons are collected again; the pointers gathered earlier belong
  // to the one that was closed.
  buttons = host->topDialog()->GetComponentsInChildren<Engine::Button>();
  game.Click(*buttons[0]);  // Yes
  host->JoinAnswerThreads();
  // The old puzzle can still be in play just after the answer, so the wait also requires a
  // different puzzle.
  ASSERT_TRUE(
      game.StepUntil([&] { return game.Playing() && game.objects.wordGrid->puzzle() != puzzle; }));
  EXPECT_EQ(game.FoundCount(), 0);
}

TEST(GameFlow, ALaunchShowsItsPuzzleAtOnceAndTheFirstBuildAfterARestoreKeepsItsMinimumTime) {
  TempDir dir;
  float firstMinTime = 0;
  {
    // A fresh folder: the launch's own build has no minimum showing time.
    GameScene game(dir.Path());
    firstMinTime = game.scene().FindObjectOfType<App>(true)->firstGenerationMinTime;
    // A minimum of zero would make the last comparison of this test true for any number of frames,
    // so it is ruled out first.
    ASSERT_GT(firstMinTime, 0);
    // The value read next belongs to the launch's own build, so the build must have begun before
    // it is looked at.
    ASSERT_TRUE(game.StepUntil([&] { return game.objects.gameCanvas->isGeneratingPuzzle(); }));
    EXPECT_EQ(game.objects.gameCanvas->nextPuzzleGenerationMinTime(), 0);
    ASSERT_TRUE(game.WaitForPuzzle());
    // The found word marks the saved game: the second launch proves it restored, and did not build
    // afresh, by having one word found.
    ASSERT_TRUE(game.FindOneWord());
  }
  // A restore shows the saved game; the first puzzle built after it, between two puzzles, keeps
  // the generating panel up for the first-build time.
  GameScene again(dir.Path());
  ASSERT_TRUE(again.WaitForPuzzle());
  ASSERT_EQ(again.FoundCount(), 1);
  EXPECT_FLOAT_EQ(again.objects.gameCanvas->nextPuzzleGenerationMinTime(), firstMinTime);
  // Calls the build directly, since a request through the settings would ask first when a word has
  // been found.
  again.objects.gameCanvas->GenerateNewGame(false, false);
  int frames = 0;
  // Counts the frames until play begins. The limit of 600, ten seconds, turns a build that never
  // ends into a failed check instead of an endless loop.
  while (!again.Playing() && frames < 600) {
    again.Step();
    ++frames;
  }
  EXPECT_TRUE(again.Playing());
  // Frames over 60 give seconds, with 0.05, three frames, of tolerance. For a minimum of 2
  // seconds, at least 117 frames must have passed.
  EXPECT_GE(static_cast<float>(frames) / 60.0f, firstMinTime - 0.05f);
  EXPECT_EQ(again.FoundCount(), 0);
}

TEST(GameFlow, NewGameWithoutAFoundWordStartsAtOnceAndASecondRequestChangesNothing) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  const auto puzzle = game.objects.wordGrid->puzzle();
  game.objects.gameCanvas->RequestNewGame(true);
  // No frame is stepped after the request, so the build state and the panel must change within the
  // call itself.
  EXPECT_TRUE(game.objects.gameCanvas->isGeneratingPuzzle());
  EXPECT_TRUE(game.objects.generatingPanel->activeSelf());
  EXPECT_EQ(Tamsel::NativePlugin::PluginPopupHost::Instance()->openCount(), 0);
  game.objects.gameCanvas->RequestNewGame(true);  // ignored while the build runs
  // Waiting for play alone is enough here, because the request has already switched the game to
  // generating and the old puzzle no longer counts as playing.
  ASSERT_TRUE(game.StepUntil([&] { return game.Playing(); }));
  EXPECT_NE(game.objects.wordGrid->puzzle(), puzzle);
  EXPECT_FALSE(game.objects.gameCanvas->isGeneratingPuzzle());
}

TEST(GameFlow, AMissingLexiconFallsBackToEnglishAndThenShowsAMessage) {
  TestSupport::LogCapture log;
  {
    TempDir dir;
    GameTest::Options options;
    // The forced language is set on the scene's objects ahead of the launch's first build, so that
    // build is the one that meets the missing lexicon.
    options.configure = [](GameSceneObjects& o) { o.gameCanvas->forceLanguage = "xx"; };
    GameScene game(dir.Path(), options);
    ASSERT_TRUE(game.WaitForPuzzle());
    EXPECT_EQ(game.objects.wordGrid->puzzle()->Language(), "en");
    // The missing lexicon may be reported as an exception or as an error naming its path. Either
    // will do, so the two counts are added and at least one is required.
    EXPECT_GE(log.Count(Engine::LogType::Exception) + log.Count(Engine::LogType::Error, "Lex/xx"),
              1);
  }
  {
    TempDir dir;
    GameTest::Options options;
    options.configure = [](GameSceneObjects& o) {
      o.gameCanvas->forceLanguage = "xx";
      o.gameCanvas->fallbackLanguage = "zz";
    };
    GameScene game(dir.Path(), options);
    // No puzzle can come, since forced and fallback language both lack a lexicon. A fixed five
    // seconds takes the place of waiting for one.
    game.Step(300);
    EXPECT_FALSE(game.Playing());
    EXPECT_FALSE(game.objects.gameCanvas->isGeneratingPuzzle());
    // The generating panel stays up to carry the message, but it must stop spinning, as nothing is
    // being built any more.
    EXPECT_TRUE(game.objects.generatingPanel->activeSelf());
    EXPECT_EQ(game.objects.gameCanvas->textGenerating->text,
              game.objects.gameCanvas->puzzleUnavailableMessage);
    EXPECT_FALSE(game.objects.generatingPanel->GetComponent<GeneratingPanel>()->spinning());
    // Another language can still be chosen; its lexicon is there.
    game.objects.gameCanvas->forceLanguage.clear();
    // The forced language was cleared first because it would override this choice. Setting the
    // language starts the build by itself, and as the fallback is still "zz", a French puzzle can
    // only come from the chosen lexicon.
    DataManager::Instance()->SetLanguage(14);
    ASSERT_TRUE(game.WaitForPuzzle());
    EXPECT_EQ(game.objects.wordGrid->puzzle()->Language(), "fr");
  }
}

TEST(GameFlow, SettingsPanelOpensAndClosesWithItsAnimation) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  auto* group =
      game.objects.gameCanvas->panelSettings->gameObject().GetComponent<Engine::CanvasGroup>();
  Engine::Transform& panel = game.objects.gameCanvas->panelSettings->transform();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  // Five buttons, the keys line, the code line and the two code buttons.
  EXPECT_FLOAT_EQ(panel.localScale->y, 1.0f / 10);
  game.objects.gameCanvas->ToggleSettings();
  // Half a second is enough for the whole animation, so the values below are its exact end values.
  game.Step(30);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(panel.localScale->y, 1);
  EXPECT_FLOAT_EQ(game.objects.gameCanvas->buttonSettingsImage->transform().localRotation, -90);
  // Presses are blocked by the open panel only; the closed one is merely transparent and would
  // otherwise swallow presses meant for what lies under it.
  EXPECT_TRUE(group->blocksRaycasts);
  // Reversed half-way, it goes back from where it is.
  game.objects.gameCanvas->ToggleSettings();
  // Nine frames, 0.15 seconds, stop the closing part-way. An alpha strictly between 0 and 1 shows
  // it is still running when the next toggle reverses it.
  game.Step(9);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  game.objects.gameCanvas->ToggleSettings();
  game.Step(30);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  game.objects.gameCanvas->ToggleSettings();
  game.Step(30);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(game.objects.gameCanvas->buttonSettingsImage->transform().localRotation, 0);
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST(GameFlow, TheBackKeySendsTheGameToTheBackground) {
  TempDir dir;
  int moved = 0;
  // The hooks are shared by the whole process, and this one refers to a local counter, so they are
  // reset after the scene is gone and before the counter is.
  Engine::Application::SetHooks({.moveToBackground = [&moved] { ++moved; }});
  {
    GameScene game(dir.Path());
    game.PressBackKey();  // while generating
    ASSERT_TRUE(game.WaitForPuzzle());
    game.PressBackKey();  // while playing
  }
  Engine::Application::SetHooks({});
  // Two presses, two calls: neither state ignores the key, and neither handles it twice.
  EXPECT_EQ(moved, 2);
}

TEST(GameFlow, NextFontChangesTheLetters) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // The same cell object is read before and after, with no frame between, so the font must change
  // in place without a new puzzle being built.
  LetterCell* cell = game.objects.wordGrid->grid()[{0, 0}];
  const std::string before = cell->font();
  game.objects.gameCanvas->UseNextFont();
  EXPECT_EQ(DataManager::Instance()->fontIndex().Value(), 1);
  EXPECT_NE(cell->font(), before);
}

TEST(GameFlow, AShownPuzzleLetsTheFrameRateGovernorGoIdle) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // Half a second without input gives the governor time to settle after the puzzle has appeared.
  game.Step(30);
  auto* governor = game.scene().FindObjectOfType<Tamsel::FPSManager>();
  ASSERT_NE(governor, nullptr);
  EXPECT_TRUE(governor->IsIdle());
  // Idle lowers the target to 30 frames a second, half the 60 on which the frame counts in these
  // tests are based.
  EXPECT_EQ(Engine::FrameRate::target(), 30);
}

TEST(GameFlow, PlayerActionsAreLoggedAsAnalyticsEvents) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // Drops what the launch has queued so far, leaving the queue to the four actions below.
  Tamsel::AnalyticsManager::DiscardQueuedEvents();
  game.objects.themeManager->UseNextTheme();                    // "theme_changed"
  game.objects.gameCanvas->UseNextFont();                       // "font_changed"
  game.objects.gameCanvas->RequestNewGame(true);                // "request_new_game"
  game.objects.panelLanguages->Choose(SystemLanguage::French);  // "language_changed"
  // The queue is sent on during frames, so a few must pass before the file is read and the queue
  // is expected to be empty.
  for (int i = 0; i < 5; ++i) game.Step();
  // The scene installs the analytics network, whose simulated SDK records what it receives.
  const std::string all = TestSupport::ReadFile(dir / "analytics_events.jsonl");
  // Each search starts where the previous name was found, so the events must appear in the order
  // of the actions. A missing name leaves the position alone, and the remaining names are still
  // looked for.
  std::size_t at = 0;
  for (const char* name :
       {"theme_changed", "font_changed", "request_new_game", "language_changed"}) {
    const std::size_t found = all.find(std::string("\"event\":\"") + name + "\"", at);
    EXPECT_NE(found, std::string::npos) << name << " in " << all;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(Tamsel::AnalyticsManager::QueuedEventCount(), 0u);
  // The queue outlives the scene. Should the check above fail, this keeps leftover events out of
  // the tests that follow.
  Tamsel::AnalyticsManager::DiscardQueuedEvents();
}

TEST(GameFlow, ATouchDragFindsAWordToo) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // Copies: a found word's entry is replaced by the player's selection.
  const auto target = game.objects.wordGrid->puzzle()->Words().front();
  const std::string letters = target->Letters();
  const Engine::Vector2 a = game.ScreenOfCell(target->FirstCell()->X, target->FirstCell()->Y);
  const Engine::Vector2 b = game.ScreenOfCell(target->LastCell()->X, target->LastCell()->Y);
  // Straight from the first letter to the last: a shorter hidden word that begins the same way
  // ("ADD" in "ADDS") would end the drag on its way there.
  game.backend().FingerDown(7, a);
  // Down, move and up each get a frame of their own, and all carry the same finger number, so the
  // game sees one continuous drag.
  game.Step();
  game.backend().FingerMove(7, b);
  game.Step();
  game.backend().FingerUp(7, b);
  game.Step();
  ASSERT_EQ(game.FoundCount(), 1);
  for (const auto& word : game.objects.wordGrid->puzzle()->Words())
    if (word->Found()) {
      EXPECT_EQ(word->Letters(), letters);
    }
}

// With ads and rate prompts attached: the rating dialog at a game over spares the next new game
// its interstitial, and after an interstitial the generating panel stays up for the set time.
TEST(GameFlow, InterstitialsAndRatePromptsFollowTheTimingRules) {
  TempDir dir;
  struct Calls {
    int interstitials = 0, reviewPrompts = 0, rateDialogs = 0;
  };
  // Shared between the test and both services, which the scene holds, so all of them count in the
  // same place.
  auto calls = std::make_shared<Calls>();
  GameTest::Options options;
  // An interstitial is always ready; the banner room is already taken, so the first game does
  // not wait for it.
  struct Ads : Tamsel::NoAdsService {
    std::shared_ptr<Calls> calls;
    bool IsAvailable() const override { return true; }
    float CurrentPlaceholderHeight() const override { return 50; }
    float MaxPlaceholderHeight() const override { return 50; }
    // Both callbacks run before the call returns, so the ad is over at once and any wait that
    // follows comes from the game's own minimum time.
    bool ShowInterstitialAdIfReady(std::string_view placement, std::function<void()> willDisplay,
                                   std::function<void(bool)> dismissed) override {
      EXPECT_EQ(placement, "INTERSTITIAL_GAMEOVER");
      ++calls->interstitials;
      willDisplay();
      dismissed(true);
      return true;
    }
  };
  struct Rating : Tamsel::NoRatingService {
    std::shared_ptr<Calls> calls;
    bool TryShowGooglePlayPromptNow(std::function<void()> completion) override {
      ++calls->reviewPrompts;
      // Completing at once lets the game go on; whatever waits for the prompt to end would
      // otherwise be held up.
      completion();
      return true;
    }
    // The rating dialog shows at the first game over only.
    bool TryShowRateAppDialogNow() override { return ++calls->rateDialogs == 1; }
  };
  // Replaces just the ads and rating services, and leaves the others as the test scene set them.
  options.services = [calls](Tamsel::AppServices& services) {
    auto ads = std::make_shared<Ads>();
    ads->calls = calls;
    auto rating = std::make_shared<Rating>();
    rating->calls = calls;
    services.ads = ads;
    services.rating = rating;
  };
  GameScene game(dir.Path(), options);
  ASSERT_TRUE(game.WaitForPuzzle());
  // The first build may follow an ad (this stand-in always has one); after a shown ad no review
  // prompt comes.
  EXPECT_EQ(calls->interstitials, 1);
  EXPECT_EQ(calls->reviewPrompts, 0);
  while (game.FindOneWord()) {
  }
  // A second and a half lets the end screen slide in, so its button can be pressed, and gives the
  // rating dialog its turn.
  game.Step(90);
  EXPECT_EQ(calls->rateDialogs, 1);
  game.Click(*game.objects.gameOverNewGameButton);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_EQ(calls->interstitials, 1) << "the rating dialog was shown: no ad before this game";
  // No ad came before this game, so the review prompt has its chance, unlike at the first build.
  EXPECT_EQ(calls->reviewPrompts, 1);

  while (game.FindOneWord()) {
  }
  game.Step(90);
  game.Click(*game.objects.gameOverNewGameButton);
  // The rating dialog reports being shown on its first call only, so nothing spares this game its
  // ad and the count goes from 1 to 2.
  EXPECT_EQ(calls->interstitials, 2);
  const float minTime =
      game.scene().FindObjectOfType<App>(true)->minGenerationTimeAfterInterstitial;
  // As with the first-build time, a zero here would let the final comparison pass without any
  // wait.
  ASSERT_GT(minTime, 0);
  int frames = 0;
  while (!game.Playing() && frames < 600) {
    game.Step();
    ++frames;
  }
  EXPECT_GE(static_cast<float>(frames) / 60.0f, minTime - 0.05f);
}

TEST(GameFlow, ASplashThatNeverEndsIsForcedAfterFiveSeconds) {
  TestSupport::LogCapture log;
  TempDir dir;
  // Set before the scene is built, so the launch finds a splash that is still showing. The flag is
  // shared by the process and is cleared again further down for later tests.
  Engine::Application::SetSplashShowing(true);
  GameScene game(dir.Path());
  // Four seconds, 240 frames, stay below the limit, so nothing may have been forced yet.
  game.Step(60 * 4);
  EXPECT_FALSE(game.objects.gameCanvas->firstLoadCompleted());
  EXPECT_TRUE(game.objects.generatingPanel->activeSelf());
  // Up to 300 more frames reach nine seconds in all, well past the limit. The splash flag is still
  // set, so the puzzle can appear only because the load was forced.
  ASSERT_TRUE(game.WaitForPuzzle(300));
  Engine::Application::SetSplashShowing(false);
  EXPECT_EQ(log.Count(Engine::LogType::Error,
                      "Had to force first load (splash screen did not complete fast enough)"),
            1);
}
