// The end screen between the bars at every window size and through resizes, the struck word
// list after a resize, and the top bar's current word at a new game.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/layout/ScreenUtils.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using GameTest::GameScene;
using GameTest::Options;

// min x, min y, max x, max y in canvas units.
std::array<float, 4> Box(const Engine::RectTransform& rect) {
  const auto c = rect.GetCanvasCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

const Engine::RectTransform& RectOf(const Engine::Component& component) {
  return *component.gameObject().GetComponent<Engine::RectTransform>();
}

// Every text and the button of the end screen lie between the top bar and the word list, and
// inside the window's width.
void ExpectEndScreenBetweenTheBars(const GameScene& game, const std::string& where) {
  SCOPED_TRACE(where);
  const GameOverCanvas& screen = *game.objects.gameOverCanvas;
  const auto above = Box(*screen.barAbove);
  const auto below = Box(*screen.barBelow);
  const float width = RectOf(screen).rect().width;
  std::vector<const Engine::RectTransform*> parts{
      &RectOf(*screen.textCongrats), &RectOf(*screen.textTimeUsed),
      &RectOf(*screen.textBestTimesTitle), &RectOf(*game.objects.gameOverNewGameButton)};
  for (const Engine::Transform* row : screen.panelLeaderboard->children())
    if (auto* rect = row->gameObject().GetComponent<Engine::RectTransform>())
      if (row->gameObject().activeSelf() && !row->gameObject().destroying()) parts.push_back(rect);
  for (const Engine::RectTransform* part : parts) {
    const auto b = Box(*part);
    EXPECT_GE(b[1], below[3] - 0.5f) << part->gameObject().name << " runs onto the word list";
    EXPECT_LE(b[3], above[1] + 0.5f) << part->gameObject().name << " runs under the top bar";
    EXPECT_GE(b[0], -0.5f) << part->gameObject().name;
    EXPECT_LE(b[2], width + 0.5f) << part->gameObject().name;
  }
}

void SolveAll(GameScene& game) {
  while (game.FindOneWord()) {
  }
}

// Every listed word is struck, and the counter says all are found.
void ExpectEveryWordStruck(const GameScene& game, const std::string& where) {
  SCOPED_TRACE(where);
  const WordList& list = *game.objects.wordList;
  int listed = 0;
  for (const auto* item : list.gameObject().GetComponentsInChildren<WordListItem>()) {
    EXPECT_TRUE(item->found()) << item->text().text;
    EXPECT_TRUE(item->strike() && item->strike()->gameObject().activeSelf()) << item->text().text;
    ++listed;
  }
  const std::size_t words = game.objects.wordGrid->puzzle()->Words().size();
  EXPECT_EQ(static_cast<std::size_t>(listed), words);
}

TEST(EndScreenFit, TheEndScreenSitsBetweenTheBarsInEveryWindowFromTheMinimumUp) {
  struct Case {
    int width, height;
    bool ads;
  };
  const Case cases[] = {{360, 560, true},   {360, 560, false}, {700, 600, true},
                        {480, 800, true},   {320, 480, true},  {1920, 1080, true},
                        {1280, 600, false}, {1000, 900, true}};
  for (const Case& c : cases) {
    const std::string where = GameTest::WindowName(c.width, c.height, c.ads);
    TestSupport::TempDir dir;
    GameScene game(dir.Path(), GameTest::Sized(c.width, c.height, c.ads));
    ASSERT_TRUE(game.WaitForPuzzle()) << where;
    SolveAll(game);
    ASSERT_TRUE(game.objects.gameCanvas->gameOverShown()) << where;
    game.Step(90);  // the slide is over
    ExpectEndScreenBetweenTheBars(game, where);
    // Where there is room the column keeps its natural size.
    if (c.height >= 800) {
      EXPECT_FLOAT_EQ(game.objects.gameOverCanvas->contentScale(), 1) << where;
    }
  }
}

TEST(EndScreenFit, AResizeAfterTheSolveKeepsTheEndScreenFittedAndEveryWordStruck) {
  TestSupport::TempDir dir;
  Options options;
  options.ads = true;
  options.width = 1920;
  options.height = 1080;
  GameScene game(dir.Path(), options);
  ASSERT_TRUE(game.WaitForPuzzle());
  SolveAll(game);
  game.Step(90);
  const std::string counter = game.objects.wordGrid->textWordsLeft->text;
  for (const auto& [w, h] : {std::pair{700, 600}, {360, 560}, {1920, 1080}, {480, 800}}) {
    const std::string where = std::to_string(w) + "x" + std::to_string(h);
    game.backend().Resize(w, h);
    game.Step(3);
    ExpectEndScreenBetweenTheBars(game, where);
    ExpectEveryWordStruck(game, where);
    // The solved grid, made for the first window, stays wholly left of the view.
    const WordGrid& grid = *game.objects.wordGrid;
    const float half = grid.currentCellSize() * static_cast<float>(grid.puzzle()->Width()) / 2;
    const float view =
        Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*grid.gameCamera).x;
    EXPECT_LE(grid.transform().localPosition->x + half, -view / 2 + 1e-3f) << where;
    EXPECT_EQ(game.objects.wordGrid->textWordsLeft->text, counter) << where;
  }
  // The button still takes a click where it is drawn now.
  game.Click(*game.objects.gameOverNewGameButton);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_EQ(game.FoundCount(), 0);
}

TEST(EndScreenFit, ANewGameClearsTheTopBarsCurrentWord) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  SolveAll(game);
  const Engine::Text& current = *game.objects.wordGrid->textCurrentWord;
  ASSERT_FALSE(current.text->empty());
  game.Step(90);
  game.Click(*game.objects.gameOverNewGameButton);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_EQ(current.text.get(), "");
  // A resize redisplays the same game and keeps a selection made in it.
  ASSERT_TRUE(game.FindOneWord());
  const std::string word = current.text.get();
  ASSERT_FALSE(word.empty());
  game.backend().Resize(600, 800);
  game.Step(3);
  EXPECT_EQ(current.text.get(), word);
}

}  // namespace
