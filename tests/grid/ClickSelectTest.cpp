// Click-to-select through the real input path: anchors, runs, drops and the drag threshold.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/native/NativePlugin.h"
#include "app/native/PluginPopupHost.h"
#include "game/grid/LetterCell.h"
#include "game/grid/PuzzleLetters.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Line.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "puzzle/TSRandom.h"
#include "tests/grid/GridFixture.h"
#include "tests/grid/GridTestScene.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace {

using Engine::Vector2;
using Engine::Vector2Int;
using GridTest::GridScene;
using GridTest::MakePuzzle;
using Tamsel::WordSearch::WSPuzzle;

// Plays clicks, presses and keys on a headless grid scene and then looks at what the grid holds:
// found words, anchor, ring, cursor and lines. Tests describe input as Action values, and Play
// turns each into backend events with a frame after each event. Make builds the scene and its
// five-word puzzle and has to run before Play, which works on that scene. Cells are (x, y) with y
// counted upwards, so the top-left cell of the 10 x 11 grid is (0, 10).
std::shared_ptr<WSPuzzle> StandardPuzzle() {
  // A word is given by its first cell and the step to its next letter. BIRD starts at (5, 2) with
  // step (1, 1), so its D lies at (8, 5); FISH starts at (9, 6) with step (-1, 0) and ends at (6,
  // 6).
  return MakePuzzle(10, 11,
                    {{"CAT", 1, 1, 1, 0},
                     {"DOG", 0, 10, 0, -1},
                     {"BIRD", 5, 2, 1, 1},
                     {"FISH", 9, 6, -1, 0},
                     {"EMU", 9, 0, 0, 1}});
}

// One player action: a click on a cell, a click off the grid, the back key, or a press on a
// cell that moves `pixels` to the right before its release.
struct Action {
  enum Kind { Click, ClickOff, Escape, PressMove, Keys } kind;
  // Play reads just the fields that belong to the kind: the cell for Click and PressMove, the
  // pixels for PressMove, the keys for Keys.
  Vector2Int cell{};
  float pixels = 0;
  std::vector<Engine::KeyCode> keys{};
};
Action ClickAt(int x, int y) {
  return {Action::Click, {x, y}};
}
Action Off() {
  return {Action::ClickOff};
}
Action Esc() {
  return {Action::Escape};
}
Action PressMove(int x, int y, float pixels) {
  return {Action::PressMove, {x, y}, pixels};
}
// Each key in a frame of its own.
Action Keys(std::vector<Engine::KeyCode> keys) {
  return {Action::Keys, {}, 0, std::move(keys)};
}
constexpr Engine::KeyCode L = Engine::KeyCode::Left, R = Engine::KeyCode::Right,
                          U = Engine::KeyCode::Up, D = Engine::KeyCode::Down,
                          Enter = Engine::KeyCode::Enter, Space = Engine::KeyCode::Space,
                          UpLeft = Engine::KeyCode::UpLeft, UpRight = Engine::KeyCode::UpRight,
                          DownLeft = Engine::KeyCode::DownLeft,
                          DownRight = Engine::KeyCode::DownRight, Home = Engine::KeyCode::Home,
                          End = Engine::KeyCode::End, PageUp = Engine::KeyCode::PageUp,
                          PageDown = Engine::KeyCode::PageDown;

class ClickSelectTest : public GridTest::GridFixture {
 protected:
  GridScene& Make() {
    // The new scene is made before the assignment frees the old one. A test that calls Make again
    // therefore resets the scene first, so that two never live side by side.
    scene = std::make_unique<GridScene>();
    puzzle = StandardPuzzle();
    scene->grid->DisplayPuzzle(puzzle);
    scene->Step();
    return *scene;
  }

  // Press, MoveTo and Release step a frame each, so the grid sees the parts of a click in separate
  // frames, as it would from a player.
  void Play(const Action& a) {
    GridScene& s = *scene;
    switch (a.kind) {
      case Action::Click:
        s.Press(s.ScreenOf(a.cell));
        s.Release(s.ScreenOf(a.cell));
        break;
      case Action::ClickOff: {
        // The point lies 1.5 cells left of the centre of column 0, which is one whole cell beyond
        // the grid's edge. The assertion makes sure that it really hits no cell.
        const Vector2 left = s.ScreenOf({0, 1}) - Vector2(1.5f * s.CellPixels(), 0);
        ASSERT_EQ(s.input->ScreenPointToCell(left), nullptr);
        s.Press(left);
        s.Release(left);
        break;
      }
      case Action::Escape:
        s.backend().KeyDown(Engine::KeyCode::Escape);
        s.Step();
        break;
      case Action::Keys:
        for (const Engine::KeyCode key : a.keys) {
          s.backend().KeyDown(key);
          s.Step();
        }
        break;
      case Action::PressMove: {
        const Vector2 at = s.ScreenOf(a.cell);
        s.Press(at);
        // The move has a frame of its own, so its distance can be judged before the release
        // arrives. The cases use 8 and 20 pixels, one on each side of the drag threshold.
        s.MoveTo(at + Vector2(a.pixels, 0));
        s.Release(at + Vector2(a.pixels, 0));
        break;
      }
    }
  }

  // The words come in the order of the puzzle's list, which MakePuzzle sorts by letters, not in
  // the order they were found.
  std::vector<std::string> FoundWords() const {
    std::vector<std::string> out;
    for (const auto& word : puzzle->Words())
      if (word->Found()) out.push_back(word->Letters());
    return out;
  }

  std::shared_ptr<WSPuzzle> puzzle;
};

TEST_F(ClickSelectTest, ClicksAnchorSelectAndDropAsTheRulesSay) {
  struct Case {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> found;
    std::optional<Vector2Int> anchor;  // after the last action
  };
  // An empty last field means that no anchor may be left. In the first keyboard case D shows the
  // cursor at (0, 10), R moves it to (1, 10) and nine Ds take it down to (1, 1). Enter anchors
  // there, two Rs reach (3, 1), and Space closes the run over CAT.
  const std::vector<Case> cases = {
      {"first letter then last finds the word", {ClickAt(1, 1), ClickAt(3, 1)}, {"CAT"}, {}},
      {"diagonal", {ClickAt(5, 2), ClickAt(8, 5)}, {"BIRD"}, {}},
      {"up the screen", {ClickAt(0, 10), ClickAt(0, 8)}, {"DOG"}, {}},
      {"right to left", {ClickAt(9, 6), ClickAt(6, 6)}, {"FISH"}, {}},
      {"one click anchors", {ClickAt(1, 1)}, {}, Vector2Int{1, 1}},
      {"reversed run selects but finds nothing", {ClickAt(3, 1), ClickAt(1, 1)}, {}, {}},
      {"a straight run that is no word drops the anchor", {ClickAt(1, 1), ClickAt(1, 4)}, {}, {}},
      {"a pair not in a straight line moves the anchor",
       {ClickAt(1, 1), ClickAt(2, 3)},
       {},
       Vector2Int{2, 3}},
      {"after moving, the new anchor selects",
       {ClickAt(4, 3), ClickAt(1, 1), ClickAt(3, 1)},
       {"CAT"},
       {}},
      {"a click on the anchor drops it", {ClickAt(1, 1), ClickAt(1, 1)}, {}, {}},
      {"after a drop the next click anchors again",
       {ClickAt(1, 1), ClickAt(1, 1), ClickAt(3, 1)},
       {},
       Vector2Int{3, 1}},
      {"the back key drops it", {ClickAt(1, 1), Esc(), ClickAt(3, 1)}, {}, Vector2Int{3, 1}},
      {"a click off the grid drops it",
       {ClickAt(1, 1), Off(), ClickAt(3, 1)},
       {},
       Vector2Int{3, 1}},
      {"a press that moves past the threshold is a drag, never an anchor",
       {PressMove(1, 1, 20)},
       {},
       {}},
      {"a press that stays within the threshold is a click",
       {PressMove(1, 1, 8)},
       {},
       Vector2Int{1, 1}},
      // The keyboard: the first arrow shows the cursor top-left (0, 10); rows count upwards.
      {"keys anchor and select through the same rules",
       {Keys({D, R, D, D, D, D, D, D, D, D, D, Enter, R, R, Space})},
       {"CAT"},
       {}},
      {"keys: a pair not in a straight line moves the anchor",
       {Keys({D, R, D, D, D, D, D, D, D, D, D, Enter, R, U, U, Enter})},
       {},
       Vector2Int{2, 3}},
      {"keys: Return on the anchor drops it", {Keys({L, Enter, Enter})}, {}, {}},
      {"keys: the cursor stops at the edges and leaves a click anchor alone",
       {ClickAt(1, 1), Keys({L, R, R, R, R, R, R, R, R, R, R, R, R, L, L, L,
                             L, L, L, L, D, D, D, D, D, D, D, D, D, D, D, D})},
       {},
       Vector2Int{1, 1}},
      {"keys: a click anchor, then the cursor confirms the run",
       {ClickAt(1, 1), Keys({R, D, D, D, D, D, D, D, D, D, R, R, R, Enter})},
       {"CAT"},
       {}},
      {"a drag leaves an anchor in place",
       {ClickAt(1, 1), PressMove(5, 5, 20), ClickAt(3, 1)},
       {"CAT"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so no anchor, cursor or found word carries over from the one
    // before.
    Make();
    for (const Action& a : c.actions) Play(a);
    EXPECT_EQ(FoundWords(), c.found);
    LetterCell* anchor = scene->grid->anchor();
    // Past this line the anchor and the expected value are both there or both absent, so *c.anchor
    // is read only when it holds a cell.
    ASSERT_EQ(anchor != nullptr, c.anchor.has_value());
    if (anchor) {
      EXPECT_EQ(anchor->point, *c.anchor);
      EXPECT_FALSE(scene->grid->anchorRing().empty());
    } else {
      EXPECT_TRUE(scene->grid->anchorRing().empty());
    }
    EXPECT_EQ(scene->grid->currentLine(), nullptr) << "no selection line left behind";
    scene.reset();
  }
}

TEST_F(ClickSelectTest, TheCursorShowsTopLeftOnTheFirstArrowAndStaysOnTheGrid) {
  GridScene& s = Make();
  EXPECT_FALSE(s.grid->cursor());
  EXPECT_TRUE(s.grid->cursorBox().empty());
  const struct {
    std::vector<Engine::KeyCode> keys;
    // Each step goes on from the cell where the last one ended. Six Rs lead from column 0 to 6,
    // three Us change nothing in the top row, and five more Rs stop at column 9 instead of 11. The
    // L and D rows run past their edges in the same way.
    Vector2Int at;
  } steps[] = {
      {{R}, {0, 10}},  // shown on the top-left cell, not moved
      {{R, R, R, R, R, R}, {6, 10}},
      {{U, U, U}, {6, 10}},
      {{R, R, R, R, R}, {9, 10}},
      {{L, L, L, L, L, L, L, L, L, L, L}, {0, 10}},
      {{D, D, D, D, D, D, D, D, D, D, D, D}, {0, 0}},
  };
  for (const auto& step : steps) {
    Play(Keys(step.keys));
    ASSERT_TRUE(s.grid->cursor());
    EXPECT_EQ(*s.grid->cursor(), step.at);
    EXPECT_EQ(s.grid->cursorBox().size(), 4u);
  }
  // Presses that arrive between two frames each count (the queue hands them on one a frame).
  for (int i = 0; i < 3; ++i) s.backend().KeyDown(R);
  s.backend().KeyDown(U);
  // Four queued presses need four frames. Three Rs and one U lead from (0, 0), where the last step
  // ended, to (3, 1).
  s.Step(4);
  EXPECT_EQ(*s.grid->cursor(), (Vector2Int{3, 1}));
  // Return and Space before any arrow do nothing: the cursor was never shown.
  scene.reset();
  Make();
  Play(Keys({Enter, Space}));
  EXPECT_EQ(scene->grid->anchor(), nullptr);
  EXPECT_FALSE(scene->grid->cursor());
}

TEST_F(ClickSelectTest, EachNewPuzzleStartsTheCursorTopLeftWhateverTheFirstKey) {
  for (const Engine::KeyCode first :
       {L, R, U, D, UpLeft, UpRight, DownLeft, DownRight, Home, End, PageUp, PageDown}) {
    SCOPED_TRACE(static_cast<int>(first));
    GridScene& s = Make();
    // The first D shows the cursor at (0, 10), the second moves it to (0, 9) and R to (1, 9). It
    // has to be away from the corner, or a cursor that was merely kept could pass for a fresh one.
    Play(Keys({D, D, R}));
    ASSERT_TRUE(s.grid->cursor());
    EXPECT_EQ(*s.grid->cursor(), (Vector2Int{1, 9}));
    // A new puzzle hides the cursor; its first key shows it top-left again.
    s.grid->DisplayPuzzle(StandardPuzzle());
    s.Step();
    EXPECT_FALSE(s.grid->cursor());
    // The first key is spent on showing the cursor, whatever it would do later: End does not go on
    // to (9, 10), nor PageDown to (0, 0).
    Play(Keys({first}));
    ASSERT_TRUE(s.grid->cursor());
    EXPECT_EQ(*s.grid->cursor(), (Vector2Int{0, 10}));
    scene.reset();
  }
}

TEST_F(ClickSelectTest, PadDiagonalsHomeEndAndPageKeysMoveTheCursor) {
  // Each case starts from a cursor shown top-left and moved to (4, 5); the grid is 10 x 11.
  const struct {
    const char* name;
    std::vector<Engine::KeyCode> keys;
    // A diagonal that is blocked on one axis moves on neither. Four DownLefts lead from (4, 5) to
    // (0, 1), and two more leave the cursor in row 1 although row 0 is free. Five UpRights reach
    // (9, 10), and the last two change nothing.
    Vector2Int at;
  } cases[] = {
      {"pad 7 goes up and left", {UpLeft}, {3, 6}},
      {"pad 9 goes up and right", {UpRight}, {5, 6}},
      {"pad 1 goes down and left", {DownLeft}, {3, 4}},
      {"pad 3 goes down and right", {DownRight}, {5, 4}},
      {"a diagonal stops where either edge stops it",
       {DownLeft, DownLeft, DownLeft, DownLeft, DownLeft, DownLeft},
       {0, 1}},
      {"a diagonal stops at the top edge",
       {UpRight, UpRight, UpRight, UpRight, UpRight, UpRight, UpRight},
       {9, 10}},
      {"Home goes to the row's first cell", {Home}, {0, 5}},
      {"End goes to the row's last cell", {End}, {9, 5}},
      {"Page Up goes to the column's top cell", {PageUp}, {4, 10}},
      {"Page Down goes to the column's bottom cell", {PageDown}, {4, 0}},
      {"End then Page Down is the bottom-right corner", {End, PageDown}, {9, 0}},
      {"Home then Page Up is the top-left corner", {Home, PageUp}, {0, 10}},
      {"Home at the row's start stays", {Home, Home}, {0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridScene& s = Make();
    // The first R just shows the cursor at (0, 10), so five Rs reach column 4; the five Ds then
    // reach row 5.
    Play(Keys({R, R, R, R, R, D, D, D, D, D}));
    ASSERT_EQ(s.grid->cursor(), (Vector2Int{4, 5}));
    Play(Keys(c.keys));
    ASSERT_TRUE(s.grid->cursor());
    EXPECT_EQ(*s.grid->cursor(), c.at);
    EXPECT_EQ(s.grid->cursorBox().size(), 4u);
    scene.reset();
  }
}

TEST_F(ClickSelectTest, PadKeysSelectAWordThroughTheAnchor) {
  // BIRD runs from (5, 2) up and right: the jumps and arrows reach it, Space anchors, pad 9
  // runs on to its end.
  GridScene& s = Make();
  // The first PageDown shows the cursor at (0, 10) and the second takes it to (0, 0). End and Home
  // go to (9, 0) and back, five Rs and two Us reach (5, 2), and three UpRights lead from the
  // anchor there to (8, 5).
  Play(Keys({PageDown, PageDown, End, Home, R, R, R, R, R, U, U, Space, UpRight, UpRight, UpRight,
             Enter}));
  EXPECT_EQ(FoundWords(), (std::vector<std::string>{"BIRD"}));
  // Closing the run neither hides nor moves the cursor.
  EXPECT_EQ(*s.grid->cursor(), (Vector2Int{8, 5}));
}

// A dialog that answers nothing: the test closes it with the back key.
class SilentCallbacks : public Tamsel::NativePlugin::ShowPopupCallbacks {
 public:
  void onActionClicked(const std::string&) override {}
  void onDismiss() override {}
};

TEST_F(ClickSelectTest, TheGridTakesNoCursorKeysWhileADialogCoversIt) {
  GridScene& s = Make();
  // The dialog host lives in the grid's own scene, so both take their keys from the same backend.
  auto& host = s.backend()
                   .scene()
                   .CreateGameObject("NativePlugin")
                   .AddComponent<Tamsel::NativePlugin::PluginPopupHost>();
  s.Step();
  const struct {
    const char* name;
    bool cursorFirst;  // the cursor was shown (top-left) before the dialog opened
  } cases[] = {{"a hidden cursor stays hidden", false}, {"a shown cursor stays put", true}};
  // The cases build on each other in one scene. The first leaves the cursor hidden, so the R of
  // the second shows it at (0, 10), and the keys after the loop start from that cell.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.cursorFirst) Play(Keys({R}));
    const std::optional<Vector2Int> before = s.grid->cursor();
    host.Show("", "Covering", {Tamsel::NativePlugin::PopupButton{'+', "OK"}},
              std::make_shared<SilentCallbacks>());
    ASSERT_EQ(host.openCount(), 1);
    // If the grid got these keys, they would show or move the cursor and set an anchor, so a leak
    // shows in one of the two checks below.
    Play(Keys({R, D, DownRight, End, PageDown, Enter, Space, L, Enter}));
    EXPECT_EQ(s.grid->cursor(), before);
    EXPECT_EQ(s.grid->anchor(), nullptr);
    // The back key closes the dialog. It has to be gone before the next case, which expects
    // exactly one open dialog after its own Show.
    Play(Esc());
    host.JoinAnswerThreads();
    ASSERT_EQ(host.openCount(), 0);
  }
  // With the dialog gone the keys reach the grid again.
  Play(Keys({D, Enter}));
  ASSERT_TRUE(s.grid->cursor());
  EXPECT_EQ(*s.grid->cursor(), (Vector2Int{0, 9}));
  ASSERT_NE(s.grid->anchor(), nullptr);
  EXPECT_EQ(s.grid->anchor()->point, (Vector2Int{0, 9}));
}

TEST_F(ClickSelectTest, TheRingSurroundsTheAnchoredLetter) {
  GridScene& s = Make();
  Play(ClickAt(5, 2));
  ASSERT_FALSE(s.grid->anchorRing().empty());
  const Engine::Vector3 centre = s.grid->gridMap().GridToLocal({5, 2});
  const float cell = s.grid->currentCellSize();
  // The points must lie between 0.3 and 0.5 of a cell from the cell's centre. That keeps them
  // clear of the letter's middle, and below half a cell they cannot reach into a neighbouring
  // cell.
  for (const Engine::Line* line : s.grid->anchorRing()) {
    for (const Engine::Vector3& p : line->points.get()) {
      const float r = (Vector2(p.x, p.y) - Vector2(centre.x, centre.y)).Length();
      EXPECT_GT(r, 0.3f * cell);
      EXPECT_LT(r, 0.5f * cell);
    }
  }
  // Drawn in the letters' colour, which a theme may change while the anchor is held.
  s.grid->SetLetterColor({0.2f, 0.6f, 0.9f, 1});
  for (const Engine::Line* line : s.grid->anchorRing())
    EXPECT_EQ(line->color.get(), (Engine::Color{0.2f, 0.6f, 0.9f, 1}).ToColor32());
  // Moving the anchor moves the ring, and no line of the old one stays.
  const std::size_t segments = s.grid->anchorRing().size();
  Play(ClickAt(1, 1));
  EXPECT_EQ(s.grid->anchorRing().size(), segments);
}

// The key that drops an anchor is taken, so nothing behind the grid closes on it; without an
// anchor it is left for the game screen.
TEST_F(ClickSelectTest, TheBackKeyIsTakenOnlyWhenItDropsAnAnchor) {
  GridScene& s = Make();
  // The anchored round comes first in the shared scene. Its key drops the anchor, so the second
  // round starts without one.
  for (const bool anchored : {true, false}) {
    SCOPED_TRACE(anchored ? "anchored" : "no anchor");
    if (anchored) Play(ClickAt(1, 1));
    s.backend().KeyDown(Engine::KeyCode::Escape);
    s.Step();
    // Pending tells whether the key is still open for others in this frame: false after it dropped
    // an anchor, true when the grid had nothing to drop.
    EXPECT_EQ(Engine::BackKey::Pending(), !anchored);
    EXPECT_EQ(s.grid->anchor(), nullptr);
  }
}

TEST_F(ClickSelectTest, AClickWhileTheFoundWordsLineStaysKeepsTheOldLines) {
  GridScene& s = Make();
  Play(ClickAt(1, 1));
  Play(ClickAt(3, 1));
  // The line of CAT has to be there before the next two clicks, or the count of 2 below would not
  // show that old lines are kept.
  ASSERT_EQ(s.grid->lines().size(), 1u);
  Play(ClickAt(5, 2));
  Play(ClickAt(8, 5));
  EXPECT_EQ(s.grid->lines().size(), 2u);
  // CAT was found first, but BIRD leads because the list is sorted by letters.
  EXPECT_EQ(FoundWords(), (std::vector<std::string>{"BIRD", "CAT"}));
}

}  // namespace
