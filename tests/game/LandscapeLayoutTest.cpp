// The word list beside the grid in a wide window: the laid-out rectangles at desktop sizes, the
// game kept through resizes between the two layouts, and a saved game restored in either.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/FrameTimer.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameLayout.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle/WSPuzzle.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using GameTest::GameScene;
using GameTest::Options;

// min x, min y, max x, max y in screen pixels.
using Box = std::array<float, 4>;

Box BoxOf(const Engine::RectTransform& rect) {
  const auto c = rect.GetCanvasCorners();
  const float s = rect.rootCanvas()->effectiveScaleFactor();
  return {c[0].x * s, c[0].y * s, c[2].x * s, c[2].y * s};
}

const Engine::RectTransform& RectOf(const Engine::Component& component) {
  return *component.gameObject().GetComponent<Engine::RectTransform>();
}

// The letters' cells as drawn, from the first cell's centre to the last's, half a cell out.
Box GridBox(const GameScene& game) {
  const WordGrid& grid = *game.objects.wordGrid;
  const int w = grid.puzzle()->Width(), h = grid.puzzle()->Height();
  const Engine::Vector2 a = game.ScreenOfCell(0, 0);
  const Engine::Vector2 b = game.ScreenOfCell(w - 1, h - 1);
  const float half = (std::abs(b.x - a.x) / static_cast<float>(std::max(1, w - 1))) / 2;
  return {std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
          std::max(a.y, b.y) + half};
}

bool Overlap(const Box& a, const Box& b) {
  const float tolerance = 0.5f;
  return a[0] < b[2] - tolerance && b[0] < a[2] - tolerance && a[1] < b[3] - tolerance &&
         b[1] < a[3] - tolerance;
}

bool Inside(const Box& inner, const Box& outer) {
  const float tolerance = 0.5f;
  return inner[0] >= outer[0] - tolerance && inner[1] >= outer[1] - tolerance &&
         inner[2] <= outer[2] + tolerance && inner[3] <= outer[3] + tolerance;
}

std::string Show(const Box& b) {
  return "(" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ") - (" + std::to_string(b[2]) +
         ", " + std::to_string(b[3]) + ")";
}

std::string Letters(const Tamsel::WordSearch::WSPuzzle& puzzle) {
  std::string letters;
  for (int y = 0; y < puzzle.Height(); ++y)
    for (int x = 0; x < puzzle.Width(); ++x) letters += puzzle.GetLetter(x, y);
  return letters;
}

// The grid, the list and the bars share no pixel, the grid and the list lie in the window, and
// every listed word shows inside the list without scrolling.
void ExpectLaidOutApart(const GameScene& game, const std::string& where) {
  SCOPED_TRACE(where);
  const GameCanvas& canvas = *game.objects.gameCanvas;
  const Box grid = GridBox(game);
  const Box list = BoxOf(RectOf(*game.objects.wordList));
  const Box top = BoxOf(*canvas.topPanel);
  const Box bottom = BoxOf(*canvas.bottomPanel);
  const Box window = BoxOf(RectOf(canvas));
  EXPECT_FALSE(Overlap(grid, list)) << "grid " << Show(grid) << " list " << Show(list);
  EXPECT_FALSE(Overlap(grid, top)) << "grid " << Show(grid) << " top bar " << Show(top);
  EXPECT_FALSE(Overlap(list, top)) << "list " << Show(list) << " top bar " << Show(top);
  if (canvas.layout->landscape()) {
    // The bottom strip holds nothing of the list in the side layout.
    EXPECT_FALSE(Overlap(grid, bottom)) << "grid " << Show(grid) << " strip " << Show(bottom);
    EXPECT_FALSE(Overlap(list, bottom)) << "list " << Show(list) << " strip " << Show(bottom);
    // The grid stands in the middle of the room left of the list.
    const float scale = RectOf(canvas).rootCanvas()->effectiveScaleFactor();
    const float room = window[2] - canvas.layout->sideWidth() * scale;
    EXPECT_NEAR((grid[0] + grid[2]) / 2, room / 2, 1) << Show(grid);
    // The next build's panel takes the grid's place, not the list's.
    const Box generating =
        BoxOf(*game.objects.generatingPanel->GetComponent<Engine::RectTransform>());
    EXPECT_FALSE(Overlap(generating, list)) << Show(generating);
    EXPECT_FALSE(Overlap(generating, top)) << Show(generating);
    EXPECT_TRUE(Inside(grid, generating)) << Show(generating);
  } else {
    EXPECT_TRUE(Inside(list, bottom)) << "list " << Show(list) << " panel " << Show(bottom);
    EXPECT_FALSE(Overlap(grid, bottom)) << "grid " << Show(grid) << " panel " << Show(bottom);
  }
  EXPECT_TRUE(Inside(grid, window)) << Show(grid);
  EXPECT_TRUE(Inside(list, window)) << Show(list);
  const WordList& words = *game.objects.wordList;
  EXPECT_TRUE(words.fitsWithoutScrolling());
  int shown = 0;
  for (const WordListItem* item : words.gameObject().GetComponentsInChildren<WordListItem>()) {
    if (!item->gameObject().activeInHierarchy()) continue;
    EXPECT_TRUE(Inside(BoxOf(RectOf(*item)), list)) << item->text().text;
    ++shown;
  }
  EXPECT_EQ(static_cast<std::size_t>(shown), game.objects.wordGrid->puzzle()->Words().size());
}

TEST(LandscapeLayout, TheListStandsBesideTheGridInAWideWindowAndApartFromTheBars) {
  struct Case {
    int width, height;
    bool ads;
    bool landscape;
  };
  const Case cases[] = {
      {1280, 720, false, true}, {1280, 720, true, true},  {1920, 1080, false, true},
      {1920, 1080, true, true}, {1024, 768, false, true}, {480, 800, false, false},
      {800, 800, true, false},  {360, 560, false, false},
  };
  for (const Case& c : cases) {
    const std::string where = GameTest::WindowName(c.width, c.height, c.ads);
    TestSupport::TempDir dir;
    GameScene game(dir.Path(), GameTest::Sized(c.width, c.height, c.ads));
    ASSERT_TRUE(game.WaitForPuzzle()) << where;
    game.Step(3);
    const GameCanvas& canvas = *game.objects.gameCanvas;
    ASSERT_NE(canvas.layout, nullptr);
    EXPECT_EQ(canvas.layout->landscape(), c.landscape) << where;
    ExpectLaidOutApart(game, where);
    const Box grid = GridBox(game);
    const Box list = BoxOf(RectOf(*game.objects.wordList));
    if (c.landscape) {
      EXPECT_LE(grid[2], list[0] + 0.5f) << where << ": the list stands right of the grid";
      EXPECT_GE(game.objects.wordGrid->puzzle()->Height(), 9) << where;
      EXPECT_GE(game.objects.wordGrid->preferredPuzzleSize().y, 9) << where;
    } else {
      EXPECT_LE(list[3], grid[1] + 0.5f) << where << ": the list lies below the grid";
    }
  }
}

// A resize between the layouts keeps the puzzle, its capsules, its clock and the current word,
// and the grid still takes a player's drag where it is drawn now.
TEST(LandscapeLayout, AResizeBetweenTheLayoutsKeepsTheGame) {
  struct Step {
    int width, height;
    bool landscape;
  };
  const Step steps[] = {{1280, 720, true},
                        {480, 800, false},
                        {1920, 1080, true},
                        {360, 560, false},
                        {1280, 720, true}};
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  ASSERT_TRUE(game.FindOneWord());
  const std::shared_ptr<Tamsel::WordSearch::WSPuzzle> puzzle = game.objects.wordGrid->puzzle();
  int found = game.FoundCount();
  for (const Step& s : steps) {
    const std::string where = std::to_string(s.width) + "x" + std::to_string(s.height);
    SCOPED_TRACE(where);
    // The keyboard cursor off the top-left letter, and a click's anchor on its letter.
    WordGrid& grid = *game.objects.wordGrid;
    game.backend().KeyDown(Engine::KeyCode::Right);
    game.Step(1);
    game.backend().KeyDown(Engine::KeyCode::Right);
    game.Step(1);
    ASSERT_TRUE(grid.cursor());
    const Engine::Vector2Int at = *grid.cursor();
    grid.DropAnchor();
    grid.OnCellClicked(grid.grid()[at]);
    ASSERT_NE(grid.anchor(), nullptr);
    const std::string word = game.objects.wordGrid->textCurrentWord->text;
    const float clock = game.objects.wordGrid->timer()->elapsedTime;
    game.backend().Resize(s.width, s.height);
    game.Step(3);
    ASSERT_NE(grid.anchor(), nullptr) << "the anchor was dropped";
    EXPECT_EQ(grid.anchor()->point, at);
    EXPECT_FALSE(grid.anchorRing().empty());
    EXPECT_EQ(grid.cursor(), at);
    EXPECT_FALSE(grid.cursorBox().empty());
    EXPECT_EQ(game.objects.gameCanvas->layout->landscape(), s.landscape);
    ASSERT_EQ(grid.puzzle(), puzzle) << "the puzzle was replaced";
    EXPECT_EQ(game.FoundCount(), found);
    EXPECT_EQ(grid.lines().size(), static_cast<std::size_t>(found)) << "capsules";
    EXPECT_EQ(grid.textCurrentWord->text.get(), word);
    EXPECT_GE(grid.timer()->elapsedTime, clock);
    EXPECT_TRUE(grid.timer()->isRunning);
    ExpectLaidOutApart(game, where);
    // The next word is found through the same pointer path in the new layout.
    ASSERT_TRUE(game.FindOneWord());
    ++found;
    EXPECT_EQ(game.FoundCount(), found);
    EXPECT_EQ(grid.lines().size(), static_cast<std::size_t>(found));
  }
}

// The saved game is restored by the same rule in either layout: the puzzle saved in one comes
// back, words found, in the other.
TEST(LandscapeLayout, ASavedGameIsRestoredInEitherLayout) {
  struct Case {
    int savedWidth, savedHeight;
    int width, height;
  };
  const Case cases[] = {{480, 800, 1280, 720}, {1280, 720, 1280, 720}, {1280, 720, 1920, 1080}};
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.savedWidth) + "x" + std::to_string(c.savedHeight) +
                              " to " + std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(where);
    TestSupport::TempDir dir;
    std::string letters;
    {
      Options options;
      options.width = c.savedWidth;
      options.height = c.savedHeight;
      GameScene game(dir.Path(), options);
      ASSERT_TRUE(game.WaitForPuzzle());
      ASSERT_TRUE(game.FindOneWord());
      ASSERT_TRUE(game.FindOneWord());
      letters = Letters(*game.objects.wordGrid->puzzle());
    }
    Options options;
    options.width = c.width;
    options.height = c.height;
    GameScene game(dir.Path(), options);
    ASSERT_TRUE(game.WaitForPuzzle());
    game.Step(3);
    EXPECT_EQ(Letters(*game.objects.wordGrid->puzzle()), letters);
    EXPECT_EQ(game.FoundCount(), 2);
    EXPECT_EQ(game.objects.wordGrid->lines().size(), 2u);
    ExpectLaidOutApart(game, where);
  }
}

TEST(LandscapeLayout, OnlyAClearlyWideWindowTakesTheSideLayout) {
  struct Case {
    float width, height;
    bool wide;
  };
  const Case cases[] = {{1280, 720, true}, {1000, 800, true}, {999, 800, false},
                        {800, 800, false}, {480, 800, false}, {100, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(GameLayout::IsWide({c.width, c.height}, 1.25f), c.wide) << c.width << "x" << c.height;
}

}  // namespace
