// Scroll views: normalized position both ways, content smaller than the view, drags with
// elastic edges, inertia and change events.
#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

// A 100 x 100 viewport at the lower-left of a 400 x 400 canvas (scale 1) holding content of
// 300 x 400 anchored at its top-left, as a word list's columns would be.
class UIScrollRect : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    InputFeed::Reset();
    Screen::SetSize(400, 400);
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    GameObject& view = scene.CreateGameObject("Scroll view", root);
    RectTransform& v = view.AddComponent<RectTransform>();
    v.anchorMin = v.anchorMax = v.pivot = {0, 0};
    v.sizeDelta = {100, 100};
    view.AddComponent<Image>();  // what the pointer hits
    GameObject& c = scene.CreateGameObject("Content", view);
    content = &c.AddComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->sizeDelta = {300, 400};
    scroll = &view.AddComponent<ScrollRect>();
    scroll->content = content;
    scene.CreateGameObject("Events").AddComponent<EventSystem>();
    Frame();
  }
  void TearDown() override { InputFeed::Reset(); }

  void Frame() {
    scene.Step(0.02f);
    InputFeed::BeginFrame();
  }

  Scene scene;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(UIScrollRect, NormalizedPositionBothWays) {
  // Top-left aligned: left end of a horizontal range, top end of a vertical one.
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  scroll->SetNormalizedPosition({0, 0});  // left and bottom ends, as the word list asks
  EXPECT_FLOAT_EQ(content->anchoredPosition->x, 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition->y, 300);  // the content's bottom at the view's
  EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0}));

  struct Case {
    Vector2 set, anchored;
  };
  for (const Case& c : {Case{{1, 1}, {-200, 0}}, Case{{0.5f, 0.25f}, {-100, 225}},
                        Case{{0.25f, 0.75f}, {-50, 75}}}) {
    scroll->SetNormalizedPosition(c.set);
    EXPECT_NEAR(content->anchoredPosition->x, c.anchored.x, 1e-3);
    EXPECT_NEAR(content->anchoredPosition->y, c.anchored.y, 1e-3);
    EXPECT_NEAR(scroll->normalizedPosition().x, c.set.x, 1e-5);
    EXPECT_NEAR(scroll->normalizedPosition().y, c.set.y, 1e-5);
  }
}

TEST_F(UIScrollRect, ContentThatFitsReadsAsOneEnd) {
  content->sizeDelta = {50, 40};
  EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0}));
  // Small content counts as view-sized around its pivot: moved down, its lower end is below
  // the view's.
  content->anchoredPosition = {20, -30};
  EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 1}));
  // Elastic movement pulls it back to its pivot's corner.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition->x, 0, 0.5);
  EXPECT_NEAR(content->anchoredPosition->y, 0, 0.5);
}

TEST_F(UIScrollRect, DragScrollsThenCoastsAndStops) {
  int changes = 0;
  Vector2 last{-1, -1};
  scroll->onValueChanged.AddListener([&](Vector2 p) {
    ++changes;
    last = p;
  });
  scroll->horizontal = false;
  InputFeed::PointerDown({50, 50});
  Frame();
  for (int i = 1; i <= 6; ++i) {
    InputFeed::PointerMove({50, 50 + 20.0f * i});
    Frame();
  }
  EXPECT_TRUE(scroll->dragging());
  // The drag began once past 10 pixels (at +20): 100 more pixels of movement since.
  EXPECT_FLOAT_EQ(content->anchoredPosition->y, 100);
  EXPECT_FLOAT_EQ(content->anchoredPosition->x, 0) << "horizontal scrolling is off";
  EXPECT_GT(changes, 0);
  EXPECT_NEAR(last.y, 1 - 100.0f / 300, 1e-4);

  InputFeed::PointerUp({50, 170});
  Frame();
  EXPECT_FALSE(scroll->dragging());
  EXPECT_GT(scroll->velocity.y, 0);
  const float released = content->anchoredPosition->y;
  Frame();
  EXPECT_GT(content->anchoredPosition->y, released) << "inertia keeps it moving";
  for (int i = 0; i < 500; ++i) Frame();
  EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
  const float rest = content->anchoredPosition->y;
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition->y, rest);
  EXPECT_LE(rest, 300.5f) << "elastic edges bring it back inside";
}

TEST_F(UIScrollRect, DraggingPastTheEdgeGivesLessAndSpringsBack) {
  scroll->inertia = false;
  InputFeed::PointerDown({50, 50});
  Frame();
  InputFeed::PointerMove({50, 40});  // past the threshold, downwards: beyond the top end
  Frame();
  InputFeed::PointerMove({50, -60});
  Frame();
  const float pulled = content->anchoredPosition->y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -100) << "elastic: the content follows only part of the way";
  InputFeed::PointerUp({50, -60});
  Frame();
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition->y, 0, 0.5);

  scroll->movementType = ScrollRect::MovementType::Clamped;
  InputFeed::PointerDown({50, 50});
  Frame();
  InputFeed::PointerMove({50, 40});
  Frame();
  InputFeed::PointerMove({50, -60});
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition->y, 0);
  InputFeed::PointerUp({50, -60});
  Frame();
}

}  // namespace
