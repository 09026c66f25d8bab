// The idle frame-rate governor and the components that feed it.
#include <gtest/gtest.h>

#include "app/startup/FPSManager.h"
#include "app/startup/IdleButtonStateTracker.h"
#include "app/startup/PreventIdleWhileActive.h"
#include "app/startup/PreventIdleWhileScrolling.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Tween.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"

using namespace TestSupport;
using Tamsel::FPSManager;

namespace {

// The governor is run in a scene stepped by hand, and the target frame rate it asks for is read
// back: 30 when idle, 60 while anything counts as active. Activity reaches it in two ways: its own
// per-frame checks of tweens and the pointer, and a counter that feeder components raise and
// lower. A feeder must take back exactly what it added, or the counter never returns to zero or
// falls below it. The fixture resets the engine state, adds the governor and runs one frame, so
// its tests start at the idle rate.
class FPSManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the governor is created, because the target rate is process-wide and would
    // otherwise carry over from an earlier test.
    ResetEngineState();
    // The button test relies on this size: its pointer position 240, 400 is the centre of 480 x
    // 800.
    Engine::Screen::SetSize(480, 800);
    manager = &scene.CreateGameObject("FPSManager").AddComponent<FPSManager>();
    Frame(scene);
  }
  int Fps() const { return Engine::FrameRate::target(); }

  Engine::Scene scene;
  // Points at a component that lives in the scene, so it is valid only as long as the scene is.
  FPSManager* manager = nullptr;
};

TEST_F(FPSManagerTest, AnIdleScreenAtCreationAsksForTheIdleRate) {
  EXPECT_TRUE(manager->IsIdle());
  EXPECT_EQ(Fps(), 30);
}

TEST_F(FPSManagerTest, TheCounterKeepsTheDefaultRateUntilItReturnsToZero) {
  // The setter takes the new total, not a change: 2, 1, 0 stands for two active objects leaving
  // one after the other.
  manager->SetActiveObjectsCounter(2);
  EXPECT_EQ(Fps(), 60);
  manager->SetActiveObjectsCounter(1);
  EXPECT_EQ(Fps(), 60);
  manager->SetActiveObjectsCounter(0);
  EXPECT_EQ(Fps(), 30);
}

TEST_F(FPSManagerTest, ANegativeCounterIsReportedAndPinnedSoTheRateStaysAtTheDefault) {
  TestSupport::LogCapture capture;
  manager->SetActiveObjectsCounter(-1);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 99999999);
  EXPECT_EQ(Fps(), 60);
  EXPECT_TRUE(capture.Contains("FPSManager: Tried to set active object counter below 0"));
  // A late decrement brings the pinned counter to 99999998, still far above zero, so unbalanced
  // calls cannot bring the idle rate back.
  manager->SetActiveObjectsCounter(manager->ActiveObjectsCounter() - 1);
  Frames(scene, 5);
  EXPECT_EQ(Fps(), 60);
}

TEST_F(FPSManagerTest, TweenAndPointerChangingInOneFrameAreTakenOneFrameApart) {
  float value = 0;
  Engine::Tween tween =
      scene.tweens()
          .To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
          .SetLoops(-1);
  // The tween and the press both start before the first frame, and one change is taken per frame,
  // so two frames are needed before both count.
  Engine::InputFeed::PointerDown({100, 100});
  Frame(scene);  // the tween is taken
  Frame(scene);  // then the pointer
  EXPECT_EQ(Fps(), 60);

  // Both end in one frame: the tween change is taken and the step ends, so the held pointer
  // still counts; the release is taken in the next frame.
  tween.Kill();
  Engine::InputFeed::PointerUp({100, 100});
  Frame(scene);
  EXPECT_EQ(Fps(), 60);
  EXPECT_FALSE(manager->IsIdle());
  Frame(scene);
  EXPECT_EQ(Fps(), 30);
  EXPECT_TRUE(manager->IsIdle());
}

TEST_F(FPSManagerTest, SwitchedOffChecksIgnoreTweensAndThePointer) {
  manager->autoCheckTweens = false;
  manager->autoCheckMouseButton0 = false;
  float value = 0;
  scene.tweens().To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  Engine::InputFeed::PointerDown({100, 100});
  // Three frames are more than the two that a tween and a press need to be taken one after the
  // other, so a check still running would show.
  Frames(scene, 3);
  EXPECT_EQ(Fps(), 30);
}

TEST_F(FPSManagerTest, AnActiveObjectForTimeLastsItsSecondsAndOneFrameMore) {
  manager->AddActiveObjectForTime(0.1f);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 1);
  Frames(scene, 6);  // 0.1 s of frames: the wait is over at the sixth
  EXPECT_EQ(manager->ActiveObjectsCounter(), 1);
  // The count is taken back one frame after the wait ends, so it drops in the seventh frame, about
  // 0.117 s after the call.
  Frames(scene, 1);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 0);
  EXPECT_EQ(Fps(), 30);
}

TEST_F(FPSManagerTest, PreventIdleWhileActiveCountsWhileEnabledOnly) {
  Engine::GameObject& panel = scene.CreateGameObject("Panel");
  panel.AddComponent<Tamsel::PreventIdleWhileActive>();
  // The component counts as soon as it is added to an active object; no frame has run in between.
  EXPECT_EQ(manager->ActiveObjectsCounter(), 1);
  EXPECT_EQ(Fps(), 60);
  panel.SetActive(false);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 0);
  panel.SetActive(true);
  panel.SetActive(false);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 0);
  EXPECT_EQ(Fps(), 30);
}

TEST(FPSManagerAbsentTest, FeedersDoNothingWithoutAGovernorAndNeverTakeBackWhatTheyDidNotAdd) {
  ResetEngineState();
  Engine::Scene scene;
  Engine::GameObject& panel = scene.CreateGameObject("Panel");
  // With no governor in the scene there is no counter to raise, and the component has to remember
  // that it added nothing.
  panel.AddComponent<Tamsel::PreventIdleWhileActive>();
  Frame(scene);
  // A governor arriving later must not be driven below zero by the earlier activation.
  auto& manager = scene.CreateGameObject("FPSManager").AddComponent<FPSManager>();
  TestSupport::LogCapture capture;
  // A plain decrement here would take the counter from 0 to -1, which pins it at 99999999 and
  // holds the rate at 60 for good.
  panel.SetActive(false);
  EXPECT_EQ(manager.ActiveObjectsCounter(), 0);
  EXPECT_FALSE(capture.Contains("below 0"));
}

struct ScrollCase {
  Engine::Vector2 velocity;
  bool moving;
};

// Joins the governor fixture with a parameter, so each velocity gets a new scene and governor.
class PreventIdleWhileScrollingTest : public FPSManagerTest,
                                      public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PreventIdleWhileScrollingTest, VelocityBeyondTheThresholdCountsAsMoving) {
  Engine::GameObject& view = scene.CreateGameObject("Scroll");
  view.AddComponent<Engine::RectTransform>();
  auto& scroll = view.AddComponent<Engine::ScrollRect>();
  scroll.inertia = false;
  auto& watcher = view.AddComponent<Tamsel::PreventIdleWhileScrolling>();
  Frame(scene);
  scroll.velocity = GetParam().velocity;
  Frame(scene);
  EXPECT_EQ(watcher.IsMoving(), GetParam().moving);
  EXPECT_EQ(manager->ActiveObjectsCounter(), GetParam().moving ? 1 : 0);
  // Disabled while moving, it takes its count back.
  view.SetActive(false);
  // Holds for the still cases too: they added nothing, so disabling must leave the counter at 0
  // instead of pushing it below.
  EXPECT_EQ(manager->ActiveObjectsCounter(), 0);
}

// The small values sit on both sides of the threshold: 0.0001 on both axes is still, 0.0002 on a
// single axis is moving. The negative ones show that size counts, not direction.
INSTANTIATE_TEST_SUITE_P(Velocities, PreventIdleWhileScrollingTest,
                         ::testing::Values(ScrollCase{{0, 0}, false},
                                           ScrollCase{{0.0001f, -0.0001f}, false},
                                           ScrollCase{{0.0002f, 0}, true},
                                           ScrollCase{{0, -0.0002f}, true},
                                           ScrollCase{{-50, 300}, true}));

TEST_F(FPSManagerTest, PreventIdleWhileScrollingCountsOnceFromMovingToStill) {
  Engine::GameObject& view = scene.CreateGameObject("Scroll");
  view.AddComponent<Engine::RectTransform>();
  auto& scroll = view.AddComponent<Engine::ScrollRect>();
  scroll.inertia = false;
  view.AddComponent<Tamsel::PreventIdleWhileScrolling>();
  Frame(scene);
  scroll.velocity = {0, 5};
  // Three moving frames add 1, not 3, because the watcher acts on the change from still to moving
  // and not on each frame.
  Frames(scene, 3);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 1);
  scroll.velocity = {0, 0};
  Frames(scene, 3);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 0);
}

TEST_F(FPSManagerTest, ATintedButtonCountsItsFadeOnPointerChangesAndAPlainOneDoesNot) {
  Engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<Engine::RectTransform>();
  canvasObject.AddComponent<Engine::Canvas>();
  // The raycaster, the image and the event system below together let a pointer press find the
  // button.
  canvasObject.AddComponent<Engine::GraphicRaycaster>();
  Engine::GameObject& buttonObject = scene.CreateGameObject("Button", canvasObject);
  auto& rect = buttonObject.AddComponent<Engine::RectTransform>();
  rect.sizeDelta = {100, 50};  // centred: pixels 190..290 x 375..425
  buttonObject.AddComponent<Engine::Image>();
  auto& button = buttonObject.AddComponent<Engine::Button>();
  button.colors.fadeDuration = 0.2f;
  buttonObject.AddComponent<Tamsel::IdleButtonStateTracker>();
  scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
  // A held pointer would by itself keep the rate at 60 and hide whether the tracker had counted
  // anything.
  manager->autoCheckMouseButton0 = false;
  Frame(scene);

  Engine::InputFeed::PointerDown({240, 400});
  Frame(scene);
  // The exact count is left open while the pointer is down; the zero after the release shows that
  // whatever was added is taken back.
  EXPECT_GE(manager->ActiveObjectsCounter(), 1);
  EXPECT_EQ(Fps(), 60);
  Engine::InputFeed::PointerUp({240, 400});
  Frame(scene);
  // At 60 frames a second, 0.3 s is 18 frames; one more for taking the count back makes 19, so 20
  // are enough.
  Frames(scene, 20);  // 0.3 s of fade allowance and a frame
  EXPECT_EQ(manager->ActiveObjectsCounter(), 0);
  EXPECT_EQ(Fps(), 30);

  // Without a transition there is no fade to keep smooth, so the same press must leave the counter
  // at 0.
  button.transition = Engine::Button::Transition::None;
  Engine::InputFeed::PointerDown({240, 400});
  Frame(scene);
  EXPECT_EQ(manager->ActiveObjectsCounter(), 0);
  Engine::InputFeed::PointerUp({240, 400});
  Frame(scene);
}

}  // namespace
