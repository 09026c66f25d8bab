// The grid on the desktop: a fast drag keeps its first letter, and capsules end on the end
// cells' outer edges (pixels drawn by the headless backend).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "tests/grid/GridTestScene.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace {

using Engine::Vector2;
using Engine::Vector2Int;
using GridTest::GridScene;
using GridTest::MakePuzzle;
using Tamsel::WordSearch::WSPuzzle;

// Each word is given with its first cell and its step per letter. BIRD starts at (5, 2) with step
// (1, 1) and so ends at (8, 5); VISIONS runs along row 9 from column 1 to column 7. The drags
// below use these end cells.
std::shared_ptr<WSPuzzle> Puzzle() {
  return MakePuzzle(10, 11, {{"CAT", 1, 1, 1, 0}, {"BIRD", 5, 2, 1, 1}, {"VISIONS", 1, 9, 1, 0}});
}

class DesktopGridTest : public PrefsTest::DataFolderTest {
 protected:
  // The base class prepares the data folder first, and the scene is built on it. TearDown goes the
  // other way round, so the scene is gone before the folder is.
  void SetUp() override {
    DataFolderTest::SetUp();
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    scene = std::make_unique<GridScene>();
    puzzle = Puzzle();
    scene->grid->DisplayPuzzle(puzzle);
    scene->Step();
  }
  void TearDown() override {
    scene.reset();
    Engine::InputFeed::Reset();
    DataFolderTest::TearDown();
  }
  // The word must be one of the puzzle's, as the result of the search is used without a null
  // check.
  bool Found(const std::string& letters) const {
    return GridTest::FindWord(*puzzle, letters)->Found();
  }

  std::unique_ptr<GridScene> scene;
  std::shared_ptr<WSPuzzle> puzzle;
};

TEST_F(DesktopGridTest, APressAndA26PixelMoveInOneFrameStartAtThePressedLetter) {
  for (const bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    GridScene& s = *scene;
    ASSERT_GT(s.CellPixels(), 26.0f / 0.5f * 0.5f) << "26 pixels reach the next cell";
    const Vector2 start = s.ScreenOf(Vector2Int{1, 9});
    const Vector2 end = s.ScreenOf(Vector2Int{7, 9});
    // Down and the first movement between two frames, as a quick drag gives them.
    if (finger) {
      s.backend().FingerDown(3, start);
      s.backend().FingerMove(3, start + Vector2{26, 0});
    } else {
      s.backend().PointerDown(start);
      s.backend().PointerMove(start + Vector2{26, 0});
    }
    // Press and movement are handled in this one frame. The selection has to begin at the cell
    // under the press, (1, 9), even though the pointer has already moved on by the time the frame
    // runs.
    s.Step();
    ASSERT_NE(s.input->initialCell(), nullptr);
    EXPECT_EQ(s.input->initialCell()->point, (Vector2Int{1, 9}));
    // Splits the way from column 1 to column 7 into six equal parts, so each frame puts the
    // pointer on the centre of the next letter.
    for (int i = 1; i <= 6; ++i) {
      const Vector2 p = start + (end - start) * (static_cast<float>(i) / 6);
      if (finger)
        s.backend().FingerMove(3, p);
      else
        s.backend().PointerMove(p);
      s.Step();
    }
    if (finger)
      s.backend().FingerUp(3, end);
    else
      s.backend().PointerUp(end);
    s.Step(2);
    EXPECT_TRUE(Found("VISIONS"));
    // The second round drags it again: found words stay found; reset for the finger.
    if (!finger) {
      // Found reads the fixture's puzzle, so the field and the displayed puzzle are replaced
      // together. Otherwise the second round would pass on the word found by the mouse.
      scene->grid->DisplayPuzzle(puzzle = Puzzle());
      scene->Step();
    }
  }
}

// Sums the differences of the three colour channels; alpha plays no part. Identical colours give
// 0.
int Distance(Engine::Color32 a, Engine::Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(DesktopGridTest, ACapsuleEndsOnItsEndCellsOuterEdgesStraightAndDiagonal) {
  GridScene& s = *scene;
  s.Drag({1, 1}, {3, 1});
  s.Drag({5, 2}, {8, 5});
  ASSERT_TRUE(Found("CAT"));
  ASSERT_TRUE(Found("BIRD"));
  // Lets one more frame be drawn before any pixels are read.
  s.Step();
  const int height = s.backend().options().height;
  const float cell = s.CellPixels();
  // Image pixels (y down) of a screen point (y up).
  auto pixel = [&](Vector2 p) {
    // Screen y counts from the bottom and image rows from the top, so screen row 0 is image row
    // height - 1.
    return s.backend().Pixel(static_cast<int>(std::floor(p.x)),
                             height - 1 - static_cast<int>(std::floor(p.y)));
  };
  // Sampled near a corner of cell (0, 0), away from its letter and outside both dragged words.
  const Engine::Color32 background =
      pixel(s.ScreenOf(Vector2Int{0, 0}) + Vector2{cell * 0.45f, cell * 0.45f});
  struct Case {
    const char* name;
    Vector2 reference;  // a point of the capsule between two of its letters
    Vector2 tip;        // where the capsule must end
    Vector2 outward;    // unit step beyond the tip
  };
  const float half = cell / 2;
  // The diagonal direction (0.707, 0.707) has length 1, so four steps cover the same distance as
  // on the straight capsule.
  const float d = std::sqrt(0.5f);
  // For a straight word the tip is the middle of the end cell's outer side, half a cell from its
  // centre. For a diagonal one it is the cell's outer corner, half a cell away on both axes.
  const Case cases[] = {
      {"CAT right end",
       s.ScreenOf(Vector2Int{1, 1}) + Vector2{half, 0},
       s.ScreenOf(Vector2Int{3, 1}) + Vector2{half, 0},
       {1, 0}},
      {"CAT left end",
       s.ScreenOf(Vector2Int{1, 1}) + Vector2{half, 0},
       s.ScreenOf(Vector2Int{1, 1}) - Vector2{half, 0},
       {-1, 0}},
      {"BIRD far corner",
       s.ScreenOf(Vector2Int{5, 2}) + Vector2{half, half},
       s.ScreenOf(Vector2Int{8, 5}) + Vector2{half, half},
       {d, d}},
      {"BIRD near corner",
       s.ScreenOf(Vector2Int{5, 2}) + Vector2{half, half},
       s.ScreenOf(Vector2Int{5, 2}) - Vector2{half, half},
       {-d, -d}},
  };
  for (const Case& c : cases) {
    // Each case takes its own capsule's colour between two letters, where no glyph covers it, so
    // the test does not depend on which colours the words were given.
    const Engine::Color32 line = pixel(c.reference);
    // Must hold first: if the capsule looked like the background, the two checks below could not
    // tell inside from outside.
    ASSERT_GT(Distance(line, background), 60) << c.name << ": the capsule shows";
    // Looking 4 pixels inside and 4 pixels outside pins the edge to that band and leaves room for
    // smoothed borders.
    EXPECT_LT(Distance(pixel(c.tip - c.outward * 4), line), 40)
        << c.name << ": covered up to the edge";
    EXPECT_LT(Distance(pixel(c.tip + c.outward * 4), background), 40)
        << c.name << ": nothing beyond it";
  }
}

}  // namespace
