// WordDragDriver: the press, one move per cell, the release, one per frame, at the cells'
// positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/WordDragDriver.h"
#include "platform/engine/Scene.h"
#include "puzzle/WSCell.h"
#include "puzzle/Word.h"
#include "tests/support/NullBackend.h"

namespace {

using Engine::Vector2;
using Engine::Vector2Int;

// Records the input calls and the frames between them as text: "down 10,20", "frame", ...
class RecordingBackend final : public TestSupport::NullBackend {
 public:
  // Input calls and frame ends share one list, so comparing it checks both the events and how they
  // are spread over frames.
  std::vector<std::string> log;

  void Step() override { log.push_back("frame"); }
  void PointerDown(Vector2 p) override { Add("down", p); }
  void PointerMove(Vector2 p) override { Add("move", p); }
  void PointerUp(Vector2 p) override { Add("up", p); }
  // The finger, key and wheel calls are logged too, so a drag that sent any of them would break
  // the exact comparisons below.
  void FingerDown(std::int64_t, Vector2 p) override { Add("finger down", p); }
  void FingerMove(std::int64_t, Vector2 p) override { Add("finger move", p); }
  void FingerUp(std::int64_t, Vector2 p) override { Add("finger up", p); }
  void KeyDown(Engine::KeyCode) override { log.push_back("key"); }
  void Wheel(Vector2 steps) override { Add("wheel", steps); }

 private:
  void Add(const char* what, Vector2 p) {
    log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                  std::to_string(static_cast<int>(p.y)));
  }
};

// Cell (x, y) at screen (100 + 10 x, 500 - 10 y): rows go down the screen, as the grid's do.
Vector2 Screen(Vector2Int c) {
  // Cell (3, 1) gives 100 + 30 = 130 and 500 - 10 = 490.
  return {100.0f + 10.0f * static_cast<float>(c.x), 500.0f - 10.0f * static_cast<float>(c.y)};
}

// The pointer goes down on the first cell, moves once to each later cell and is released on the
// last one. A word of n cells therefore takes n + 1 frames: three cells give a press, two moves
// and a release.
TEST(WordDragDriver, EachDirectionIsAPressAMovePerCellAndAReleaseEachInItsOwnFrame) {
  struct Case {
    Vector2Int from, to;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{1, 1},
       {3, 1},
       {"down 110,490", "frame", "move 120,490", "frame", "move 130,490", "frame", "up 130,490",
        "frame"}},
      {{3, 3},
       {1, 1},
       {"down 130,470", "frame", "move 120,480", "frame", "move 110,490", "frame", "up 110,490",
        "frame"}},
      {{0, 0},
       {0, 2},
       {"down 100,500", "frame", "move 100,490", "frame", "move 100,480", "frame", "up 100,480",
        "frame"}},
      // A single cell: nothing to move over.
      {{2, 2}, {2, 2}, {"down 120,480", "frame", "up 120,480", "frame"}},
  };
  for (const Case& c : cases) {
    RecordingBackend backend;
    WordDragDriver drag(backend, Screen);
    // Run calls the function after each event, the release included, which is why every expected
    // log ends with "frame".
    drag.Run(c.from, c.to, [&] { backend.Step(); });
    EXPECT_EQ(backend.log, c.expected)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    EXPECT_FALSE(drag.active());
  }
}

TEST(WordDragDriver, FrameByFrameItIsActiveUntilTheReleaseAndThenQueuesNothing) {
  RecordingBackend backend;
  WordDragDriver drag(backend, Screen);
  // Without a Begin, QueueNext returns false and leaves the backend untouched.
  EXPECT_FALSE(drag.QueueNext()) << "no drag begun";
  EXPECT_TRUE(backend.log.empty());
  drag.Begin({0, 0}, {1, 1});
  std::vector<bool> active;
  while (drag.QueueNext()) active.push_back(drag.active());
  // QueueNext returns true for the release as well, but by then active() is already false. A
  // caller that loops on active() must therefore not expect it to be true after the last event.
  EXPECT_EQ(active, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(backend.log, (std::vector<std::string>{"down 100,500", "move 110,490", "up 110,490"}));
  EXPECT_FALSE(drag.QueueNext());
  EXPECT_EQ(backend.log.size(), 3u);
}

TEST(WordDragDriver, TheCellsAreReadAgainForEveryEventSoAMovingGridIsFollowed) {
  RecordingBackend backend;
  float shift = 0;
  // The lambda holds shift by reference, so each position lookup sees its current value.
  WordDragDriver drag(backend, [&](Vector2Int c) { return Screen(c) + Vector2{shift, 0}; });
  drag.Run({0, 0}, {2, 0}, [&] {
    backend.Step();
    shift += 100;
  });
  // The grid moves 100 to the right after each frame. Cell 1 is at 110 + 100 = 210, cell 2 at 120
  // + 200 = 320, and the release on cell 2 at 120 + 300 = 420, not at the 320 of the move before
  // it.
  EXPECT_EQ(backend.log,
            (std::vector<std::string>{"down 100,500", "frame", "move 210,500", "frame",
                                      "move 320,500", "frame", "up 420,500", "frame"}));
}

TEST(WordDragDriver, AWordIsDraggedFromItsFirstLetterToItsLast) {
  Tamsel::WordSearch::WSCell a(4, 1), b(3, 2), c(2, 3);
  Tamsel::WordSearch::Word word;
  // The order of the AddCell calls is the order of the drag, here down and to the left from (4, 1)
  // to (2, 3).
  for (auto* cell : {&a, &b, &c}) word.AddCell(cell);
  RecordingBackend backend;
  WordDragDriver drag(backend, Screen);
  drag.Run(word, [&] { backend.Step(); });
  EXPECT_EQ(backend.log,
            (std::vector<std::string>{"down 140,490", "frame", "move 130,480", "frame",
                                      "move 120,470", "frame", "up 120,470", "frame"}));
  Tamsel::WordSearch::Word empty;
  // An empty word has no first cell to press on, so Begin throws instead of starting a drag.
  EXPECT_THROW(drag.Begin(empty), std::invalid_argument);
}

}  // namespace
