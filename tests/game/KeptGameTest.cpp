// No game lost by a quit or a smaller window: the game on screen saved at quit and in the
// background from its first second, a saved game too large for the window kept aside, told
// about and offered back once the window takes it, in the same run or a later one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/localization/Loc.h"
#include "app/native/PluginPopupHost.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/KeptGame.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle/WSPuzzle.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using GameTest::GameScene;
using GameTest::Options;
using GameTest::Sized;

std::string Letters(const GameScene& game) {
  return game.objects.wordGrid->puzzle()->ToString();
}

// Answers the open dialog with its first (Yes) or second (Cancel) button.
void Answer(GameScene& game, int button) {
  auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->openCount(), 1);
  const auto buttons = host->topDialog()->GetComponentsInChildren<Engine::Button>();
  ASSERT_GT(buttons.size(), static_cast<std::size_t>(button));
  game.Click(*buttons[static_cast<std::size_t>(button)]);
  host->JoinAnswerThreads();
  game.Step(3);
}

int OpenDialogs() {
  auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  return host ? host->openCount() : 0;
}

// A game with one found word left at 1920 x 1080: what a later, smaller window refuses.
struct BigGame {
  std::string letters;
  Engine::Vector2Int size;
  float time = 0;
};
BigGame LeaveABigGame(const std::filesystem::path& dir) {
  GameScene game(dir, GameTest::WithTallLayout(Sized(1920, 1080)));
  EXPECT_TRUE(game.WaitForPuzzle());
  EXPECT_TRUE(game.FindOneWord());
  game.Step(30);
  game.scene().NotifyApplicationQuit();
  const auto& puzzle = *game.objects.wordGrid->puzzle();
  return {puzzle.ToString(),
          {puzzle.Width(), puzzle.Height()},
          game.objects.wordGrid->timer()->elapsedTime};
}

TEST(KeptGame, ThePuzzleOnScreenIsSavedAtQuitAndInTheBackgroundBeforeItsFirstWord) {
  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "background");
    TestSupport::TempDir dir;
    std::string letters;
    float time = 0;
    {
      GameScene game(dir.Path());
      ASSERT_TRUE(game.WaitForPuzzle());
      game.Step(150);
      ASSERT_EQ(game.FoundCount(), 0);
      ASSERT_FALSE(std::filesystem::exists(dir / "game_save"));
      letters = Letters(game);
      time = game.objects.wordGrid->timer()->elapsedTime;
      if (quit)
        game.scene().NotifyApplicationQuit();
      else
        game.backend().SetPaused(true);
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "game_save"));
    GameScene again(dir.Path());
    ASSERT_TRUE(again.WaitForPuzzle());
    EXPECT_EQ(Letters(again), letters);
    EXPECT_EQ(again.FoundCount(), 0);
    EXPECT_NEAR(again.objects.wordGrid->timer()->elapsedTime, time, 0.1f);
  }
}

TEST(KeptGame, ASolvedPuzzleIsNotSavedAtQuit) {
  TestSupport::TempDir dir;
  {
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    while (game.FindOneWord()) {
    }
    game.scene().NotifyApplicationQuit();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "game_save"));
}

// Refused at 360 x 560, the big game survives the small game's finds and quit, the player is
// told which window it needs, and it comes back (same run by a resize, or a later run) on Yes.
TEST(KeptGame, AGameTooLargeForTheWindowIsKeptAsideAndOfferedBackWhenTheWindowTakesIt) {
  for (const bool laterRun : {false, true}) {
    SCOPED_TRACE(laterRun ? "a later run" : "the same run");
    TestSupport::TempDir dir;
    const BigGame big = LeaveABigGame(dir.Path());
    ASSERT_GT(big.size.x, 20);
    std::unique_ptr<GameScene> game = std::make_unique<GameScene>(dir.Path(), Sized(360, 560));
    ASSERT_TRUE(game->WaitForPuzzle());
    EXPECT_NE(Letters(*game), big.letters);
    EXPECT_TRUE(std::filesystem::exists(dir / "game_kept"));
    // One line names the game and the window it needs.
    const KeptGameNotice& notice = *game->objects.gameCanvas->keptGameNotice;
    EXPECT_TRUE(notice.shown());
    const std::string sizeText = KeptGame::SizeText(big.size);
    EXPECT_NE(notice.text().find("Your " + sizeText + " game needs a window of "),
              std::string::npos)
        << notice.text();
    EXPECT_EQ(OpenDialogs(), 0) << "nothing is offered while the window is too small";
    // The small game's finds and its quit save the small game, not over the kept one.
    ASSERT_TRUE(game->FindOneWord());
    const std::string smallLetters = Letters(*game);
    game->scene().NotifyApplicationQuit();
    ASSERT_TRUE(std::filesystem::exists(dir / "game_kept"));
    const auto kept = DataManager::Instance()->LoadKeptGame();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->puzzle->ToString(), big.letters);

    if (laterRun) {
      game.reset();
      game = std::make_unique<GameScene>(dir.Path(), Sized(1920, 1080));
      ASSERT_TRUE(game->WaitForPuzzle());
      EXPECT_EQ(game->FoundCount(), 1) << "the small game in progress is restored first";
    } else {
      game->backend().Resize(1920, 1080);
    }
    ASSERT_TRUE(game->StepUntil([] { return OpenDialogs() == 1; }, 30));
    EXPECT_TRUE(game->objects.gameCanvas->keptGameOfferOpen());
    Answer(*game, 0);
    ASSERT_TRUE(game->WaitForPuzzle());
    EXPECT_EQ(Letters(*game), big.letters);
    EXPECT_EQ(game->FoundCount(), 1);
    EXPECT_NEAR(game->objects.wordGrid->timer()->elapsedTime, big.time, 0.5f);
    // The small game left for it, with its found word, takes the kept place for the next launch.
    const auto swapped = DataManager::Instance()->LoadKeptGame();
    ASSERT_TRUE(swapped.has_value());
    EXPECT_EQ(swapped->puzzle->ToString(), smallLetters);
    game->backend().Resize(1000, 900);
    game->Step(3);
    EXPECT_EQ(OpenDialogs(), 0) << "not offered again in this run";
    // The big game is the game in progress now.
    const auto saved = DataManager::Instance()->LoadSavedGame();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->puzzle->ToString(), big.letters);
  }
}

TEST(KeptGame, CancelKeepsItForALaterRunWithoutAskingAgainInThisOne) {
  TestSupport::TempDir dir;
  const BigGame big = LeaveABigGame(dir.Path());
  {
    GameScene game(dir.Path(), Sized(360, 560));
    ASSERT_TRUE(game.WaitForPuzzle());
    game.backend().Resize(1920, 1080);
    ASSERT_TRUE(game.StepUntil([] { return OpenDialogs() == 1; }, 30));
    Answer(game, 1);
    EXPECT_NE(Letters(game), big.letters);
    game.backend().Resize(1000, 900);
    game.Step(3);
    game.backend().Resize(1920, 1080);
    game.Step(3);
    EXPECT_EQ(OpenDialogs(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "game_kept"));
  }
  GameScene again(dir.Path(), Sized(1920, 1080));
  ASSERT_TRUE(again.WaitForPuzzle());
  EXPECT_TRUE(again.StepUntil([] { return OpenDialogs() == 1; }, 30));
}

// The window the notice names does take the game.
TEST(KeptGame, TheWindowNamedInTheNoticeTakesTheGame) {
  TestSupport::TempDir dir;
  const BigGame big = LeaveABigGame(dir.Path());
  Engine::Vector2Int needed;
  {
    GameScene game(dir.Path(), Sized(360, 560));
    ASSERT_TRUE(game.WaitForPuzzle());
    const float fraction = game.objects.gameCanvas->bottomPanel->anchorMax->y -
                           game.objects.gameCanvas->bottomPanel->anchorMin->y;
    needed = KeptGame::WindowNeeded(*game.objects.wordGrid, fraction, big.size);
    EXPECT_FALSE(game.objects.wordGrid->FitsLegibly(big.size));
    EXPECT_GT(needed.x, 360);
    EXPECT_EQ(game.objects.gameCanvas->keptGameNotice->text(),
              KeptGame::NoticeText(Loc::current(), big.size, needed));
    game.backend().Resize(needed.x, needed.y);
    game.Step(3);
    EXPECT_TRUE(game.objects.wordGrid->FitsLegibly(big.size))
        << needed.x << "x" << needed.y << " for " << big.size.x << "x" << big.size.y;
    EXPECT_EQ(OpenDialogs(), 1);
  }
}

}  // namespace
