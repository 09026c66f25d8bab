// A 12 x 16 puzzle at 1080 x 1920 and 480 dpi with three words found by drags, saved as a PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/grid/LetterCell.h"
#include "game/grid/PuzzleLetters.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/wordlist/WordList.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Line.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Time.h"
#include "puzzle/TSRandom.h"
#include "tests/grid/GridTestScene.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector2Int;
using GridTest::GridScene;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSPuzzle;

// A predicate over the step from a word's first cell to its last. Grid y grows upwards, so a
// negative dy reads down the screen. The lambdas capture nothing, which lets them convert to plain
// function pointers.
struct Kind {
  const char* name;
  bool (*matches)(int dx, int dy);
};
// The three conditions exclude one another, so no word fits two kinds. The order matters to the
// search below, which takes the last entry being filled as success.
const Kind kKinds[] = {
    {"diagonal", [](int dx, int dy) { return dx != 0 && dy != 0; }},
    {"reversed", [](int dx, int dy) { return dx < 0 && dy == 0; }},
    {"vertical", [](int dx, int dy) { return dx == 0 && dy != 0; }},
};

Vector2Int First(const Word& w) {
  return {w.FirstCell()->X, w.FirstCell()->Y};
}
Vector2Int Last(const Word& w) {
  return {w.LastCell()->X, w.LastCell()->Y};
}

// What a capsule of `line` over the background looks like on screen.
Color32 Blend(Color32 line, Color32 background) {
  // Ordinary source-over mixing per channel. With an alpha of 153, a = 0.6, and a line value of
  // 200 over 100 gives 200 * 0.6 + 100 * 0.4 = 160.
  const float a = line.a / 255.0f;
  auto mix = [a](std::uint8_t f, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(f * a + b * (1 - a)));
  };
  return {mix(line.r, background.r), mix(line.g, background.g), mix(line.b, background.b), 255};
}

// Compares the three colour channels and ignores alpha. The bytes are promoted to int before the
// subtraction, so a negative difference does not wrap; the tolerance absorbs rounding.
bool Near(Color32 a, Color32 b, int tolerance = 4) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class GridScreenshotTest : public PrefsTest::DataFolderTest {
 protected:
  // The base class goes first because the scene's data manager needs the temporary data folder in
  // place.
  void SetUp() override {
    DataFolderTest::SetUp();
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    PuzzleLetters::ClearCache();
  }
  void TearDown() override {
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    DataFolderTest::TearDown();
  }
};

TEST_F(GridScreenshotTest, TwelveBySixteenWithThreeWordsFound) {
  GridScene s({.width = 1080,
               .height = 1920,
               .dpi = 480,
               .minPuzzleSize = {12, 16},
               .colors = {{0.96f, 0.62f, 0.25f},
                          {0.25f, 0.68f, 0.62f},
                          {0.56f, 0.42f, 0.86f},
                          {0.9f, 0.36f, 0.42f}},
               .cycleThroughColors = true});
  s.host.margins = {0, 0.08f, 1, 0.64f};
  s.button->gameObject().SetActive(false);  // the test scene's button would cover letters

  // A generated puzzle holding a word of each kind.
  std::shared_ptr<WSPuzzle> puzzle;
  std::shared_ptr<Word> chosen[3];
  // Generation is seeded, so the search tries the same puzzles in the same order on each run and
  // stops at the first seed that fits.
  for (int seed = 1; seed < 200 && !chosen[2]; ++seed) {
    puzzle = GridTest::GeneratePuzzle(12, 16, "en", seed);
    // Without this a word from the previous seed's puzzle could stay in the array and pass for a
    // match in the new one.
    for (auto& c : chosen) c = nullptr;
    for (int k = 0; k < 3; ++k) {
      for (const auto& w : puzzle->Words()) {
        const Vector2Int d{Last(*w).x - First(*w).x, Last(*w).y - First(*w).y};
        if (kKinds[k].matches(d.x, d.y) && w != chosen[0] && w != chosen[1]) {
          chosen[k] = w;
          break;
        }
      }
      // Leaves the last entry null, which sends the outer loop on to the next seed. It also means
      // that a filled last entry implies the two before it.
      if (!chosen[k]) break;
    }
  }
  ASSERT_TRUE(chosen[2]) << "no generated puzzle with all three kinds";
  s.grid->DisplayPuzzle(puzzle);
  s.Step(2);
  ASSERT_EQ(s.grid->preferredPuzzleSize().x >= 12 && s.grid->preferredPuzzleSize().y >= 16, true);

  for (const auto& word : chosen) {
    // The letters are read before the drag, as the find may give the word the cells the player
    // dragged over.
    const std::string letters = word->Letters();
    s.Drag(First(*word), Last(*word));
    ASSERT_TRUE(GridTest::FindWord(*puzzle, letters)->Found()) << letters;
  }
  s.Step(90);  // the flying words are gone
  TestSupport::TempDir dir("lg-grid-screenshot");
  const std::string path = dir / "lettergrove_grid_12x16.png";
  ASSERT_TRUE(s.backend().SavePng(path));
  std::printf("screenshot: %s\n", path.c_str());

  // Each capsule in its colour between the letters, ending half a cell beyond the end cells.
  const Color32 background = s.camera->backgroundColor->ToColor32();
  const float cell = s.CellPixels();
  ASSERT_EQ(s.grid->lines().size(), 3u);
  for (const auto& word : puzzle->Words()) {
    if (!word->Found()) continue;
    // The puzzle keeps its own colour type, so the channels are copied over and then rounded to
    // bytes as the line's colour is.
    const Color32 lineColor =
        (Color{word->Color().r, word->Color().g, word->Color().b, word->Color().a}).ToColor32();
    const Color32 expected = Blend(lineColor, background);
    const Vector2 a = s.ScreenOf(First(*word)), b = s.ScreenOf(Last(*word));
    // Unit vector from the first letter to the last; it needs the two cells to differ, or the
    // length would be zero.
    const Vector2 along = (b - a) / (b - a).Length();
    // ScreenOf counts y from the bottom and the backend's pixel rows from the top, so the row is
    // flipped: y = 0 reads row 1919.
    auto pixel = [&](Vector2 p) {
      return s.backend().Pixel(static_cast<int>(p.x), 1920 - 1 - static_cast<int>(p.y));
    };
    // Between the first two letters, off the glyphs' middle.
    const Vector2 between = a + along * (cell * 0.5f) + Vector2(-along.y, along.x) * (cell * 0.3f);
    // The sample lies 0.3 of a cell to the side of the word's axis. The capsule is 0.8 of a cell
    // wide, 0.4 on either side, so the point is still inside it.
    EXPECT_TRUE(Near(pixel(between), expected)) << word->Letters() << " between letters";
    // Straight capsules end half a cell past the last centre, at the cell's edge, and diagonal
    // ones at its corner, about 0.71 of a cell. The rounded end adds half the line width, 0.4 of a
    // cell, which is why the outer sample lies that much and 4 pixels further.
    const float reach = along.x != 0 && along.y != 0 ? cell * 0.5f * std::sqrt(2.0f) : cell * 0.5f;
    EXPECT_TRUE(Near(pixel(b + along * (reach - 4)), expected))
        << word->Letters() << " inside the end cap";
    // Beyond the cap: the background, a letter or another word's capsule, not this one.
    EXPECT_FALSE(Near(pixel(b + along * (reach + 0.4f * cell + 4)), expected))
        << word->Letters() << " beyond the cap";
  }
  // The three greyed words sit at the ends of their columns.
  int foundAtEnds = 0;
  for (auto* column : s.columns) {
    const auto words = GridTest::ColumnWords(*column);
    // Set per column: once a found word has been seen, the ones after it in the same column must
    // be found too.
    bool seenFound = false;
    for (const auto& w : words) {
      if (w.found) {
        seenFound = true;
        ++foundAtEnds;
      } else {
        EXPECT_FALSE(seenFound) << "an unfound word after a found one";
      }
    }
  }
  // A total of three shows that none of the found words is missing from the lists or listed twice.
  EXPECT_EQ(foundAtEnds, 3);
}

}  // namespace
