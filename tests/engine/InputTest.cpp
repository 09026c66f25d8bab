// Input edges per frame, the input switch, the screen's defaults and the estimated text metrics.
#include <gtest/gtest.h>

#include "platform/engine/DrawList.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

// Drives the static input state through InputFeed and reads it back through Input, then checks the
// screen values and the estimated text size. A frame opens with BeginFrame, which drops the edges
// of the previous frame; events fed after it set new edges and the held state. Because this state
// is static, the fixture resets it around each of its tests.
class InputTest : public testing::Test {
 protected:
  void SetUp() override { InputFeed::Reset(); }
  void TearDown() override {
    InputFeed::Reset();
    // The switch is put back separately, so a test that turns it off cannot silence the tests
    // after it.
    Input::enabled = true;
  }
};

TEST_F(InputTest, ButtonEdgesLastOneFrameAndAQuickClickShowsBoth) {
  InputFeed::BeginFrame();
  InputFeed::PointerDown({10, 20});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  InputFeed::BeginFrame();
  InputFeed::PointerMove({30, 40});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));
  InputFeed::BeginFrame();
  InputFeed::PointerUp({31, 41});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Both edges are kept apart from the held state. If they were worked out by comparing held
  // states between frames, this click would vanish, since the button is up at both ends.
  InputFeed::BeginFrame();  // down and up between two frames
  InputFeed::PointerDown({1, 1});
  InputFeed::PointerUp({1, 1});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, SwitchedOffInputReportsNothingPressed) {
  InputFeed::BeginFrame();
  InputFeed::PointerDown({1, 1});
  InputFeed::SetTouches({Touch{7, {1, 1}, TouchPhase::Began}});
  InputFeed::KeyDown(KeyCode::Escape);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Turning the switch off hides input already fed in this frame, so the same queries that just
  // succeeded now report nothing.
  Input::enabled = false;
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Input::enabled = true;
  InputFeed::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range: an empty touch
}

// The back key is taken once per frame; the move to the background is refused for half a second
// (real time) after a back key closed something.
TEST_F(InputTest, TheBackKeyIsTakenOncePerFrameAndGuardedAfterAClose) {
  struct Case {
    const char* name;
    bool firstCloses;     // the first press closes something
    int framesBetween;    // frames of 1/60 s between the two presses
    bool secondMayLeave;  // the second press may send the game to the background
  };
  const Case cases[] = {
      {"right after a close", true, 1, false},
      {"a moment after a close", true, 20, false},
      {"half a second after a close", true, 30, true},
      {"after a press that closed nothing", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    InputFeed::Reset();
    Time::BeginFrame(1.0f / 60);
    InputFeed::BeginFrame();
    InputFeed::KeyDown(KeyCode::Escape);
    EXPECT_TRUE(BackKey::Pending());
    EXPECT_TRUE(BackKey::Take(c.firstCloses));
    EXPECT_FALSE(BackKey::Pending()) << "taken for the rest of the frame";
    EXPECT_FALSE(BackKey::Take());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the raw key is still seen";
    for (int i = 0; i < c.framesBetween; ++i) {
      Time::BeginFrame(1.0f / 60);
      InputFeed::BeginFrame();
    }
    EXPECT_FALSE(BackKey::Pending());
    InputFeed::KeyDown(KeyCode::Escape);
    EXPECT_EQ(BackKey::TakeForBackground(), c.secondMayLeave);
    EXPECT_FALSE(BackKey::Pending());
  }
  Time::Reset();
}

TEST(ScreenTest, AnEmptySafeAreaMeansTheWholeScreen) {
  Screen::SetSize(1080, 1920);
  // An empty rectangle stands for the full size, so callers never have to handle a safe area
  // without extent.
  Screen::SetSafeArea({});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
  Screen::SetSafeArea({0, 48, 1080, 1800});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 48, 1080, 1800}));
  Screen::SetDpi(-1);  // what some displays answer: "unknown"
  EXPECT_EQ(Screen::dpi(), 0);
  Screen::SetSafeArea({});
  Screen::SetSize(480, 800);
}

TEST(TextBackendTest, TheEstimateCountsCharactersNotBytes) {
  SetTextBackend(nullptr);
  const Vector2 ascii = TextBackend().Measure("Sans", 20, "abcd");
  // In UTF-8 these four letters take eight bytes, so a width based on bytes would come out twice
  // that of "abcd".
  EXPECT_EQ(TextBackend().Measure("Sans", 20, "äöüß").x, ascii.x);
  // The line height exceeds the font size, and the ascent is only part of that height.
  EXPECT_GT(ascii.y, 20);
  EXPECT_LT(TextBackend().Ascent("Sans", 20), ascii.y);
}

}  // namespace
