// ColumnLayoutGroup run by the engine's layout pass: column counts, placement, sizes, errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/wordlist/ColumnLayoutGroup.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layout.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"

namespace {

using Engine::Vector2;
using Tamsel::Utils::ColumnLayoutGroup;
using Fixed = ColumnLayoutGroup::FixedSizes;

// A container of a given size on a 1000 x 1000 canvas, with children of given preferred sizes.
class ColumnLayoutGroupTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(1000, 1000);
    Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    container = &scene.CreateGameObject("Container", canvas);
    rect = &container->AddComponent<Engine::RectTransform>();
    // With both anchors on the same point, sizeDelta is the actual size of the rectangle, which is
    // what SetContainer relies on.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    group = &container->AddComponent<ColumnLayoutGroup>();
  }

  void SetContainer(Vector2 size) { rect->sizeDelta = size; }
  // Gives the child its preferred size through a LayoutElement and records it in the order of
  // creation. That order is the index used by TopLeft and the order in which children are dealt to
  // columns.
  Engine::RectTransform& AddChild(Vector2 size) {
    Engine::GameObject& child =
        scene.CreateGameObject("Child" + std::to_string(children.size()), *container);
    auto& childRect = child.AddComponent<Engine::RectTransform>();
    auto& element = child.AddComponent<Engine::LayoutElement>();
    element.preferredWidthValue = size.x;
    element.preferredHeightValue = size.y;
    children.push_back(&childRect);
    return childRect;
  }
  // Runs the layout at once, so results can be read without stepping a frame.
  void Layout() { Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container); }
  // Top-left corner of a child from the container's top-left, y downwards.
  Vector2 TopLeft(int i) const {
    // Moves from the pivot to the corner and flips the y axis. A 40 x 20 child with a centred
    // pivot at (20, -10) gives x = 20 - 20 = 0 and y = -(-10 + 10) = 0. This holds only for
    // children anchored to the container's top-left corner, and only after Layout has set their
    // position and size.
    const Engine::RectTransform& c = *children[static_cast<std::size_t>(i)];
    return {c.anchoredPosition->x - c.sizeDelta->x * c.pivot->x,
            -(c.anchoredPosition->y + c.sizeDelta->y * (1 - c.pivot->y))};
  }

  Engine::Scene scene;
  Engine::GameObject* container = nullptr;
  Engine::RectTransform* rect = nullptr;
  ColumnLayoutGroup* group = nullptr;
  std::vector<Engine::RectTransform*> children;
};

TEST_F(ColumnLayoutGroupTest, BestFitForAWidthTakesTheMostColumnsThatFit) {
  SetContainer({130, 400});
  for (int i = 0; i < 9; ++i) AddChild({40, 20});
  group->SetBestFit(true);
  group->SetFixedSize(Fixed::Width);
  Layout();
  EXPECT_EQ(group->columnCount(), 3) << "3 x 40 = 120 fits in 130, 4 x 40 does not";
  EXPECT_EQ(TopLeft(0), Vector2(0, 0));
  EXPECT_EQ(TopLeft(1), Vector2(40, 0));
  // With three columns, child 3 opens the second row, one child height down.
  EXPECT_EQ(TopLeft(3), Vector2(0, 20));
}

TEST_F(ColumnLayoutGroupTest, BestFitForAHeightCountsColumnsByHeightButDealsRoundRobin) {
  SetContainer({400, 100});
  for (int i = 0; i < 7; ++i) AddChild({50, 30});
  group->SetBestFit(true);
  // Three children of 30 fill 90 of the 100 available and a fourth would not fit, so seven
  // children need three columns.
  group->SetFixedSize(Fixed::Height);
  Layout();
  EXPECT_EQ(group->columnCount(), 3) << "3, 3 and 1 children by height";
  // Dealt round-robin all the same: children 0, 3, 6 in the first column.
  EXPECT_EQ(TopLeft(3), Vector2(0, 30));
  EXPECT_EQ(TopLeft(6), Vector2(0, 60));
  EXPECT_EQ(TopLeft(1), Vector2(50, 0));
  EXPECT_EQ(TopLeft(2), Vector2(100, 0));
}

TEST_F(ColumnLayoutGroupTest, BestFitCountsStayWithinTheirBounds) {
  struct Case {
    const char* name;
    Fixed fixed;
    Vector2 container;
    int children, min, max, expected;
  };
  // A column count by width is held between both bounds: no 40-wide child fits in 30, so 0 becomes
  // 1, and nine children in 1000 are cut to 4. By height only the minimum applies: 35 holds one
  // 30-high child per column, so six children need 6 columns despite a maximum of 4, while two
  // children that fit in one column are still raised to 3.
  const Case cases[] = {
      {"no children", Fixed::Width, {400, 400}, 0, 2, 9, 2},
      {"nothing fits", Fixed::Width, {30, 400}, 4, 1, 9, 1},
      {"capped by the maximum", Fixed::Width, {1000, 400}, 9, 1, 4, 4},
      {"height is not capped", Fixed::Height, {400, 35}, 6, 1, 4, 6},
      {"height below the minimum", Fixed::Height, {400, 400}, 2, 3, 9, 3},
  };
  for (const Case& c : cases) {
    // Clears the children of the previous case. The step afterwards carries out the destruction,
    // so the old children do not count in the next layout.
    for (Engine::RectTransform* child : children) scene.Destroy(child->gameObject());
    children.clear();
    scene.Step(0);
    SetContainer(c.container);
    for (int i = 0; i < c.children; ++i) AddChild({40, 30});
    group->SetBestFit(true);
    group->SetFixedSize(c.fixed);
    group->SetBestFitMinColumns(c.min);
    group->SetBestFitMaxColumns(c.max);
    Layout();
    EXPECT_EQ(group->columnCount(), c.expected) << c.name;
  }
}

TEST_F(ColumnLayoutGroupTest, ColumnsAreAsWideAsTheirWidestChildAndSpacedByTheGap) {
  SetContainer({300, 300});
  AddChild({40, 10});
  AddChild({60, 12});
  AddChild({50, 14});
  AddChild({30, 16});
  // Unequal gaps, 5 across and 3 down, and unequal paddings reveal any mix-up of the axes.
  group->SetSpacing({5, 3});
  group->SetPadding({10, 0, 7, 0});
  Layout();
  ASSERT_EQ(group->columnCount(), 2);
  // Children 0 and 2 share the first column, so its width is max(40, 50) = 50; children 1 and 3
  // give max(60, 30) = 60.
  EXPECT_EQ(group->columns()[0].Width, 50);
  EXPECT_EQ(group->columns()[1].Width, 60);
  // A gap before the first column and after each one.
  EXPECT_EQ(TopLeft(0), Vector2(15, 7));
  // x is the padding of 10 plus the leading gap of 5. y is the padding of 7, child 0's height of
  // 10 and the gap of 3.
  EXPECT_EQ(TopLeft(2), Vector2(15, 7 + 10 + 3));
  EXPECT_EQ(TopLeft(1), Vector2(15 + 50 + 5, 7));
  // The height is that of the taller column, each child followed by a gap: 12 + 3 + 16 + 3 = 34
  // against 10 + 3 + 14 + 3 = 30. Padding is not part of the content size; the preferred sizes
  // below add it.
  EXPECT_EQ(group->contentSize(), Vector2(5 + 50 + 5 + 60 + 5, 12 + 3 + 16 + 3));
  EXPECT_EQ(group->preferredWidth(), group->contentSize().x + 10);
  EXPECT_EQ(group->preferredHeight(), group->contentSize().y + 7);
  EXPECT_EQ(children[1]->sizeDelta, Vector2(60, 12)) << "children take their preferred size";
}

TEST_F(ColumnLayoutGroupTest, PlacementOptions) {
  SetContainer({200, 200});
  AddChild({40, 10});
  AddChild({60, 30});
  AddChild({20, 10});
  group->SetCenterInColumns(true);
  group->SetStickToBottom(true);
  Layout();
  // Column 0 holds children 0 and 2 (content 20 high); column 1 child 1 (30 high).
  EXPECT_EQ(TopLeft(2), Vector2(10, 20)) << "centred in a 40-wide column, bottoms aligned";
  EXPECT_EQ(TopLeft(0), Vector2(0, 10));
  EXPECT_EQ(TopLeft(1), Vector2(40, 0));

  // Both options are switched off again so that the positions below depend on the shared-out gaps
  // alone.
  group->SetCenterInColumns(false);
  group->SetStickToBottom(false);
  group->SetUseAllAvailableSpace(true);
  Layout();
  // The gaps share out what the columns leave: (200 - 100) / 3.
  EXPECT_NEAR(group->xSpacing(), 100.0f / 3, 1e-4f);
  EXPECT_NEAR(TopLeft(0).x, 100.0f / 3, 1e-4f);
  // Two gaps and the first column's 40 lie to the left of the second column, about 106.67.
  EXPECT_NEAR(TopLeft(1).x, 100.0f / 3 * 2 + 40, 1e-4f);
  EXPECT_EQ(group->contentSize().x, 200);
}

TEST_F(ColumnLayoutGroupTest, SettingsMarkTheLayoutDirtyOnlyWhenTheyChange) {
  // The first layout clears the dirty flag, without which the checks below would prove nothing.
  Layout();
  EXPECT_FALSE(group->layoutDirty());
  // Two is already the current count, so setting it changes nothing and must not cause another
  // layout.
  group->SetBaseColumnCount(2);
  EXPECT_FALSE(group->layoutDirty());
  group->SetBaseColumnCount(3);
  EXPECT_TRUE(group->layoutDirty());
}

TEST_F(ColumnLayoutGroupTest, AnUnknownFixedSizeModeFails) {
  AddChild({10, 10});
  group->SetFixedSize(static_cast<Fixed>(7));
  try {
    // Called directly instead of through Layout, so the exception goes straight to this test. The
    // cast value 7 matches none of the named modes, and the message has to show it.
    group->CalculateLayoutInputHorizontal();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "Unhandled FixedSize mode: 7");
  }
}

TEST_F(ColumnLayoutGroupTest, AColumnCountBelowOneStillPlacesEveryChild) {
  SetContainer({200, 200});
  AddChild({40, 10});
  AddChild({40, 10});
  // A count of 0 is treated as one column, so the second child lands below the first at y = 10
  // instead of being lost.
  group->SetBaseColumnCount(0);
  Layout();
  EXPECT_EQ(group->columnCount(), 1);
  EXPECT_EQ(TopLeft(1), Vector2(0, 10));
}

}  // namespace
