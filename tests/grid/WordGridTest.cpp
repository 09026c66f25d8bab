// The grid view through the real input path: drags fed as pointer events to a headless scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/ColorExtensions.h"
#include "game/grid/LetterCell.h"
#include "game/grid/PuzzleLetters.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Line.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Time.h"
#include "puzzle/TSRandom.h"
#include "services/analytics/AnalyticsEvent.h"
#include "tests/grid/GridFixture.h"
#include "tests/grid/GridTestScene.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using GridTest::GridScene;
using GridTest::ListedWord;
using GridTest::MakePuzzle;
using GridTest::SceneOptions;
using Tamsel::Utils::ColorExtensions;
using Tamsel::WordSearch::WSPuzzle;

// A different channel leads in each of the three colours, so the colour of a line tells which
// palette entry it took.
constexpr Color kRed{0.9f, 0.3f, 0.3f, 1};
constexpr Color kBlue{0.3f, 0.4f, 0.9f, 1};
constexpr Color kGreen{0.3f, 0.8f, 0.4f, 1};

// The words of every test: horizontal, vertical (downwards), diagonal, reversed, and one
// along the right edge going up.
std::shared_ptr<WSPuzzle> StandardPuzzle() {
  // Rows count upwards from the bottom, so DOG starts in the top row (y = 10) and ends at y = 8.
  // No two words share a cell, so finding one leaves the letters of the others untouched.
  return MakePuzzle(10, 11,
                    {{"CAT", 1, 1, 1, 0},
                     {"DOG", 0, 10, 0, -1},
                     {"BIRD", 5, 2, 1, 1},
                     {"FISH", 9, 6, -1, 0},
                     {"EMU", 9, 0, 0, 1}});
}

// The colour a line takes while dragging with palette colour `c`.
Engine::Color32 DragColor(Color c) {
  // The result is rounded to 8-bit channels, the form in which a line's colour is compared, so the
  // tests can demand exact equality.
  return ColorExtensions::MultiplyBrightness(ColorExtensions::WithAlpha(c, 0.6f), 0.95f)
      .ToColor32();
}

// Compares axis by axis in world units; `what` names the point or word in the failure message.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class WordGridTest : public GridTest::GridFixture {
 protected:
  // An empty palette is replaced by the three test colours, so tests built through Make never run
  // with the game's own line colours.
  GridScene& Make(SceneOptions options = {}) {
    if (options.colors.empty()) options.colors = {kRed, kBlue, kGreen};
    scene = std::make_unique<GridScene>(options);
    return *scene;
  }
  // Keeps the displayed puzzle in `puzzle`, then runs one frame before the test sends its first
  // pointer event.
  GridScene& MakeWithPuzzle(SceneOptions options = {}) {
    GridScene& s = Make(std::move(options));
    puzzle = StandardPuzzle();
    s.grid->DisplayPuzzle(puzzle);
    s.Step();
    return s;
  }
  // FindWord gives null for letters that are not a word of the puzzle, so ask only for words the
  // current puzzle contains.
  bool Found(const std::string& letters) const {
    return GridTest::FindWord(*puzzle, letters)->Found();
  }
  // The centre of a cell in grid space.
  Vector3 Centre(Vector2Int p) const { return scene->grid->gridMap().GridToLocal(p); }

  // The same object the grid shows, so the found flags and colours the grid sets can be read from
  // here.
  std::shared_ptr<WSPuzzle> puzzle;
};

// ---- selection by dragging ------------------------------------------------------------------

TEST_F(WordGridTest, DragFromFirstToLastLetterFindsTheWordTheMomentTheLastIsReached) {
  GridScene& s = MakeWithPuzzle();
  s.Press(s.ScreenOf({1, 1}));
  ASSERT_NE(s.grid->currentLine(), nullptr) << "a press on a letter starts a selection at once";
  // The label spells the letters from the first cell to the one under the finger: two cells give
  // "CA", which is no word yet.
  s.MoveTo(s.ScreenOf({2, 1}));
  EXPECT_FALSE(Found("CAT"));
  EXPECT_EQ(s.currentWordLabel->text, "CA");
  s.MoveTo(s.ScreenOf({3, 1}));
  EXPECT_TRUE(Found("CAT")) << "found without lifting the finger";
  EXPECT_EQ(s.input->initialCell(), nullptr) << "the drag ends when the word is found";
  EXPECT_EQ(s.grid->currentLine(), nullptr);
  ASSERT_EQ(s.grid->lines().size(), 1u);
  // Words found, then words in the puzzle.
  EXPECT_EQ(s.wordsLeftLabel->text, "1 / 5");
  EXPECT_EQ(s.currentWordLabel->text, "CAT");
  s.Release(s.ScreenOf({3, 1}));
  EXPECT_EQ(s.grid->lines().size(), 1u) << "the found word's capsule stays after the release";
}

TEST_F(WordGridTest, DraggingAWordFromItsLastLetterToItsFirstDoesNotFindIt) {
  GridScene& s = MakeWithPuzzle();
  // Starting at T, the run reads "TAC". The letters count in the order of the drag, so the cells
  // of CAT are not enough.
  s.Drag({3, 1}, {1, 1});
  EXPECT_FALSE(Found("CAT"));
  EXPECT_TRUE(s.grid->lines().empty());
  EXPECT_EQ(s.grid->currentLine(), nullptr) << "the rubber band goes with the release";
  s.Drag({9, 2}, {9, 0});  // EMU read downwards
  EXPECT_FALSE(Found("EMU"));
  s.Drag({9, 0}, {9, 2});
  EXPECT_TRUE(Found("EMU"));
}

TEST_F(WordGridTest, EveryKindOfWordIsFoundAlongItsOwnDirection) {
  GridScene& s = MakeWithPuzzle();
  s.Drag({0, 10}, {0, 8});  // down the screen
  // BIRD has four letters, so its last cell is three diagonal steps from (5, 2), at (8, 5).
  s.Drag({5, 2}, {8, 5});   // diagonal, up and right
  s.Drag({9, 6}, {6, 6});   // right to left
  EXPECT_TRUE(Found("DOG"));
  EXPECT_TRUE(Found("BIRD"));
  EXPECT_TRUE(Found("FISH"));
  EXPECT_EQ(s.grid->lines().size(), 3u);
  EXPECT_EQ(s.wordsLeftLabel->text, "3 / 5");
}

TEST_F(WordGridTest, ARunElsewhereThatSpellsAHiddenWordFindsItWhereThePlayerDragged) {
  GridScene& s = Make();
  // CAT is hidden along row 1 from (1, 1), while the decoy spells it down column 6 from (6, 8) to
  // (6, 6).
  puzzle =
      MakePuzzle(10, 11, {{"CAT", 1, 1, 1, 0}, {"OWL", 4, 4, 1, 0}}, "en", {{"CAT", 6, 8, 0, -1}});
  s.grid->DisplayPuzzle(puzzle);
  s.Step();
  s.Drag({6, 8}, {6, 6});
  ASSERT_TRUE(Found("CAT"));
  // The find moves the word to the dragged cells: its first cell is now (6, 8), no longer (1, 1).
  // Whatever draws from the word's cells later follows the player's run.
  const auto& cells = GridTest::FindWord(*puzzle, "CAT")->Cells();
  EXPECT_EQ(cells.front()->X, 6);
  EXPECT_EQ(cells.front()->Y, 8);
  const auto& line = *s.grid->lines().at(0);
  ExpectNear(line.points[0], Centre({6, 8}) + Vector3(0, s.grid->currentCellSize() / 2, 1),
             "capsule start");
  // Subtracting (0, half, -1) moves the end half a cell down but adds 1 to z, so both ends lie at
  // the same depth.
  ExpectNear(line.points[1], Centre({6, 6}) - Vector3(0, s.grid->currentCellSize() / 2, -1),
             "capsule end");
}

TEST_F(WordGridTest, ADragFromTheEdgeOutwardSelectsOneCell) {
  GridScene& s = MakeWithPuzzle();
  const Vector2 corner = s.ScreenOf({9, 0});
  s.Press(corner);
  // Three cells to the right of column 9 there is nothing to select, so the selection has to stop
  // at the corner cell.
  s.MoveTo(corner + Vector2(3 * s.CellPixels(), 0));
  const LetterCell* cell = s.grid->grid()[{9, 0}];
  EXPECT_EQ(s.currentWordLabel->text, std::string(1, cell->letter()));
  const Engine::Line* line = s.grid->currentLine();
  ASSERT_NE(line, nullptr);
  const float half = s.grid->currentCellSize() / 2;
  // With a single cell both ends share one centre, and the half-cell extensions alone give the
  // capsule its length of one cell.
  ExpectNear(line->points[0], Centre({9, 0}) + Vector3(-half, 0, 1), "left end");
  ExpectNear(line->points[1], Centre({9, 0}) + Vector3(half, 0, 1), "right end");
  s.Release(corner + Vector2(3 * s.CellPixels(), 0));
}

TEST_F(WordGridTest, APressOnAButtonAboveTheGridStartsNothing) {
  GridScene& s = MakeWithPuzzle();
  const Vector2 onButton = s.ScreenOf(*s.button);
  // Without this check the test could pass because the press simply missed the letters, and would
  // say nothing about the button.
  ASSERT_NE(s.input->ScreenPointToCell(onButton), nullptr) << "the button must lie over letters";
  s.Press(onButton);
  EXPECT_EQ(s.input->initialCell(), nullptr);
  EXPECT_EQ(s.grid->currentLine(), nullptr);
  // Sliding from the button onto letters must not start a selection late; the press decides.
  s.MoveTo(s.ScreenOf({3, 1}));
  EXPECT_EQ(s.grid->currentLine(), nullptr);
  s.Release(s.ScreenOf({3, 1}));
  // The first press was released away from the button and gives no click. This one is pressed and
  // released on it, so the count ends at 1.
  s.Press(onButton);
  s.Release(onButton);
  EXPECT_EQ(s.buttonClicks, 1) << "the button itself still takes its click";
  EXPECT_TRUE(s.grid->lines().empty());
}

TEST_F(WordGridTest, APressOutsideTheCellsSelectsNothingUntilTheNextPress) {
  GridScene& s = MakeWithPuzzle();
  // The grid's edge lies half a cell left of this centre, so 1.5 cells puts the point a full cell
  // outside.
  const Vector2 left = s.ScreenOf({0, 1}) - Vector2(1.5f * s.CellPixels(), 0);
  ASSERT_EQ(s.input->ScreenPointToCell(left), nullptr);
  s.Press(left);
  // These moves cross the letters of CAT and end on its last one, yet without a press on a cell
  // they select nothing.
  s.MoveTo(s.ScreenOf({1, 1}));
  s.MoveTo(s.ScreenOf({3, 1}));
  EXPECT_EQ(s.grid->currentLine(), nullptr);
  EXPECT_FALSE(Found("CAT"));
  s.Release(s.ScreenOf({3, 1}));
  s.Drag({1, 1}, {3, 1});
  EXPECT_TRUE(Found("CAT"));
}

TEST_F(WordGridTest, ADragThatFoundAWordEndsThere) {
  GridScene& s = MakeWithPuzzle();
  int drags = 0, finishes = 0;
  // The grid's own callback is kept and called from inside the counter, and its result is handed
  // back, so the input handler gets the same answer as without the counter.
  auto onDrag = s.input->onDrag;
  s.input->onDrag = [&](LetterCell& c, Vector3 p) {
    ++drags;
    return onDrag(c, p);
  };
  auto onFinished = s.input->onDragFinished;
  s.input->onDragFinished = [&] {
    ++finishes;
    onFinished();
  };
  s.Press(s.ScreenOf({1, 1}));
  s.MoveTo(s.ScreenOf({3, 1}));
  ASSERT_TRUE(Found("CAT"));
  // Later moves are measured against this count, so the test does not depend on how many calls the
  // drag up to the find took.
  const int dragsAtFind = drags;
  s.MoveTo(s.ScreenOf({5, 1}));
  s.MoveTo(s.ScreenOf({5, 3}));
  s.Release(s.ScreenOf({5, 3}));
  EXPECT_EQ(drags, dragsAtFind) << "moves after the find go nowhere";
  // The find has already ended the drag, so the release has no drag left to finish.
  EXPECT_EQ(finishes, 0) << "nor does the release";
  EXPECT_EQ(s.grid->currentLine(), nullptr);
  EXPECT_EQ(s.grid->lines().size(), 1u);
}

TEST_F(WordGridTest, APressAndReleaseOnOneCellGivesOneMoveAndTheDragEnd) {
  GridScene& s = MakeWithPuzzle();
  std::vector<std::string> calls;
  auto onDrag = s.input->onDrag;
  s.input->onDrag = [&](LetterCell& c, Vector3 p) {
    calls.push_back("drag");
    return onDrag(c, p);
  };
  auto onFinished = s.input->onDragFinished;
  s.input->onDragFinished = [&] {
    calls.push_back("finished");
    onFinished();
  };
  const Vector2 p = s.ScreenOf({4, 4});
  // Press and release go in on separate frames. The press alone must produce the one "drag" call,
  // and the release adds just "finished".
  s.backend().PointerDown(p);
  s.Step();
  s.backend().PointerUp(p);
  s.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"drag", "finished"}));
  EXPECT_EQ(s.grid->currentLine(), nullptr);
}

TEST_F(WordGridTest, TheInputHandlerWorksOnlyWhileAPuzzleIsShown) {
  GridScene& s = Make();
  EXPECT_FALSE(s.input->enabled()) << "disabled until a puzzle is displayed";
  puzzle = StandardPuzzle();
  s.grid->DisplayPuzzle(puzzle);
  // Read without a Step in between: DisplayPuzzle itself switches the handler on, not a later
  // frame.
  EXPECT_TRUE(s.input->enabled());
}

// ---- capsules -------------------------------------------------------------------------------

TEST_F(WordGridTest, CapsulesReachHalfACellBeyondBothEndsBehindTheLetters) {
  GridScene& s = MakeWithPuzzle();
  // Half a cell, applied to each axis the word runs along. A diagonal word moves on both, so its
  // ends land on cell corners.
  const float a = s.grid->currentCellSize() / 2;
  struct Case {
    const char* word;
    Vector2Int from, to;
    Vector3 startOffset, endOffset;
  };
  const Case cases[] = {
      {"CAT", {1, 1}, {3, 1}, {-a, 0, 0}, {a, 0, 0}},
      {"DOG", {0, 10}, {0, 8}, {0, a, 0}, {0, -a, 0}},
      {"BIRD", {5, 2}, {8, 5}, {-a, -a, 0}, {a, a, 0}},  // diagonals to the cell corners
      {"FISH", {9, 6}, {6, 6}, {a, 0, 0}, {-a, 0, 0}},
  };
  for (const Case& c : cases) {
    s.Drag(c.from, c.to);
    ASSERT_TRUE(Found(c.word)) << c.word;
    // Lines are added in the order of the finds, so the last one belongs to the word just dragged.
    const Engine::Line& line = *s.grid->lines().back();
    ExpectNear(line.points[0], Centre(c.from) + c.startOffset + Vector3(0, 0, 1), c.word);
    ExpectNear(line.points[1], Centre(c.to) + c.endOffset + Vector3(0, 0, 1), c.word);
    // The z offset of 1 gives the line a greater sorting depth than the letters, which is what
    // puts it behind them.
    EXPECT_GT(line.SortingDepth(), s.grid->grid()[c.from]->letterText().SortingDepth())
        << "drawn before the letters";
    // Line widths are in pixels: a cell of 1 world unit covers 480 / 12 = 40 pixels here, so the
    // capsule is 32 wide.
    EXPECT_NEAR(line.width, 0.8f * s.CellPixels(), 1e-3f)
        << "the cell size in pixels times the ratio";
    EXPECT_EQ(line.material, s.grid->lines().front()->material) << "one material for every line";
  }
}

TEST_F(WordGridTest, TheLineTakesTheDragColourAndKeepsItWhenTheWordIsFound) {
  // Cycling makes the first selection take the first palette entry, so the expected colour does
  // not hang on a random draw.
  GridScene& s = MakeWithPuzzle({.cycleThroughColors = true});
  s.Press(s.ScreenOf({1, 1}));
  ASSERT_NE(s.grid->currentLine(), nullptr);
  EXPECT_EQ(s.grid->currentLine()->color, DragColor(kRed));
  s.MoveTo(s.ScreenOf({3, 1}));
  s.Release(s.ScreenOf({3, 1}));
  ASSERT_EQ(s.grid->lines().size(), 1u);
  EXPECT_EQ(s.grid->lines()[0]->color, DragColor(kRed));
  // The word stores its colour in a type of its own, so the channels are carried over by hand
  // before the 8-bit comparison.
  const auto color = GridTest::FindWord(*puzzle, "CAT")->Color();
  EXPECT_EQ((Color{color.r, color.g, color.b, color.a}).ToColor32(), DragColor(kRed))
      << "the word is marked with the line's colour";
  s.Drag({0, 10}, {0, 8});
  EXPECT_EQ(s.grid->lines()[1]->color, DragColor(kBlue)) << "cycling takes the colours in order";
}

TEST_F(WordGridTest, RandomColourModeWithTwoColoursAlwaysTakesTheFirst) {
  GridScene& s = MakeWithPuzzle({.colors = {kRed, kBlue}});
  for (int seed = 0; seed < 20; ++seed) {
    // The generator is shared, so seeding it before each press makes every pass repeatable, and
    // the seed in the message identifies a failing one.
    Tamsel::Utils::GeneralRandom().Seed(seed);
    // No word runs through (4, 4). The release therefore drops the line, and the next pass starts
    // a new selection with a new colour choice.
    s.Press(s.ScreenOf({4, 4}));
    ASSERT_NE(s.grid->currentLine(), nullptr);
    EXPECT_EQ(s.grid->currentLine()->color, DragColor(kRed)) << "seed " << seed;
    s.Release(s.ScreenOf({4, 4}));
  }
}

TEST_F(WordGridTest, TheFlyingWordRisesAndFades) {
  GridScene& s = MakeWithPuzzle({.cycleThroughColors = true});
  s.Press(s.ScreenOf({1, 1}));
  s.MoveTo(s.ScreenOf({3, 1}));
  ASSERT_TRUE(Found("CAT"));
  // Taken right after the find, as the zero point for the animation times below.
  const double found = Engine::Time::timeAsDouble();
  Engine::TextMesh* flying = nullptr;
  // The flying word hangs under the grid object like the letters do; it is the one text there
  // without a LetterCell.
  for (Engine::TextMesh* t : s.gridObject->GetComponentsInChildren<Engine::TextMesh>())
    if (!t->gameObject().GetComponent<LetterCell>()) flying = t;
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->text, "CAT");
  const Vector3 start = flying->transform().localPosition;
  // The middle between the first and last cell, which for CAT is the centre of the A at (2, 1).
  const Vector3 mid = (Centre({1, 1}) + Centre({3, 1})) * 0.5f;
  EXPECT_NEAR(start.x, mid.x, 1e-4f);
  const float base = mid.y + 0.1f;  // raised by 0.1; the rise has run for the frame of the find
  EXPECT_NEAR(start.y, base, 0.05f);
  EXPECT_EQ(start.z, -1) << "in front of the letters";
  EXPECT_NEAR(flying->fontSize, s.grid->currentCellSize() * 0.8f * 1.1f, 1e-4f);
  // Starts from the rounded 8-bit line colour, makes it opaque, then darkens it to 0.6.
  const auto opaqueDark = ColorExtensions::MultiplyBrightness(
      ColorExtensions::WithAlpha(Color::FromColor32(DragColor(kRed)), 1), 0.6f);
  EXPECT_NEAR(flying->color->r, opaqueDark.r, 1e-3f);
  EXPECT_NEAR(flying->color->g, opaqueDark.g, 1e-3f);
  EXPECT_EQ(flying->color->a, 1);

  // Steps whole frames until the time has passed, so it may overshoot by part of a frame. The
  // chosen times keep clear of the animation's turning points: 0.55 is checked before the fade
  // begins at 0.6.
  auto stepUntil = [&](double seconds) {
    while (Engine::Time::timeAsDouble() - found < seconds) s.Step();
  };
  stepUntil(0.55);
  // A steady rise of 1.5 over one second would have reached 0.825 at 0.55 s, so a bound of 0.9
  // tells the ease-out from a linear motion.
  EXPECT_GT(flying->transform().localPosition->y, base + 0.9f)
      << "sine ease-out: most of the rise early";
  EXPECT_EQ(flying->color->a, 1) << "the fade starts at 0.6 s";
  stepUntil(0.85);
  EXPECT_LT(flying->color->a, 1);
  EXPECT_GT(flying->color->a, 0);
  stepUntil(1.15);
  EXPECT_NEAR(flying->transform().localPosition->y, base + 1.5f, 0.01f)
      << "risen by animWordFoundDelta";
  EXPECT_NEAR(flying->color->a, 0, 1e-3f);
  stepUntil(1.3);
  for (Engine::TextMesh* t : s.gridObject->GetComponentsInChildren<Engine::TextMesh>(true))
    EXPECT_NE(t->gameObject().GetComponent<LetterCell>(), nullptr) << "the flying word is gone";
}

// ---- completion, saving, counters -----------------------------------------------------------

TEST_F(WordGridTest, EachFoundWordSavesTheGameWithTheTimeOfThatMoment) {
  GridScene& s = MakeWithPuzzle({.cycleThroughColors = true});
  // Lets the clock leave zero first, so that the saved time compared below is a real reading.
  s.Step(90);
  s.Press(s.ScreenOf({1, 1}));
  s.MoveTo(s.ScreenOf({3, 1}));
  // The save is there while the finger is still down, so it is the find that writes it, not the
  // release.
  ASSERT_TRUE(OnDisk(DataManager::FileSavedGame));
  const float timeAtFind = s.timer->elapsedTime;
  s.Release(s.ScreenOf({3, 1}));
  // The clock runs on after the find. Had the save been written at the release or later, its time
  // would no longer match timeAtFind.
  s.Step(30);
  auto restored = s.data->LoadSavedGame();
  ASSERT_TRUE(restored.has_value());
  EXPECT_NEAR(restored->TimeElapsed, timeAtFind, 1e-4f);
  // Looks in the restored puzzle, a separate object, not in `puzzle`, whose flags would be right
  // even if nothing had been saved.
  const auto word = GridTest::FindWord(*restored->puzzle, "CAT");
  ASSERT_NE(word, nullptr);
  EXPECT_TRUE(word->Found());
  EXPECT_FALSE(GridTest::FindWord(*restored->puzzle, "DOG")->Found());
  const auto c = word->Color();
  EXPECT_EQ((Color{c.r, c.g, c.b, c.a}).ToColor32(), DragColor(kRed));
}

TEST_F(WordGridTest, SolvingTheLastWordStopsTheTimerDeletesTheSaveAndStartsTheEndOnce) {
  GridScene& s = Make();
  puzzle = MakePuzzle(10, 11, {{"CAT", 1, 1, 1, 0}, {"OWL", 4, 4, 0, 1}});
  s.grid->DisplayPuzzle(puzzle);
  s.Step(60);
  // The first of two words: the game is saved and the clock keeps running.
  s.Drag({1, 1}, {3, 1});
  EXPECT_TRUE(OnDisk(DataManager::FileSavedGame));
  EXPECT_TRUE(s.timer->isRunning);
  s.Step(30);
  s.Press(s.ScreenOf({4, 4}));
  s.MoveTo(s.ScreenOf({4, 6}));
  // Read right after the solving move, and expected unchanged to the end of the test.
  const float solvedAt = s.timer->elapsedTime;
  EXPECT_FALSE(s.timer->isRunning);
  EXPECT_FALSE(OnDisk(DataManager::FileSavedGame));
  ASSERT_EQ(s.host.gameOvers.size(), 1u);
  // Compared exactly, because the end sequence gets the very time at which the clock stopped.
  EXPECT_EQ(s.host.gameOvers[0], solvedAt);
  EXPECT_EQ(s.data->totalGridsSolved().Value(), 1);
  EXPECT_EQ(s.data->sessionGridsSolved, 1);
  ASSERT_EQ(s.events->size(), 1u);
  EXPECT_EQ((*s.events)[0],
            "puzzle_solved:time=float " + Tamsel::AnalyticsValue(solvedAt).ToText());
  // Moving on, releasing and dragging over the found words again starts nothing more.
  s.MoveTo(s.ScreenOf({4, 7}));
  s.Release(s.ScreenOf({4, 7}));
  // Both drags follow solved words letter by letter, the likeliest way to trigger the end sequence
  // a second time.
  s.Drag({4, 4}, {4, 6});
  s.Drag({1, 1}, {3, 1});
  s.Step(30);
  EXPECT_EQ(s.host.gameOvers.size(), 1u);
  EXPECT_EQ(s.events->size(), 1u);
  EXPECT_EQ(s.timer->elapsedTime, solvedAt) << "the clock stands";
  EXPECT_EQ(s.data->totalGridsSolved().Value(), 1);
}

TEST_F(WordGridTest, RedisplayingAfterALayoutChangeKeepsTheTimeAndRedrawsFoundCapsules) {
  GridScene& s = MakeWithPuzzle({.cycleThroughColors = true});
  s.Drag({1, 1}, {3, 1});
  s.Drag({5, 2}, {8, 5});
  s.Step(150);
  const float before = s.timer->elapsedTime;
  const float oldCell = s.grid->currentCellSize();
  // A banner takes room: less free height, smaller cells.
  s.host.margins = {0, 0.18f, 1, 0.68f};
  // The free height is now (0.68 - 0.18) x 20 x 0.96 = 9.6 units for 11 rows, so the cells shrink
  // from 1 to about 0.873.
  s.grid->RecreateGrid();
  EXPECT_LT(s.grid->currentCellSize(), oldCell);
  EXPECT_EQ(s.timer->elapsedTime, before) << "no reset";
  EXPECT_TRUE(s.timer->isRunning);
  ASSERT_EQ(s.grid->lines().size(), 2u);
  const float a = s.grid->currentCellSize() / 2;
  // Lines follow the puzzle's word order: BIRD before CAT.
  EXPECT_EQ(s.grid->lines()[0]->color, DragColor(kBlue));
  // CAT was found first and took red, BIRD came second and took blue. Each keeps its colour
  // although the lines now stand in another order, so the redraw reads colours from the words and
  // does not cycle again.
  EXPECT_EQ(s.grid->lines()[1]->color, DragColor(kRed));
  ExpectNear(s.grid->lines()[0]->points[1], Centre({8, 5}) + Vector3(a, a, 1),
             "BIRD end at the new size");
  ExpectNear(s.grid->lines()[1]->points[0], Centre({1, 1}) + Vector3(-a, 0, 1),
             "CAT start at the new size");
  s.Step(60);
  // The clock goes on from where it stood: 60 more frames add about a second.
  EXPECT_GT(s.timer->elapsedTime, before + 0.9f);
  EXPECT_EQ(s.wordsLeftLabel->text, "2 / 5");
  // BIRD, DOG, FISH in the first column and CAT, EMU in the second; found ones at the ends.
  EXPECT_EQ(GridTest::ColumnWords(*s.columns[0]).back(), (ListedWord{"BIRD", true}));
  EXPECT_EQ(GridTest::ColumnWords(*s.columns[1]).back(), (ListedWord{"CAT", true}));
  // The old lines are gone from the scene, the cells reused.
  EXPECT_EQ(s.gridObject->GetComponentsInChildren<Engine::Line>().size(), 2u);
  // Still one object for each cell of the 10 x 11 grid, so the rebuild created none.
  EXPECT_EQ(s.letterPool->currentSize(), 10 * 11);
}

TEST_F(WordGridTest, APuzzleMadeForMoreRoomShrinksToTheFreeSpaceInsteadOfOverflowing) {
  GridScene& s = MakeWithPuzzle();  // 10 x 11 at 1 world unit per cell fits 11.52 x 11.136
  // The starting point has to be the preferred size, or the shrinking below would prove nothing.
  EXPECT_EQ(s.grid->currentCellSize(), s.grid->GetPreferredCellSize());
  s.host.margins = {0, 0.3f, 1, 0.68f};  // a tall banner: 7.296 units of height are left
  s.grid->RecreateGrid();
  const Engine::Rect bounds = s.grid->GetPuzzleBounds();
  EXPECT_LT(s.grid->currentCellSize(), s.grid->GetPreferredCellSize());
  EXPECT_LE(11 * s.grid->currentCellSize(), bounds.height + 1e-4f);
  // Height is the tighter limit: 7.296 / 11 gives cells of about 0.663, and the rows fill the
  // space completely.
  EXPECT_NEAR(11 * s.grid->currentCellSize(), bounds.height, 1e-4f);
  s.Drag({1, 1}, {3, 1});
  EXPECT_TRUE(Found("CAT")) << "the smaller cells still take drags";
}

TEST_F(WordGridTest, ANewPuzzleRestartsTheClockReusesTheCellsAndDropsTheLines) {
  GridScene& s = MakeWithPuzzle();
  s.Drag({1, 1}, {3, 1});
  s.Step(120);
  auto next = MakePuzzle(8, 9, {{"OWL", 2, 2, 1, 0}});
  s.grid->DisplayPuzzle(next);
  // Checked before any frame runs, so the clock must read exactly zero.
  EXPECT_EQ(s.timer->elapsedTime, 0);
  EXPECT_EQ(s.timerLabel->text, "00:00");
  EXPECT_TRUE(s.grid->lines().empty());
  EXPECT_EQ(s.letterPool->currentSize(), 10 * 11) << "no new cells for a smaller puzzle";
  int active = 0;
  // The pool keeps its 110 objects; 72 are in use for 8 x 9 and the other 38 wait inactive.
  for (auto* object : s.letterPool->Objects()) active += object->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 8 * 9);
  EXPECT_EQ(s.wordsLeftLabel->text, "0 / 1");
}

TEST_F(WordGridTest, TheTimerLabelShowsMinutesAndSeconds) {
  GridScene& s = MakeWithPuzzle();
  EXPECT_EQ(s.timerLabel->text, "00:00");
  // 125.4 s is 2 minutes and 5.4 seconds; the label drops the fraction.
  s.grid->SetTimeElapsed(125.4f);
  EXPECT_EQ(s.timerLabel->text, "02:05");
  // The 40 frames have to add at least 0.6 s and less than 1.6 s for the label to stand at 6
  // seconds.
  s.Step(40);
  EXPECT_EQ(s.timerLabel->text, "02:06");
  // 6005 = 100 x 60 + 5. The label changes within the call, without a frame.
  s.grid->SetTimeElapsed(6005);
  EXPECT_EQ(s.timerLabel->text, "100:05") << "minutes beyond 99 take more digits";
}

TEST_F(WordGridTest, ChangingTheFontIndexChangesEveryLetter) {
  GridScene& s = Make();
  s.data->fonts = {"Sans Bold", "Serif", "Mono"};
  puzzle = StandardPuzzle();
  s.grid->DisplayPuzzle(puzzle);
  EXPECT_EQ((s.grid->grid()[{0, 0}]->font()), "Sans Bold");
  // The index wraps around the list: 4 modulo 3 fonts is 1, "Serif". It changes after the grid is
  // shown, so the letters must follow the value on their own.
  s.data->fontIndex().SetValue(4);
  for (const Vector2Int& p : s.grid->grid().Points()) ASSERT_EQ(s.grid->grid()[p]->font(), "Serif");
}

TEST_F(WordGridTest, LetterColourRecoloursEveryLetter) {
  GridScene& s = MakeWithPuzzle();
  s.grid->SetLetterColor(kGreen);
  // ASSERT stops at the first wrong cell, which avoids over a hundred failures with one cause.
  for (const Vector2Int& p : s.grid->grid().Points()) ASSERT_EQ(s.grid->grid()[p]->color(), kGreen);
}

TEST_F(WordGridTest, LexiconLettersShowAsTheLanguagesOwnLetters) {
  GridScene& s = Make();
  // Index 26 ('[') is "Ä" in German.
  puzzle = MakePuzzle(10, 11, {{"B[R", 2, 3, 1, 0}, {"OWL", 4, 6, 1, 0}}, "de");
  s.grid->DisplayPuzzle(puzzle);
  s.Step();
  EXPECT_EQ((s.grid->grid()[{3, 3}]->letterText().text), "\xC3\x84");
  // The cell keeps the lexicon letter and translates it just for display. Matching works on '[',
  // so the word is looked up as "B[R" while the labels show the umlaut.
  EXPECT_EQ((s.grid->grid()[{3, 3}]->letter()), '[');
  EXPECT_EQ(GridTest::ColumnWords(*s.columns[0]).front().text, "B\xC3\x84R");
  s.Drag({2, 3}, {4, 3});
  EXPECT_TRUE(Found("B[R"));
  EXPECT_EQ(s.currentWordLabel->text, "B\xC3\x84R");
}

// ---- sizes ----------------------------------------------------------------------------------

TEST_F(WordGridTest, CellSizeAndPuzzleSizeFollowTheFreeSpaceAndTheDensity) {
  // 480 x 800 pixels, camera half-height 10: the view is 12 x 20 world units. Free space:
  // width 12 x 0.96 = 11.52, height (0.68 - 0.1) x 20 x 0.96 = 11.136.
  struct Case {
    float dpi;
    float cellPixels;  // the smallest of the three candidates
    Vector2Int size;
  };
  // At 40 pixels a cell is 12 x 40 / 480 = 1 unit, so 11 fit both ways. At 44.544 it is 1.1136
  // units: 11.136 / 1.1136 gives exactly 10 rows and 11.52 / 1.1136 about 10.3, so 10 columns.
  const Case cases[] = {
      {160, 40, {11, 11}},       // letterDipSize x 1 wins
      {320, 44.544f, {10, 10}},  // the rows of minPuzzleSize (10) just fit
  };
  for (const Case& c : cases) {
    // Make builds the new scene before the old one is released, so without this reset two scenes
    // would exist at once.
    scene.reset();
    GridScene& s = Make({.dpi = c.dpi});
    const Engine::Rect bounds = s.grid->GetPuzzleBounds();
    EXPECT_NEAR(bounds.width, 11.52f, 1e-4f);
    EXPECT_NEAR(bounds.height, 11.136f, 1e-4f);
    EXPECT_NEAR(bounds.y, 0.1f * 20 * 0.98f, 1e-4f);
    EXPECT_NEAR(s.grid->GetPreferredCellSize(), 12 * c.cellPixels / 480, 1e-4f) << "dpi " << c.dpi;
    EXPECT_EQ(s.grid->preferredPuzzleSize(), c.size) << "dpi " << c.dpi;
  }
}

// ---- reveals --------------------------------------------------------------------------------

TEST_F(WordGridTest, RevealWithoutReversedWordsTakesOnlyRightwardAndDownwardWords) {
  GridScene& s = MakeWithPuzzle();
  // Two words qualify, yet it is called four times: the surplus calls must change nothing, neither
  // revealing another word nor adding a line.
  for (int i = 0; i < 4; ++i) s.grid->RevealRandomWord_NoReversedWords();
  EXPECT_TRUE(Found("CAT"));
  EXPECT_TRUE(Found("DOG"));
  EXPECT_FALSE(Found("BIRD")) << "goes up";
  EXPECT_FALSE(Found("EMU")) << "goes up";
  EXPECT_FALSE(Found("FISH")) << "goes left";
  EXPECT_EQ(s.grid->lines().size(), 2u);
  EXPECT_EQ(s.grid->currentLine(), nullptr);
}

TEST_F(WordGridTest, RevealNextDirectionWalksTheDirectionsInTurn) {
  GridScene& s = MakeWithPuzzle();
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    s.grid->RevealRandomWord_NextDirection();
    // Found words stay found, so each pass meets the earlier ones again; the search in `order`
    // lets in just the new one and keeps the order of the calls.
    for (const auto& word : puzzle->Words())
      if (word->Found() && std::find(order.begin(), order.end(), word->Letters()) == order.end())
        order.push_back(word->Letters());
  }
  // (1, 0), then (1, 1), then (0, 1); no word goes (-1, 1), so the fourth call finds nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"CAT", "BIRD", "EMU"}));
  // Without a direction rule, the two words left over are taken, in whichever order.
  s.grid->RevealRandomWord();
  s.grid->RevealRandomWord();
  EXPECT_TRUE(Found("FISH"));
  EXPECT_TRUE(Found("DOG"));
  // Revealing the last word ends the game just as dragging over it does.
  EXPECT_EQ(s.host.gameOvers.size(), 1u);
}

// ---- geometry and reports -------------------------------------------------------------------

TEST(WordGridGeometry, HalfWayAnglesTakeTheEvenDirection) {
  // An eighth of a full turn in radians, the angle between neighbouring directions.
  constexpr float kStep = 0.7853982f;
  // Angles whose quotient by the step is exactly the half-way value, in float arithmetic.
  auto angleFor = [](float quotient) {
    // The product is rounded, so dividing it by the step again may miss the quotient by a hair.
    // The loop then moves to the neighbouring float, up or down, until the division is exact; the
    // ASSERT below catches a quotient it cannot reach.
    float angle = quotient * kStep;
    for (int i = 0; i < 64 && angle / kStep != quotient; ++i)
      angle = std::nextafter(angle, angle / kStep < quotient ? 10.0f : -10.0f);
    return angle;
  };
  struct Case {
    float quotient;
    int index;
  };
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2, while 3.5 gives 4. 7.5 goes to 8,
  // which is a full turn and so direction 0.
  for (const Case c :
       {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{6.5f, 6}, Case{7.5f, 0}}) {
    const float angle = angleFor(c.quotient);
    ASSERT_EQ(angle / kStep, c.quotient);
    EXPECT_EQ(WordGrid::DirectionIndexForAngle(angle), c.index) << "quotient " << c.quotient;
  }
  EXPECT_EQ(WordGrid::DirectionIndexForAngle(-0.1f), 0) << "negative angles wrap around";
}

TEST(WordGridGeometry, DirectionsAndLengthsOfDrags) {
  struct Case {
    Vector3 pointer;  // from a start at the origin, cell size 1
    int direction, length;
  };
  // Directions run clockwise from right (0) through down (2), left (4) and up (6), with diagonals
  // at the odd numbers. Lengths count cells, so (3, -3) is 3 long, and halves go to the even
  // number: 2.5 gives 2, 3.5 gives 4.
  const Case cases[] = {
      {{3, 0.2f, 0}, 0, 3}, {{3, -3, 0}, 1, 3},   {{0.1f, -2, 0}, 2, 2}, {{-2, -2, 0}, 3, 2},
      {{-4, 0, 0}, 4, 4},   {{-1, 1, 0}, 5, 1},   {{0, 5, 0}, 6, 5},     {{2, 2, 0}, 7, 2},
      {{2.5f, 0, 0}, 0, 2}, {{3.5f, 0, 0}, 0, 4}, {{0.4f, 0, 0}, 0, 0},  {{-2.5f, 0, 0}, 4, 2},
  };
  for (const Case& c : cases) {
    const int direction = WordGrid::DragDirection({}, c.pointer);
    EXPECT_EQ(direction, c.direction) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(WordGrid::DragLength({}, c.pointer, direction, 1), c.length)
        << c.pointer.x << "," << c.pointer.y;
  }
}

TEST_F(WordGridTest, AMoveWithoutALineReportsItAndStillFindsTheWord) {
  GridScene& s = MakeWithPuzzle();
  TestSupport::LogCapture log;
  // The cell is handed straight to OnDrag with no press before it, so there is no current line
  // when the move arrives.
  LetterCell& start = *s.grid->grid()[{1, 1}];
  // OnDrag takes a world position, so the cell centre is converted from grid space first. The true
  // result reports that this move completed a word.
  EXPECT_TRUE(s.grid->OnDrag(start, s.gridObject->transform().TransformPoint(Centre({3, 1}))));
  // The null line is logged once as an exception and does not stop the move, since the word is
  // still found.
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "l is null"), 1);
  EXPECT_TRUE(Found("CAT"));
}

}  // namespace
