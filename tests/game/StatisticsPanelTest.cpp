// The statistics panel through the game's own buttons and keys: from the settings panel and the
// end screen, its figures, its pages, Escape, and the clock that waits while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/localization/Loc.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/StatisticsLabels.h"
#include "game/screen/StatisticsPanel.h"
#include "persistence/game_data/DataManager.h"
#include "persistence/storage/STW.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "tests/game/GameTestScene.h"

using GameTest::GameScene;
using TestSupport::TempDir;
using Row = StatisticsPanel::TableRow;

namespace {

// Plays real games in a temporary folder and reads the statistics panel back as texts, after a
// first test that checks the formatting functions without a scene. The panel is reached by clicks,
// either through this helper or from the end screen once a puzzle is solved. Its figures come from
// what DataManager has recorded for that folder, so a fresh folder shows zeros and a test can
// plant records beforehand. The helper expects the settings panel to be closed, since its first
// click toggles it.
void OpenFromSettings(GameScene& game) {
  game.Click(*game.objects.settingsButton);
  game.Step(30);  // the panel's opening
  game.Click(*game.objects.statisticsButton);
}

}  // namespace

TEST(StatisticsPanel, TimesShowAsMinutesAndSecondsAndTheTableSaysWhenThereIsNone) {
  const StatisticsLabels& en = StatisticsLabels::For(Loc::GetLocalization(10));
  EXPECT_EQ(StatisticsPanel::FormatTime(std::nullopt), "-");
  // Fractions of a second are dropped, not rounded: 59.9 stays 0:59, and 87.5 is 60 + 27, so 1:27.
  // From an hour on, the minutes are padded to two digits: 3725 = 3600 + 2 * 60 + 5.
  EXPECT_EQ(StatisticsPanel::FormatTime(59.9f), "0:59");
  EXPECT_EQ(StatisticsPanel::FormatTime(87.5f), "1:27");
  EXPECT_EQ(StatisticsPanel::FormatTime(3725), "1:02:05");
  // The message row keeps the table's four cells, the last three empty.
  EXPECT_EQ(StatisticsPanel::Table(en, {}),
            (std::vector<Row>{{"No puzzle solved yet.", "", "", ""}}));
  EXPECT_EQ(StatisticsPanel::Table(en, {{"pl", 12, 16, 3, 61.0f, 87.5f}}),
            (std::vector<Row>{{"PL 12\u00D716", "3", "1:01", "1:27"}}));
  SolveStatistics data;
  data.PuzzlesSolved = 4;
  data.HintsUsed = 2;
  // DailyStreak holds the current streak first and the best one second.
  EXPECT_EQ(StatisticsPanel::SummaryLines(StatisticsLabels::For(Loc::GetLocalization(15)), data,
                                          DailyStreak{3, 9}),
            (std::vector<std::string>{"Gelöste Rätsel: 4", "Benutzte Hinweise: 2", "Tagesserie: 3",
                                      "Beste Serie: 9"}));
}

TEST(StatisticsPanel, OpensFromTheSettingsPanelHoldsTheClockAndEscapeClosesItOnly) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  StatisticsPanel& panel = *game.objects.statistics;
  OpenFromSettings(game);
  ASSERT_TRUE(panel.IsOpen());
  // Opening the statistics also closes the settings panel they were opened from.
  EXPECT_FALSE(game.objects.gameCanvas->settingsOpen());
  EXPECT_EQ(panel.SummaryTexts(), (std::vector<std::string>{"Puzzles solved: 0", "Hints used: 0",
                                                            "Daily streak: 0", "Best streak: 0"}));
  EXPECT_EQ(panel.RowTexts(), (std::vector<Row>{{"No puzzle solved yet.", "", "", ""}}));
  const float clock = game.objects.wordGrid->timer()->elapsedTime;
  game.Step(120);
  // 120 frames with the panel open must not move the puzzle's clock at all; the check after
  // closing shows that it was held, not stopped for good.
  EXPECT_FLOAT_EQ(game.objects.wordGrid->timer()->elapsedTime, clock);
  game.PressBackKey();
  EXPECT_FALSE(panel.IsOpen());
  // Leaves a few frames in which the same key press would show if it also reached the game.
  game.Step(3);
  EXPECT_TRUE(game.Playing()) << "the key closed the panel, the game stays";
  game.Step(60);
  EXPECT_GT(game.objects.wordGrid->timer()->elapsedTime, clock);
}

TEST(StatisticsPanel, OpensFromTheEndScreenWithTheSolveJustRecorded) {
  TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  while (game.FindOneWord()) {
  }
  // activeInHierarchy also requires the button's parents to be active, so this waits for the end
  // screen itself.
  ASSERT_TRUE(game.StepUntil(
      [&] { return game.objects.gameOverStatisticsButton->gameObject().activeInHierarchy(); }));
  game.Step(90);
  game.Click(*game.objects.gameOverStatisticsButton);
  StatisticsPanel& panel = *game.objects.statistics;
  ASSERT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.SummaryTexts()[0], "Puzzles solved: 1");
  const auto& puzzle = *game.objects.wordGrid->puzzle();
  // The solve's duration and the puzzle's size are read back rather than fixed here. After a
  // single solve both time columns show the same value.
  const float time = (*DataManager::Instance()->bestTimes())[0];
  const std::string shown = StatisticsPanel::FormatTime(time);
  EXPECT_EQ(panel.RowTexts(), (std::vector<Row>{{"EN " + std::to_string(puzzle.Width()) + "\u00D7" +
                                                     std::to_string(puzzle.Height()),
                                                 "1", shown, shown}}));
  // Relies on the backdrop being the first Button found under the panel; one placed ahead of it
  // would be pressed instead.
  game.Click(*panel.gameObject().GetComponentInChildren<Engine::Button>());  // the backdrop
  EXPECT_TRUE(panel.IsOpen()) << "a press beside the content keeps it";
}

TEST(StatisticsPanel, ManyPuzzleSizesArePagedSixAtATime) {
  TempDir dir;
  {
    // The inner block ends this scene before the next one opens the same folder, so the records
    // must come back from storage.
    GameScene plant(dir.Path());
    plant.Step(3);
    // Eight sizes, 10 to 17, solved once each in 60 + size seconds: six rows fill the first page
    // and two are left. Size 16 took 76 seconds, shown as 1:16.
    for (int size = 10; size < 18; ++size)
      DataManager::Instance()->statistics().Record({"en", size, size, 60.0f + size, 0});
  }
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  StatisticsPanel& panel = *game.objects.statistics;
  OpenFromSettings(game);
  ASSERT_EQ(panel.pageCount(), 2);
  EXPECT_EQ(panel.RowTexts().size(), 6u);
  EXPECT_EQ(panel.RowTexts()[0][0], "EN 10\u00D710");
  // The first page has nothing before it, so its back button is hidden.
  EXPECT_FALSE(panel.previousPage->gameObject().activeSelf());
  game.Click(*panel.nextPage);
  EXPECT_EQ(panel.page(), 1);
  EXPECT_EQ(panel.RowTexts(), (std::vector<Row>{{"EN 16\u00D716", "1", "1:16", "1:16"},
                                                {"EN 17\u00D717", "1", "1:17", "1:17"}}));
  // page() counts from 0 and the label from 1, so page 1 reads as 2 of 2.
  EXPECT_EQ(panel.pageLabel->text, "2 / 2");
  game.Click(*panel.previousPage);
  EXPECT_EQ(panel.page(), 0);
}
