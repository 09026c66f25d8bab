// The gesture recogniser fed through the headless backend: threshold, clicks, cancellation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/layout/ScreenUtils.h"
#include "game/input/GestureHandler.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Tamsel::Utils::DraggingEventArgs;
using Tamsel::Utils::DragStartedEventArgs;
using Tamsel::Utils::GestureHandler;
using Tamsel::Utils::MouseDownEventArgs;
using Events = std::vector<std::string>;

// A 320-dpi screen with a camera, the gesture handler and a panel in the top-left quarter.
class GestureHandlerTest : public testing::Test {
 protected:
  // The time, the input feed and the cached dpi are process-wide, so they are reset before the
  // backend exists; otherwise an earlier test's clock, pointer or density would leak into this
  // one.
  void SetUp() override {
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    // Must happen before the threshold is first asked for: the drag tests count on it being
    // derived from this screen's 320 dpi.
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
    hb = std::make_unique<Engine::HeadlessBackend>(
        Engine::HeadlessOptions{400, 400, 320, 1.0f / 60});
    Engine::Scene& scene = hb->scene();
    camera = &scene.CreateGameObject("Camera").AddComponent<Engine::Camera>();
    scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject& panel = scene.CreateGameObject("Panel", canvas);
    auto& rect = panel.AddComponent<Engine::RectTransform>();
    // The anchors are fractions of the canvas with y going up, and the zero sizeDelta adds nothing
    // to them. On the 400 x 400 screen the panel covers x 0 to 200 and y 200 to 400, so (100, 300)
    // hits it and (300, 100) misses it.
    rect.anchorMin = {0, 0.5f};
    rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    panel.AddComponent<Engine::Image>();
    gestures = &scene.CreateGameObject("Gestures").AddComponent<GestureHandler>();
    gestures->targetCamera = camera;
    // The listeners are attached before the first frame, so the log holds whatever the handler
    // raises from its start on.
    Record();
    // One frame lets the components start before a test queues its first pointer event.
    hb->Step();
  }
  void TearDown() override {
    // The camera and gesture pointers lead into this scene and dangle from here on. The shared
    // state is reset only after the scene that used it is gone.
    hb.reset();
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
  }

  // Each listener appends a short name, so the order of the log is the order in which the events
  // were raised. The argument records arrive by reference, and writing to them is how a listener
  // answers the handler; the cancel flags are read when the event comes, so a test can change them
  // between presses.
  void Record() {
    gestures->MouseDown.AddListener([this](MouseDownEventArgs& e) {
      events.push_back("down");
      // The address is kept and not a copy, so a test can compare the identity of two records
      // without reading them.
      mouseDownArgs.push_back(&e);
      // The flag clears itself, so it suppresses one press and the next one is heard normally.
      if (cancelNextPress) {
        e.CancelUntilNextClick = true;
        cancelNextPress = false;
      }
    });
    gestures->MouseMove.AddListener([this](Vector3) { events.push_back("move"); });
    gestures->MouseUp.AddListener([this](Vector3) { events.push_back("up"); });
    gestures->Clicked.AddListener([this](Vector3) { events.push_back("click"); });
    gestures->DragStarted.AddListener([this](DragStartedEventArgs& e) {
      events.push_back("dragStarted");
      dragStartedAt = e.WorldPosition;
      // Assigned on each call, whether true or false, so the result follows the fixture's flag and
      // not a value left in the record.
      e.Cancel = cancelDragStart;
    });
    gestures->Dragging.AddListener([this](DraggingEventArgs& e) {
      events.push_back("dragging");
      e.Cancel = cancelDragging;
    });
    gestures->DragFinished.AddListener([this] { events.push_back("dragFinished"); });
  }

  // Down, Move and Up queue one pointer event and run one frame, so the recogniser has dealt with
  // it when they return. Queuing two events before a step would test something else.
  void Down(Vector2 p) {
    hb->PointerDown(p);
    hb->Step();
  }
  void Move(Vector2 p) {
    hb->PointerMove(p);
    hb->Step();
  }
  void Up(Vector2 p) {
    hb->PointerUp(p);
    hb->Step();
  }
  // The parameter hides the member of the same name; being static, the helper sees just the log it
  // is given.
  static int Count(const Events& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }

  std::unique_ptr<Engine::HeadlessBackend> hb;
  Engine::Camera* camera = nullptr;
  GestureHandler* gestures = nullptr;
  // Tests clear this between presses when they want to compare the complete log of the later one.
  Events events;
  std::vector<const MouseDownEventArgs*> mouseDownArgs;
  bool cancelNextPress = false;
  bool cancelDragStart = false;
  bool cancelDragging = false;
  Vector3 dragStartedAt;
};

TEST_F(GestureHandlerTest, At320DpiADragNeedsMoreThan24Pixels) {
  EXPECT_FLOAT_EQ(gestures->PixelDragThreshold(), 24);
  Down({300, 100});
  // 324 - 300 = 24 equals the threshold and the comparison is strict, so the state stays Waiting;
  // half a pixel more starts the drag.
  Move({324, 100});  // exactly the threshold: not beyond it
  EXPECT_EQ(Count(events, "dragStarted"), 0);
  EXPECT_EQ(gestures->dragState(), GestureHandler::DragState::Waiting);
  Move({324.5f, 100});
  EXPECT_EQ(Count(events, "dragStarted"), 1);
  EXPECT_EQ(gestures->dragState(), GestureHandler::DragState::Dragging);
  // The handler reports world positions, so the press point goes through the same camera before
  // the comparison. The expected x belongs to 300, not to the 324.5 where the threshold was
  // crossed.
  const Vector3 pressWorld = camera->ScreenToWorldPoint({300, 100, 0});
  EXPECT_FLOAT_EQ(dragStartedAt.x, pressWorld.x) << "the drag starts where the press was";
  Move({330, 120});
  Up({330, 120});
  EXPECT_EQ(Count(events, "dragFinished"), 1);
  EXPECT_EQ(Count(events, "click"), 0);
  // A finished drag raises dragFinished first and the general release event after it.
  EXPECT_EQ(events.back(), "up");
  EXPECT_EQ(gestures->dragState(), GestureHandler::DragState::Finished);
}

TEST_F(GestureHandlerTest, AReleaseBeforeTheThresholdIsAClickThenMouseUp) {
  Down({300, 100});
  // Ten pixels on both axes is about 14.1 in a straight line, still below 24, so the release
  // counts as a click.
  Move({310, 110});
  Up({310, 110});
  EXPECT_EQ(events, (Events{"down", "move", "click", "up"}))
      << "the move while held, then the click before the release event";
}

TEST_F(GestureHandlerTest, AMouseDownHandlerCanSuppressTheWholePress) {
  cancelNextPress = true;
  Down({300, 100});
  // 80 pixels is far beyond the threshold, so the silence comes from the cancelled press and not
  // from too short a move.
  Move({380, 100});
  Up({380, 100});
  EXPECT_EQ(events, (Events{"down"})) << "no move, drag, click or mouse-up for that press";
  events.clear();
  Down({300, 100});
  Up({300, 100});
  EXPECT_EQ(events, (Events{"down", "click", "up"})) << "the next press is heard again";
  // An assertion that stops the test, because the next line indexes both entries.
  ASSERT_EQ(mouseDownArgs.size(), 2u);
  EXPECT_EQ(mouseDownArgs[0], mouseDownArgs[1]) << "one argument record, reused";
}

TEST_F(GestureHandlerTest, CancelledDragsRaiseNoMoreDragEvents) {
  struct Case {
    const char* name;
    bool cancelStart, cancelDragging;
    // Cancelling at the start leaves no dragging event. Cancelling from a dragging event leaves
    // one, since that event has to be raised before its listener can refuse the rest.
    int draggingEvents;
  };
  // Both cases run on one handler, so the second also shows that a cancelled drag does not carry
  // over to the next press.
  for (const Case c :
       {Case{"start cancelled", true, false, 0}, Case{"dragging cancelled", false, true, 1}}) {
    events.clear();
    cancelDragStart = c.cancelStart;
    cancelDragging = c.cancelDragging;
    Down({300, 100});
    // 40 pixels crosses the threshold and raises dragStarted; if that is not refused, the first
    // dragging event follows in the same frame. The move to 360 then shows whether more would
    // come.
    Move({340, 100});
    Move({360, 100});
    Up({360, 100});
    EXPECT_EQ(Count(events, "dragStarted"), 1) << c.name;
    EXPECT_EQ(Count(events, "dragging"), c.draggingEvents) << c.name;
    EXPECT_EQ(Count(events, "dragFinished"), 0) << c.name;
    EXPECT_EQ(Count(events, "click"), 0) << c.name;
    EXPECT_EQ(events.back(), "up") << c.name;
  }
}

TEST_F(GestureHandlerTest, WithoutClicksEveryMoveDragsAtOnce) {
  gestures->allowClicks = false;
  Down({300, 100});
  // A single pixel is enough here, and the one move raises both dragStarted and dragging.
  Move({301, 100});
  EXPECT_EQ(Count(events, "dragStarted"), 1);
  EXPECT_EQ(Count(events, "dragging"), 1);
  Up({301, 100});
  events.clear();
  Down({300, 100});
  hb->PointerUp({300, 100});
  hb->Step();
  EXPECT_EQ(events, (Events{"down", "up"})) << "a release without a move is no click";
}

TEST_F(GestureHandlerTest, OverAnInterfaceElementTheRecogniserCanStayOut) {
  gestures->preventMouseDownOverUI = true;
  Down({100, 300});  // on the panel
  // Both points lie on the panel and are 60 pixels apart, which would be a drag on free ground.
  Move({160, 300});
  Up({160, 300});
  EXPECT_EQ(Count(events, "dragStarted"), 0);
  EXPECT_EQ(Count(events, "click"), 0);
  EXPECT_EQ(events.back(), "up");
  events.clear();
  Down({300, 100});  // beside it
  Up({300, 100});
  EXPECT_EQ(events, (Events{"down", "click", "up"}));
}

TEST_F(GestureHandlerTest, ResetStateRefusesMovesUntilTheNextPress) {
  Down({300, 100});
  Move({340, 100});
  // Called in the middle of a drag: the rest of this press then raises nothing, not even
  // dragFinished or up, until a new press sets the state back to Waiting.
  gestures->ResetState();
  events.clear();
  Move({360, 100});
  Up({360, 100});
  EXPECT_TRUE(events.empty());
  Down({300, 100});
  EXPECT_EQ(events, (Events{"down"}));
  EXPECT_EQ(gestures->dragState(), GestureHandler::DragState::Waiting);
}

}  // namespace
