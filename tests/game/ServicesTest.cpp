// The service registry from the game: absent defaults run it all; a banner room moves its layout.
#include <gtest/gtest.h>

#include <memory>

#include "app/services/AppServices.h"
#include "app/startup/App.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using GameTest::GameScene;

namespace {

// An ads manager whose banner room the test sets and reports; its banner is on its way until
// the room is taken, unless `bannerComing` says there is none.
struct BannerAds : Tamsel::NoAdsService {
  float current = 0;
  float max = 0;
  bool bannerComing = true;
  bool IsAvailable() const override { return true; }
  float CurrentPlaceholderHeight() const override { return current; }
  float MaxPlaceholderHeight() const override { return max; }
  bool IsBannerRoomPending() const override { return bannerComing && current <= 0; }
};

GameTest::Options WithAds(std::shared_ptr<BannerAds> ads) {
  GameTest::Options options;
  options.services = [ads](Tamsel::AppServices& services) { services.ads = ads; };
  return options;
}

// The viewport height in pixels that contentMarginsRatio's fractions refer to.
float ViewportPixels(GameScene& game) {
  return game.objects.camera->rect->height * static_cast<float>(Engine::Screen::height());
}

}  // namespace

TEST(Services, ARegistryOfAbsentDefaultsRunsTheStartUpAndTheWholeGame) {
  TestSupport::LogCapture log;
  TestSupport::TempDir dir;
  GameTest::Options options;
  options.services = [](Tamsel::AppServices& services) { services = Tamsel::AppServices{}; };
  GameScene game(dir.Path(), options);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_EQ(&App::current(), game.scene().FindObjectOfType<App>(true));
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "Usage data is not available in this build"), 1);
  EXPECT_NE(dynamic_cast<Tamsel::NoAdsService*>(game.objects.gameCanvas->services.ads.get()),
            nullptr);

  // A whole game, its end screen and the next game.
  while (game.FindOneWord()) {
  }
  game.Step(90);
  EXPECT_TRUE(game.objects.gameOverCanvas->gameObject().activeSelf());
  game.Click(*game.objects.gameOverNewGameButton);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_FALSE(game.objects.wordGrid->puzzle()->Words().empty());
  // The scene asks for the server source, which this registry lacks: that one report only.
  EXPECT_EQ(log.Count(Engine::LogType::Exception),
            log.Count(Engine::LogType::Exception,
                      "Remote configuration QXServer is not available in this build"));
  EXPECT_LE(log.Count(Engine::LogType::Exception), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST(Services, ARegisteredAdsServicesBannerRoomIsKeptFreeAroundTheGrid) {
  // The same screen with the absent default first.
  Engine::Rect plainMargins, plainBounds;
  int plainRows = 0;
  float pixels = 0;
  {
    TestSupport::TempDir plainDir;
    GameScene plain(plainDir.Path());
    ASSERT_TRUE(plain.WaitForPuzzle());
    plainMargins = plain.objects.gameCanvas->contentMarginsRatio();
    plainBounds = plain.objects.wordGrid->GetPuzzleBounds();
    plainRows = plain.objects.wordGrid->preferredPuzzleSize().y;
    pixels = ViewportPixels(plain);
  }

  // A banner of 240 pixels that is not shown yet: 120 are kept free above and below the grid.
  auto ads = std::make_shared<BannerAds>();
  ads->current = 40;  // the unsafe inset of the banner's edge, already reserved
  ads->max = 280;
  TestSupport::TempDir dir;
  GameScene game(dir.Path(), WithAds(ads));
  ASSERT_TRUE(game.WaitForPuzzle());
  WordGrid& grid = *game.objects.wordGrid;
  const Engine::Rect margins = game.objects.gameCanvas->contentMarginsRatio();
  EXPECT_NEAR(margins.y - plainMargins.y, 120 / pixels, 1e-5f);
  EXPECT_NEAR(plainMargins.height - margins.height, 120 / pixels, 1e-5f);
  EXPECT_LT(grid.GetPuzzleBounds().height, plainBounds.height);
  EXPECT_LT(grid.preferredPuzzleSize().y, plainRows);
  EXPECT_EQ(grid.puzzle()->Height(), grid.preferredPuzzleSize().y)
      << "the puzzle is built for the smaller room";

  // The banner shows: its room is taken, none is kept free, and the shown puzzle is laid out
  // again with its clock running on.
  ASSERT_TRUE(game.FindOneWord());
  game.Step(120);
  const float elapsed = grid.timer()->elapsedTime;
  ASSERT_GT(elapsed, 1.5f);
  ASSERT_EQ(grid.lines().size(), 1u);
  const Engine::Line* foundLine = grid.lines().front();
  ads->current = ads->max;
  ads->PlaceholderHeightChanged().Raise();
  ASSERT_EQ(grid.lines().size(), 1u);
  EXPECT_NE(grid.lines().front(), foundLine)
      << "the grid was laid out again, with the found word's line";
  EXPECT_EQ(game.FoundCount(), 1);
  const Engine::Rect shown = game.objects.gameCanvas->contentMarginsRatio();
  EXPECT_NEAR(shown.y, plainMargins.y, 1e-6f);
  EXPECT_NEAR(shown.height, plainMargins.height, 1e-6f);
  EXPECT_NEAR(grid.GetPuzzleBounds().height, plainBounds.height, 1e-5f);
  EXPECT_GE(grid.timer()->elapsedTime, elapsed);
  EXPECT_TRUE(game.Playing());
}

TEST(Services, TheFirstGameWaitsForTheBannerRoomAtMostTwoSecondsOnlyWhileABannerIsComing) {
  struct Case {
    const char* name;
    float current;
    bool report;     // the ads manager reports its room after one second
    bool coming;     // a banner is on its way
    bool savedGame;  // the data folder holds a game in progress
    float startsBy;  // seconds after the first load
  };
  const Case cases[] = {
      {"room already reported", 50, false, true, false, 0.2f},
      {"room reported after a second", 0, true, true, false, 1.2f},
      {"room never reported", 0, false, true, false, 2.2f},
      {"no banner coming (ads off, no placement, banners not allowed)", 0, false, false, false,
       0.2f},
      {"a saved game is restored without waiting for the banner", 0, false, true, true, 0.2f},
  };
  // A game in progress, left by an earlier launch on the same folder.
  TestSupport::TempDir savedDir;
  {
    GameScene earlier(savedDir.Path());
    ASSERT_TRUE(earlier.WaitForPuzzle());
    ASSERT_TRUE(earlier.FindOneWord());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ads = std::make_shared<BannerAds>();
    ads->current = c.current;
    ads->max = 50;
    ads->bannerComing = c.coming;
    TestSupport::TempDir freshDir;
    const std::filesystem::path folder = c.savedGame ? savedDir.Path() : freshDir.Path();
    GameScene game(folder, WithAds(ads));
    ASSERT_TRUE(game.StepUntil([&] { return game.objects.gameCanvas->firstLoadCompleted(); }));
    const float loaded = Engine::Time::time();
    if (c.report) {
      game.StepUntil([&] { return Engine::Time::time() - loaded >= 1; });
      EXPECT_FALSE(game.objects.gameCanvas->firstGameStarted());
      ads->PlaceholderHeightChanged().Raise();
    }
    ASSERT_TRUE(game.StepUntil([&] { return game.objects.gameCanvas->firstGameStarted(); }));
    const float started = Engine::Time::time() - loaded;
    EXPECT_LE(started, c.startsBy);
    if (!c.report && c.current == 0 && c.coming && !c.savedGame) {
      EXPECT_GE(started, 1.9f);
    }
    ASSERT_TRUE(game.WaitForPuzzle());
    EXPECT_EQ(game.FoundCount(), c.savedGame ? 1 : 0);
  }
}
