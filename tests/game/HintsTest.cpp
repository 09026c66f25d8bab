// Hints through the top bar's button: the light hint, the whole word, their penalties and counts,
// and a hinted solve kept out of the best times, also across a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/startup/FrameTimer.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/HintButton.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "puzzle/Word.h"
#include "tests/game/GameTestScene.h"

using GameTest::GameScene;
using TestSupport::TempDir;

namespace {

// Plays games through the hint button and compares what the screen shows with what DataManager and
// the data folder hold. Each test has its own folder; most wait for the button to show and then
// click it, and the time since the previous click decides whether a click flashes a letter or
// finds a word. The small helpers read the clock, the hint count of the current puzzle and what is
// visible, and they need a puzzle on the grid. SolveAll drags the words still missing and waits
// for the end screen.
float Clock(GameScene& game) {
  return game.objects.wordGrid->timer()->elapsedTime;
}

// The count belongs to one puzzle, so it reads 0 again as soon as a new puzzle is on the grid.
int Hints(GameScene& game) {
  return DataManager::Instance()->hints().UsedIn(*game.objects.wordGrid->puzzle());
}

bool PromptShown(const HintButton& hints) {
  return hints.prompt->gameObject().activeInHierarchy();
}

bool EndScreenShown(GameScene& game) {
  return game.objects.gameOverNewGameButton->gameObject().activeInHierarchy();
}

// A puzzle is on screen and the hint button shows (from the frame after the puzzle's first).
bool WaitForHints(GameScene& game) {
  // The second wait starts only if the first succeeds, and each has its own limit of 600 frames.
  return game.WaitForPuzzle() &&
         game.StepUntil([&] { return game.objects.hintButton->gameObject().activeInHierarchy(); });
}

// Words already found by a hint are skipped by the loop. A failed ASSERT_TRUE leaves only this
// helper, and the calling test goes on.
void SolveAll(GameScene& game) {
  while (game.FindOneWord()) {
  }
  ASSERT_TRUE(game.StepUntil([&] { return EndScreenShown(game); }));
  game.Step(90);  // the slide in
}

}  // namespace

// Takes one game through a flash, a reveal and the end of the window. The hint count goes 1 for
// the first press, 2 for the reveal, 3 for the light hint after it and 4 for the press after the
// wait. The clock gains 5 s and then 20 s, hence the 25 checked after the reveal.
TEST(Hints, AFirstPressFlashesAFirstLetterAndASecondWithinTheWindowFindsAWord) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(WaitForHints(game));
  HintButton& hints = *game.objects.hints;
  WordGrid& grid = *game.objects.wordGrid;

  const float before = Clock(game);
  game.Click(*game.objects.hintButton);
  ASSERT_TRUE(hints.flashing().has_value());
  // The flashing letter starts a word not found yet.
  bool startsAWord = false;
  // The test can't know which word the hint chose, so a match with the first cell of any unfound
  // word will do.
  for (const auto& w : grid.puzzle()->Words())
    if (!w->Found() && w->FirstCell()->X == hints.flashing()->x &&
        w->FirstCell()->Y == hints.flashing()->y)
      startsAWord = true;
  EXPECT_TRUE(startsAWord);
  EXPECT_EQ(game.FoundCount(), 0);
  EXPECT_GE(Clock(game), before + 5);
  // The half second above the penalty leaves room for the frames that the click itself steps.
  EXPECT_LT(Clock(game), before + 5.5f);
  EXPECT_EQ(Hints(game), 1);
  EXPECT_TRUE(PromptShown(hints));
  EXPECT_EQ(hints.prompt->text, "Again: word +20 s");
  // The clock with its penalty is saved at once.
  const auto saved = DataManager::Instance()->LoadSavedGame();
  ASSERT_TRUE(saved);
  EXPECT_GE(saved->TimeElapsed, before + 5);

  game.Click(*game.objects.hintButton);
  EXPECT_EQ(game.FoundCount(), 1);
  EXPECT_FALSE(PromptShown(hints));
  EXPECT_GE(Clock(game), before + 25);
  EXPECT_EQ(Hints(game), 2);
  EXPECT_FALSE(hints.flashing().has_value());
  EXPECT_EQ(grid.lines().size(), 1u) << "the word is marked as a drag would";
  // Found, marked and saved as a drag would.
  const auto afterReveal = DataManager::Instance()->LoadSavedGame();
  ASSERT_TRUE(afterReveal);
  int foundInSave = 0;
  for (const auto& w : afterReveal->puzzle->Words()) foundInSave += w->Found() ? 1 : 0;
  EXPECT_EQ(foundInSave, 1);
  EXPECT_GE(afterReveal->TimeElapsed, before + 25);

  // Past the window a press is a light hint again; the letter is put back after its flash.
  game.Click(*game.objects.hintButton);
  ASSERT_TRUE(hints.flashing().has_value());
  // Copied now, because flashing() is empty by the time the cell is looked up.
  const Engine::Vector2Int point = *hints.flashing();
  // Long enough to outlast both the flash and the window for the second press.
  game.Step(300);
  EXPECT_FALSE(hints.fullHintReady());
  EXPECT_FALSE(hints.flashing().has_value());
  EXPECT_FALSE(PromptShown(hints));
  LetterCell* cell = grid.grid()[point];
  EXPECT_EQ(cell->color(), grid.letterColor());
  EXPECT_FLOAT_EQ(cell->transform().localScale->x, 1);
  game.Click(*game.objects.hintButton);
  EXPECT_EQ(game.FoundCount(), 1) << "a press after the window is a light hint";
  EXPECT_EQ(Hints(game), 4);
}

// The two quick clicks are a light hint and a reveal, which gives the 2 in the end screen's text
// and in the statistics. The second game is solved without hints to show that the exclusion ends
// with the hinted puzzle.
TEST(Hints, AHintedSolveSaysSoAndStaysOutOfTheBestTimesAndTheNextSolveEntersThem) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(WaitForHints(game));
  game.Click(*game.objects.hintButton);
  game.Click(*game.objects.hintButton);
  ASSERT_EQ(game.FoundCount(), 1);
  SolveAll(game);
  DataManager& data = *DataManager::Instance();
  ASSERT_TRUE(data.bestTimes());
  EXPECT_TRUE(data.bestTimes()->empty());
  // A hinted solve still counts as a solved grid; only its time is held back, here and in the
  // group's Times below.
  EXPECT_EQ(data.totalGridsSolved().Value(), 1);
  EXPECT_EQ(game.objects.gameOverCanvas->textHints->text,
            "Hints used: 2. This time is not entered in the best times.");
  EXPECT_EQ(game.objects.gameOverCanvas->RowTexts(),
            (std::vector<std::string>{"-", "-", "-", "-", "-"}));
  EXPECT_FALSE(game.objects.hintButton->gameObject().activeInHierarchy())
      << "no hint on the end screen";
  EXPECT_FALSE(std::filesystem::exists(dir / "game_save"));
  EXPECT_FALSE(std::filesystem::exists(dir / "game_hints")) << "the solved puzzle's count goes";
  const SolveStatistics& stats = data.statistics().Data();
  EXPECT_EQ(stats.PuzzlesSolved, 1);
  EXPECT_EQ(stats.HintsUsed, 2);
  ASSERT_EQ(stats.Groups.size(), 1u);
  EXPECT_EQ(stats.Groups[0].Solved, 1);
  EXPECT_TRUE(stats.Groups[0].Times.empty());

  game.Click(*game.objects.gameOverNewGameButton);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_EQ(Hints(game), 0);
  SolveAll(game);
  ASSERT_EQ(data.bestTimes()->size(), 1u);
  EXPECT_EQ(game.objects.gameOverCanvas->textHints->text, "");
  EXPECT_EQ(data.statistics().Data().PuzzlesSolved, 2);
}

TEST(Hints, ARestoredGameKeepsItsHintsAndItsSolveStaysOutOfTheBestTimes) {
  TempDir dir;
  {
    GameScene game(dir.Path());
    ASSERT_TRUE(WaitForHints(game));
    game.Click(*game.objects.hintButton);
    // Lets the window pass, so the next click is a second light hint and not a reveal: two hints
    // used and no word found when the game is saved.
    game.Step(300);
    game.Click(*game.objects.hintButton);
    ASSERT_EQ(Hints(game), 2);
    // The destructor sends the same notice again, so the save must give the same result when made
    // twice.
    game.scene().NotifyApplicationQuit();
  }
  GameScene again(dir.Path());
  ASSERT_TRUE(again.WaitForPuzzle());
  EXPECT_EQ(Hints(again), 2);
  SolveAll(again);
  EXPECT_TRUE(DataManager::Instance()->bestTimes()->empty());
  EXPECT_EQ(again.objects.gameOverCanvas->textHints->text,
            "Hints used: 2. This time is not entered in the best times.");
}

TEST(Hints, AGameGivenUpForANewOneTakesItsHintsWithIt) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(WaitForHints(game));
  game.Click(*game.objects.hintButton);
  ASSERT_TRUE(std::filesystem::exists(dir / "game_hints"));
  // Held to recognise the moment another puzzle replaces it, and to ask for its count afterwards.
  auto first = game.objects.wordGrid->puzzle();
  game.objects.gameCanvas->GenerateNewGame(false, false);
  // Playing() alone could still be true of the old puzzle, so the wait also asks for a different
  // one.
  ASSERT_TRUE(
      game.StepUntil([&] { return game.Playing() && game.objects.wordGrid->puzzle() != first; }));
  EXPECT_EQ(DataManager::Instance()->hints().UsedIn(*first), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "game_hints"));
}
