// The safe-area fitter: anchors, banner room, re-application, bindings; the size observer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/layout/IBannerPlaceholderSource.h"
#include "app/layout/SafeAreaFitter.h"
#include "app/layout/ScreenSizeObserver.h"
#include "platform/base/ServiceEvent.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "tests/layout/LayoutTestSupport.h"

using Tamsel::Utils::IBannerPlaceholderSource;
using Tamsel::Utils::SafeAreaFitter;
using Tamsel::Utils::ScreenSizeObserver;
using BannerEdge = IBannerPlaceholderSource::BannerEdge;

namespace {

// Stands for the advertising manager.
class FakeBannerRoom : public Engine::Component, public IBannerPlaceholderSource {
 public:
  // Tests may set this and the edge directly, which raises no event; Change also tells the
  // subscribers.
  float height = 0;
  std::optional<BannerEdge> edge;
  Tamsel::ServiceEvent<> changed;

  float SafeAreaFitterPlaceholderHeight() const override { return height; }
  std::optional<BannerEdge> BannerPlaceholderEdge() const override { return edge; }
  Tamsel::Subscription SubscribePlaceholderHeightChanged(std::function<void()> handler) override {
    // The returned Subscription stands for the binding, and the tests read SubscriberCount on this
    // event to see whether the fitter holds one.
    return changed.Subscribe(std::move(handler));
  }

  void Change(float newHeight) {
    // Stored before the event is raised, so a handler that asks for the height gets the new one.
    height = newHeight;
    changed.Raise();
  }
};

// Anchors are fractions of the screen computed in float, so they are compared within 1e-6, far
// less than one pixel of 1920.
void ExpectAnchors(const Engine::RectTransform& rect, Engine::Vector2 min, Engine::Vector2 max) {
  EXPECT_NEAR(rect.anchorMin->x, min.x, 1e-6);
  EXPECT_NEAR(rect.anchorMin->y, min.y, 1e-6);
  EXPECT_NEAR(rect.anchorMax->x, max.x, 1e-6);
  EXPECT_NEAR(rect.anchorMax->y, max.y, 1e-6);
}

// Builds a canvas with one panel that carries the fitter, on a 1080 x 1920 screen with insets at
// top and bottom.
class SafeAreaFitterTest : public LayoutTest::ScreenFixture {
 protected:
  void SetUp() override {
    // Has to come first: the base resets the size, density and safe area, and would wipe out the
    // values set below.
    ScreenFixture::SetUp();
    SetScreen(1080, 1920, 480);
    // A notch at the top (60 pixels) and a gesture bar at the bottom (60 pixels).
    Engine::Screen::SetSafeArea({0, 60, 1080, 1800});
  }

  // GoogleTest runs the constructor before SetUp, so the panel is built before the test's screen
  // is set. The tests apply the area later, through Frame or ApplySafeArea.
  SafeAreaFitterTest() {
    Engine::GameObject& canvasObject = scene.CreateGameObject("canvas");
    canvasObject.AddComponent<Engine::Canvas>();
    Engine::GameObject& panel = scene.CreateGameObject("panel", canvasObject);
    rect = &panel.AddComponent<Engine::RectTransform>();
    // Offsets other than zero, so that a test can see the fitter clear them.
    rect->anchoredPosition = {5, 7};
    rect->sizeDelta = {-10, -20};
    fitter = &panel.AddComponent<SafeAreaFitter>();
  }

  // Tests call this before the first Frame, so the source is already in the scene when the fitter
  // starts.
  FakeBannerRoom& AddBannerRoom(float height, std::optional<BannerEdge> edge) {
    auto& room = scene.CreateGameObject("ads").AddComponent<FakeBannerRoom>();
    room.height = height;
    room.edge = edge;
    return room;
  }
  ScreenSizeObserver& AddObserver() {
    return scene.CreateGameObject("observer").AddComponent<ScreenSizeObserver>();
  }
  void Frame() { scene.Step(1.0f / 60); }

  // A member of the fixture, so it is destroyed only after TearDown has reset the screen.
  Engine::Scene scene;
  Engine::RectTransform* rect = nullptr;
  SafeAreaFitter* fitter = nullptr;
};

TEST_F(SafeAreaFitterTest, AnchorsFollowTheSafeAreaOnTheEdgesAsked) {
  struct Case {
    std::string name;
    bool left, top, right, bottom;
    Engine::Rect safeArea;
    Engine::Vector2 min, max;
  };
  // The rectangle is x, y, width, height with y counted from the bottom: the right edge is 40 +
  // 1000 = 1040 and the top edge 60 + 1800 = 1860. An edge left out goes to the screen's border, 0
  // or 1.
  const Engine::Rect cutouts{40, 60, 1000, 1800};
  const std::vector<Case> cases = {
      {"all edges",
       true,
       true,
       true,
       true,
       cutouts,
       {40 / 1080.0f, 60 / 1920.0f},
       {1040 / 1080.0f, 1860 / 1920.0f}},
      {"left and top left out",
       false,
       false,
       true,
       true,
       cutouts,
       {0, 60 / 1920.0f},
       {1040 / 1080.0f, 1}},
      {"right and bottom left out",
       true,
       true,
       false,
       false,
       cutouts,
       {40 / 1080.0f, 0},
       {1, 1860 / 1920.0f}},
      {"no cut-outs", true, true, true, true, {}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Screen::SetSafeArea(c.safeArea);
    fitter->applyLeft = c.left;
    fitter->applyTop = c.top;
    fitter->applyRight = c.right;
    fitter->applyBottom = c.bottom;
    // The case before has set both to zero, so they are put back to prove that each application
    // clears them.
    rect->anchoredPosition = {5, 7};
    rect->sizeDelta = {-10, -20};
    fitter->ApplySafeArea();
    ExpectAnchors(*rect, c.min, c.max);
    EXPECT_EQ(rect->anchoredPosition, (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->sizeDelta, (Engine::Vector2{0, 0}));
  }
}

TEST_F(SafeAreaFitterTest, TheStartStepApplies) {
  // Nothing calls ApplySafeArea here; the first step of the scene has to do it.
  Frame();
  ExpectAnchors(*rect, {0, 60 / 1920.0f}, {1, 1860 / 1920.0f});
  EXPECT_EQ(rect->sizeDelta, (Engine::Vector2{0, 0}));
}

TEST_F(SafeAreaFitterTest, TheBannerPlaceholderIsTakenOffItsEdge) {
  struct Case {
    std::string name;
    std::optional<BannerEdge> edge;
    Engine::Vector2 min, max;
  };
  // For the top banner the upper anchor drops from 1860 to 1860 - 150 = 1710 and the lower one
  // stays at 60.
  const std::vector<Case> cases = {
      // The lower anchor rises by 150 / 1920 on top of the 60-pixel inset; the top stays.
      {"bottom banner", BannerEdge::Bottom, {0, 210 / 1920.0f}, {1, 1860 / 1920.0f}},
      {"top banner", BannerEdge::Top, {0, 60 / 1920.0f}, {1, 1710 / 1920.0f}},
      {"no banner placement", std::nullopt, {0, 60 / 1920.0f}, {1, 1860 / 1920.0f}},
  };
  FakeBannerRoom& room = AddBannerRoom(150, std::nullopt);
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room.edge = c.edge;
    // Setting the edge raises no event, so the fitter is asked directly.
    fitter->ApplySafeArea();
    ExpectAnchors(*rect, c.min, c.max);
  }
}

TEST_F(SafeAreaFitterTest, ReappliesWhenThePlaceholderHeightMovesByAThousandthOrMore) {
  FakeBannerRoom& room = AddBannerRoom(150, BannerEdge::Bottom);
  Frame();
  ExpectAnchors(*rect, {0, 210 / 1920.0f}, {1, 1860 / 1920.0f});
  // The first frame has bound the fitter to the placeholder event, which the calls to Change below
  // depend on.
  EXPECT_EQ(room.changed.SubscriberCount(), 1u);

  // The safe area changes unannounced; only a re-application would show it.
  Engine::Screen::SetSafeArea({0, 100, 1080, 1700});
  // A move of 0.0005 is below the threshold, so the anchors still show the old safe area.
  room.Change(150.0005f);
  ExpectAnchors(*rect, {0, 210 / 1920.0f}, {1, 1860 / 1920.0f});

  // Now the height is 0.002 above the 150 first applied, so the new area is read as well: the
  // bottom is 100 + 150.002 = 250.002 and the top 100 + 1700 = 1800.
  room.Change(150.002f);
  ExpectAnchors(*rect, {0, 250.002f / 1920.0f}, {1, 1800 / 1920.0f});

  // With no placeholder height only the inset of 100 is left at the bottom.
  room.Change(0);
  ExpectAnchors(*rect, {0, 100 / 1920.0f}, {1, 1800 / 1920.0f});
}

TEST_F(SafeAreaFitterTest, ReappliesOnEveryScreenSizeChange) {
  ScreenSizeObserver& observer = AddObserver();
  Frame();
  EXPECT_EQ(observer.SizeChanged.SubscriberCount(), 1u);
  ExpectAnchors(*rect, {0, 60 / 1920.0f}, {1, 1860 / 1920.0f});

  // Rotated: the cut-out is on the left now.
  Engine::Screen::SetSize(1920, 1080);
  // Set before the step, because the fitter reads the safe area when the observer reports the new
  // size during that frame.
  Engine::Screen::SetSafeArea({60, 0, 1800, 1080});
  Frame();
  ExpectAnchors(*rect, {60 / 1920.0f, 0}, {1860 / 1920.0f, 1});

  // A fired notification re-applies without a size change.
  Engine::Screen::SetSafeArea({0, 0, 1920, 1080});
  // Applied within the call itself; no frame runs before the anchors are checked.
  observer.FireSizeChanged();
  ExpectAnchors(*rect, {0, 0}, {1, 1});
}

TEST_F(SafeAreaFitterTest, BindsOnceAndUnbindsWhenSwitchedOff) {
  FakeBannerRoom& room = AddBannerRoom(0, BannerEdge::Bottom);
  ScreenSizeObserver& observer = AddObserver();
  Frame();
  // A second frame must not add a second subscription.
  Frame();
  EXPECT_EQ(room.changed.SubscriberCount(), 1u);
  EXPECT_EQ(observer.SizeChanged.SubscriberCount(), 1u);

  // Deactivating the object drops both subscriptions at once, without waiting for a frame.
  fitter->gameObject().SetActive(false);
  EXPECT_EQ(room.changed.SubscriberCount(), 0u);
  EXPECT_EQ(observer.SizeChanged.SubscriberCount(), 0u);

  // Switched off, a placeholder change does not reach it.
  rect->sizeDelta = {3, 3};
  room.Change(150);
  EXPECT_EQ(rect->sizeDelta, (Engine::Vector2{3, 3}));

  // Back on, it binds again and the changed height applies at once.
  fitter->gameObject().SetActive(true);
  EXPECT_EQ(room.changed.SubscriberCount(), 1u);
  EXPECT_EQ(observer.SizeChanged.SubscriberCount(), 1u);
  // No frame has run since the switch, so activation itself applies the area: 60 + 150 = 210.
  ExpectAnchors(*rect, {0, 210 / 1920.0f}, {1, 1860 / 1920.0f});
}

TEST_F(SafeAreaFitterTest, OutlivesTheManagerAndTheObserver) {
  FakeBannerRoom& room = AddBannerRoom(150, BannerEdge::Bottom);
  ScreenSizeObserver& observer = AddObserver();
  Frame();
  // Both sources go while the fitter is still bound to them, and the next frame must run without
  // them.
  scene.Destroy(room.gameObject());
  scene.Destroy(observer.gameObject());
  Frame();
  EXPECT_EQ(ScreenSizeObserver::Instance(), nullptr);

  // Without a manager the placeholder counts as 0 and no edge is adjusted.
  fitter->ApplySafeArea();
  ExpectAnchors(*rect, {0, 60 / 1920.0f}, {1, 1860 / 1920.0f});
  // Switching off and on again makes the fitter unbind and bind with both sources gone.
  fitter->gameObject().SetActive(false);
  fitter->gameObject().SetActive(true);
}

class ScreenSizeObserverTest : public LayoutTest::ScreenFixture {};

TEST_F(ScreenSizeObserverTest, RaisesOncePerFrameWithANewSize) {
  Engine::Scene scene;
  auto& observer = scene.CreateGameObject("observer").AddComponent<ScreenSizeObserver>();
  int raised = 0;
  observer.SizeChanged.AddListener([&] { ++raised; });
  // The first step must not raise: the size found at the start is the one later frames are
  // compared with.
  scene.Step(0.016f);
  EXPECT_EQ(ScreenSizeObserver::Instance(), &observer);
  EXPECT_EQ(raised, 0);

  struct Step {
    int width, height;
    // The running total, not the count for this step, so a repeated size keeps the number before
    // it.
    int raisedAfter;
  };
  const std::vector<Step> steps = {
      {480, 800, 0},   // unchanged
      {481, 800, 1},   // width
      {481, 801, 2},   // height
      {600, 1000, 3},  // both: once
      {600, 1000, 3},
  };
  for (const Step& s : steps) {
    Engine::Screen::SetSize(s.width, s.height);
    scene.Step(0.016f);
    EXPECT_EQ(raised, s.raisedAfter) << s.width << "x" << s.height;
  }
  // FireSizeChanged raises whether or not the size has changed, while CheckSizeChanged raises
  // nothing for a size already seen, so the total stays at 4.
  observer.FireSizeChanged();
  EXPECT_EQ(raised, 4);
  observer.CheckSizeChanged();
  EXPECT_EQ(raised, 4);
}

}  // namespace
