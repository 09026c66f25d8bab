// Per-frame input feeding: press/release edges, touches as the primary pointer, finger ids.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/InputQueue.h"

namespace Engine {
namespace {

// Events are queued on an InputQueue, FeedFrame moves the queue on by one frame, and the outcome
// is read back through Input's static functions. Because the results sit in Input rather than in
// the queue, each expectation describes the frame fed last. Events that would hide one another in
// a single frame, such as a press and its release, are spread over several frames, so the number
// of FeedFrame calls between checks is part of what is tested. Mouse and fingers share one
// pointer, seen as button 0, while fingers also appear as touches.
struct Edges {
  bool down, held, up;
};

// Takes a snapshot of button 0; it doesn't follow later frames, so it has to be called again after
// each FeedFrame.
Edges Pointer() {
  return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}

class InputQueueTest : public testing::Test {
 protected:
  // The queue is new for every test, but Input is reached through static functions and outlives a
  // test, so Reset runs at both ends.
  void SetUp() override { queue.Reset(); }
  void TearDown() override { queue.Reset(); }
  InputQueue queue;
};

TEST_F(InputQueueTest, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
  queue.PointerDown({10, 20});
  // The release waits for the second frame and keeps its own position: frame 1 is down and held at
  // (10, 20), frame 2 is up at (12, 22).
  queue.PointerUp({12, 22});
  queue.FeedFrame();
  Edges e = Pointer();
  EXPECT_TRUE(e.down);
  EXPECT_TRUE(e.held);
  EXPECT_FALSE(e.up);
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  queue.FeedFrame();
  e = Pointer();
  EXPECT_FALSE(e.down);
  EXPECT_TRUE(e.up);
  EXPECT_EQ(Input::mousePosition(), Vector2(12, 22));
  // With nothing left to feed, the up edge must still be cleared.
  queue.FeedFrame();
  e = Pointer();
  EXPECT_FALSE(e.down || e.held || e.up);
}

TEST_F(InputQueueTest, APressAfterAReleaseInOneFrameWaitsForTheNext) {
  queue.PointerDown({1, 1});
  queue.FeedFrame();
  // The first press went out in the frame before, so this release can go at once. The new press
  // would hide it, so it is held back one frame, together with its position (3, 3).
  queue.PointerUp({2, 2});
  queue.PointerDown({3, 3});  // a double click
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(3, 3));

  // Lets go of the pointer first, since a finger that comes down while the mouse holds it doesn't
  // get it.
  queue.PointerUp({4, 4});
  queue.FeedFrame();
  queue.FingerDown(1, {5, 5});
  queue.FingerUp(1, {5, 5});
  queue.FingerDown(2, {6, 6});  // another finger right after: its press gets its own frame
  // Three events make three frames: finger 1 down, finger 1 up, finger 2 down. The first frame
  // passes unchecked, the second must show the release without the new press, and the third shows
  // the press at (6, 6).
  queue.FeedFrame();
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(6, 6));
}

TEST_F(InputQueueTest, MovesWhileHeldFollowThePointer) {
  queue.PointerDown({1, 1});
  queue.FeedFrame();
  queue.PointerMove({5, 6});
  // Moves need no frame of their own: both are used up in one frame and the last position, (7, 8),
  // counts. The button stays held without a second down edge.
  queue.PointerMove({7, 8});
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(7, 8));
}

TEST_F(InputQueueTest, FirstFingerDrivesThePointerAndGetsIdZero) {
  queue.FingerDown(9001, {100, 200});
  queue.FeedFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The id reported is a small number handed out by the queue, not the 9001 that came in.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));

  queue.FingerDown(42, {300, 400});  // a second finger: a touch, not the pointer
  queue.FingerMove(9001, {110, 210});
  queue.FeedFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), Vector2(110, 210));

  // Finger 42 has no event in this frame, so its touch turns from Began to Stationary. The ended
  // touch is still counted, which keeps the count at 2.
  queue.FingerUp(9001, {111, 211});
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  queue.FeedFrame();  // ended touches leave; the free id 0 goes to the next finger
  ASSERT_EQ(Input::touchCount(), 1);
  // Index and id part ways here: finger 42 keeps id 1 but moves to index 0. Finger 7 then takes
  // the free id 0 and yet stands at index 1, behind the older touch.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  queue.FingerDown(7, {1, 1});
  queue.FeedFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  // Nobody held the pointer when finger 7 came down, so it takes it (finger 42 never had it).
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(1, 1));
}

TEST_F(InputQueueTest, QuickTapIsBeganThenEnded) {
  queue.FingerDown(5, {50, 60});
  queue.FingerUp(5, {50, 60});
  queue.FeedFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The tap lasts two frames although both events were queued together; the touch is gone in the
  // third.
  queue.FeedFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  queue.FeedFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputQueueTest, MouseAndFingerDoNotStealThePointerFromEachOther) {
  queue.PointerDown({1, 1});
  queue.FeedFrame();
  queue.FingerDown(3, {50, 50});
  queue.FingerUp(3, {50, 50});
  // The finger's press and release take a frame each, so two are fed before checking that the
  // mouse still holds the button at (1, 1).
  queue.FeedFrame();
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(1, 1));
  queue.PointerUp({2, 2});
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputQueueTest, StrayEventsAreIgnored) {
  queue.PointerUp({1, 1});       // release without a press
  queue.FingerMove(77, {1, 1});  // unknown finger
  queue.FingerUp(78, {1, 1});
  queue.FeedFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputQueueTest, BackKeyIsAnEdgeOfOneFrame) {
  queue.KeyDown(KeyCode::Escape);
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // No key release was queued; the edge ends by itself with the next frame.
  queue.FeedFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Two presses between frames are two frames' presses, in their order; a pointer event queued
// after a waiting key waits with it.
TEST_F(InputQueueTest, QuickKeyPressesComeOnePerFrameInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
  };
  const Case cases[] = {
      {"Tab, Tab", {KeyCode::Tab, KeyCode::Tab}},
      {"Enter, then Tab", {KeyCode::Enter, KeyCode::Tab}},
      {"Shift+Tab, Space, Escape", {KeyCode::BackTab, KeyCode::Space, KeyCode::Escape}},
  };
  const KeyCode all[] = {KeyCode::Escape, KeyCode::Tab, KeyCode::BackTab, KeyCode::Enter,
                         KeyCode::Space};
  // All cases share one queue, so each must leave it empty for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const KeyCode k : c.keys) queue.KeyDown(k);
    for (const KeyCode expected : c.keys) {
      queue.FeedFrame();
      // Checks every listed key, not just the expected one, so a second key slipping into the same
      // frame fails too.
      for (const KeyCode k : all)
        EXPECT_EQ(Input::GetKeyDown(k), k == expected) << static_cast<int>(k);
    }
    queue.FeedFrame();
    EXPECT_FALSE(queue.Pending());
  }
  queue.KeyDown(KeyCode::Tab);
  queue.KeyDown(KeyCode::Tab);
  queue.PointerDown({5, 5});
  queue.FeedFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the press comes after the second Tab";
  // The second Tab and the press share this frame: a pointer event waits behind a queued key but
  // needs no frame after it.
  queue.FeedFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// Typed text takes a key's turn, so "A", Backspace, "é" reach a text field in that order, each in
// a frame of its own, and the text of a frame is gone in the next.
TEST_F(InputQueueTest, TypedTextAndKeysKeepTheirOrder) {
  queue.Text("A");
  queue.KeyDown(KeyCode::Backspace);
  // Both bytes belong to one character and must arrive together in one frame.
  queue.Text("\xC3\xA9");
  queue.Text("");  // nothing typed: no event
  queue.FeedFrame();
  EXPECT_EQ(Input::inputString(), "A");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
  queue.FeedFrame();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  queue.FeedFrame();
  EXPECT_EQ(Input::inputString(), "\xC3\xA9");
  queue.FeedFrame();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_FALSE(queue.Pending());
  // The switch is static and the fixture doesn't restore it, so it is turned on again below.
  // EXPECT doesn't leave the test on a failure, so that line is still reached.
  Input::enabled = false;
  queue.Text("X");
  queue.FeedFrame();
  EXPECT_EQ(Input::inputString(), "") << "input receivers switched off";
  Input::enabled = true;
}

}  // namespace
}  // namespace Engine
