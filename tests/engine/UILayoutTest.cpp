// The layout system: group helpers for derived groups, rows and columns, size fitters, and
// when the rebuild pass runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Layout.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"

using namespace Engine;

namespace {

// Stacks its children downwards at their preferred sizes, like a one-column word list, and
// counts how often it lays out.
class StackGroup : public LayoutGroup {
 public:
  using LayoutGroup::SetLayoutInputForAxis;
  float gap = 0;
  int layouts = 0;
  // Names of the layout calls in the order they arrive, so that a test can check the sequence of
  // the passes.
  std::vector<std::string> calls;

  // The widest child decides the width. Minimum and preferred are given the same value, so this
  // group never asks to be narrower than its content.
  void CalculateLayoutInputHorizontal() override {
    calls.push_back("inH");
    float widest = 0;
    for (const RectTransform* c : rectChildren())
      widest = std::max(widest, LayoutUtility::GetPreferredSize(c->gameObject(), 0));
    SetLayoutInputForAxis(widest + padding().horizontal(), widest + padding().horizontal(), -1, 0);
  }
  void CalculateLayoutInputVertical() override {
    calls.push_back("inV");
    // The gap is added after the last child too: heights 30 and 40 with a gap of 5 give 80, not
    // 75, before padding. The expected values in the tests include it.
    float height = 0;
    for (const RectTransform* c : rectChildren())
      height += LayoutUtility::GetPreferredSize(c->gameObject(), 1) + gap;
    SetLayoutInputForAxis(height + padding().vertical(), height + padding().vertical(), -1, 1);
  }
  void SetLayoutHorizontal() override {
    calls.push_back("setH");
    // Counted in the horizontal step alone, so one complete pass over both axes adds one.
    ++layouts;
    // The offset already contains the leading padding, so the content size is passed without it.
    // With a preferred width of 90 and a left padding of 10, 80 is passed; the result is 10 when
    // aligned left and 10 + (200 - 10 - 80) / 2 = 65 when centred.
    const float x = GetStartOffset(0, preferredWidth() - padding().horizontal());
    for (RectTransform* c : rectChildren())
      SetChildAlongAxis(*c, 0, x, LayoutUtility::GetPreferredSize(c->gameObject(), 0));
  }
  void SetLayoutVertical() override {
    calls.push_back("setV");
    // Offsets on this axis run down from the container's top edge, while canvas y runs up. With a
    // top padding of 20, a 30-high child and a gap of 5, the second child starts at 55, which is
    // canvas y 350 - 55 = 295.
    float y = GetStartOffset(1, preferredHeight() - padding().vertical());
    for (RectTransform* c : rectChildren()) {
      const float h = LayoutUtility::GetPreferredSize(c->gameObject(), 1);
      SetChildAlongAxis(*c, 1, y, h);
      y += h + gap;
    }
  }
};

// Holds a canvas with one empty container. A test adds the group it needs to the container, fills
// it with AddChild, and then runs a layout either directly through LayoutRebuilder or as part of a
// scene step.
class UILayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // The canvas takes its area from the screen, and the expected corners in the tests are worked
    // out for 400 x 400.
    Screen::SetSize(400, 400);
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    container = &scene.CreateGameObject("Container", root);
    RectTransform& r = container->AddComponent<RectTransform>();
    r.sizeDelta = {200, 300};  // centred: canvas x 100..300, y 50..350
  }

  // Adds a child that asks for the given preferred size through a LayoutElement. The scene owns
  // the object; the reference is good until that object is destroyed. Tests reach the element with
  // GetComponent to set a minimum or to have the child ignored.
  RectTransform& AddChild(float w, float h) {
    GameObject& o = scene.CreateGameObject("Item", *container);
    RectTransform& r = o.AddComponent<RectTransform>();
    LayoutElement& e = o.AddComponent<LayoutElement>();
    e.preferredWidthValue = w;
    e.preferredHeightValue = h;
    return r;
  }

  // Canvas-space lower-left and upper-right corners.
  static std::pair<Vector2, Vector2> Corners(const RectTransform& r) {
    // Corner 0 is the lower left and corner 2 the upper right, so first.y is the bottom edge and
    // second.y the top edge.
    const auto c = r.GetCanvasCorners();
    return {c[0], c[2]};
  }

  Scene scene;
  GameObject* container = nullptr;
};

TEST_F(UILayout, DerivedGroupPlacesChildrenFromTheTopLeftWithPaddingAndAlignment) {
  StackGroup& g = container->AddComponent<StackGroup>();
  g.SetPadding({10, 0, 20, 0});
  g.gap = 5;
  RectTransform& a = AddChild(50, 30);
  RectTransform& b = AddChild(80, 40);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*container);

  // Both inputs are collected before anything is placed, because SetLayoutHorizontal and
  // SetLayoutVertical read the preferred sizes stored by the input calls.
  EXPECT_EQ((std::vector<std::string>{"inH", "inV", "setH", "setV"}), g.calls);
  EXPECT_FLOAT_EQ(g.preferredWidth(), 90);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 30 + 5 + 40 + 5 + 20);
  // Upper-left alignment: x from 100 + 10, the first child's top at 350 - 20.
  EXPECT_EQ(Corners(a).first, (Vector2{110, 300}));
  EXPECT_EQ(Corners(a).second, (Vector2{160, 330}));
  EXPECT_EQ(Corners(b).second, (Vector2{190, 295}));
  // Placing a child also moves its anchors to the container's top left corner, so its offsets no
  // longer depend on the anchors it was created with.
  EXPECT_EQ(a.anchorMin, (Vector2{0, 1}));

  // Centred alignment shares the spare room: x (200 - 10 - 80) / 2 more, y likewise.
  g.SetChildAlignment(TextAnchor::MiddleCenter);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  // The added 55 puts the left edge at 165. Vertically the spare room is 300 - 100 = 200, so the
  // top edge drops by 100 to 230.
  EXPECT_FLOAT_EQ(Corners(a).first.x, 110 + (200 - 90) / 2.0f);
  EXPECT_FLOAT_EQ(Corners(a).second.y, 330 - (300 - 100) / 2.0f);
}

TEST_F(UILayout, CanvasRebuildsOnlyWhenSomethingChanged) {
  StackGroup& g = container->AddComponent<StackGroup>();
  RectTransform& a = AddChild(50, 30);
  RectTransform& b = AddChild(50, 30);
  // The first step lays out the new group without an explicit request; the following steps show
  // which changes cause another pass.
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 1);
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 1) << "nothing changed";

  b.gameObject().SetActive(false);  // a pooled item handed back
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 2);

  b.gameObject().SetActive(true);
  // Activation and reordering fall into the same frame and cost one layout together. As first
  // sibling, b is now stacked above a.
  b.transform().SetAsFirstSibling();  // order changes
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 3);
  EXPECT_GT(Corners(b).first.y, Corners(a).first.y);

  // The group is not told about this change; the pass has to notice that the child's answer
  // differs from before.
  b.gameObject().GetComponent<LayoutElement>()->preferredHeightValue = 60;  // a child asks for more
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 4);

  a.anchoredPosition = {123, 456};  // something moved a child behind the group's back
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 5);
  EXPECT_NE(a.anchoredPosition, (Vector2{123, 456}));

  // An explicit request forces one pass even though no value changed, and is used up by it: the
  // step after that leaves the count at 6.
  g.MarkLayoutDirty();
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 6);
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, 6);
}

TEST_F(UILayout, IgnoredChildrenStayWhereTheyAre) {
  StackGroup& g = container->AddComponent<StackGroup>();
  RectTransform& a = AddChild(50, 30);
  RectTransform& free = AddChild(50, 30);
  // StackGroup does not test this flag itself. The child is missing from rectChildren(), so it
  // adds nothing to the height, which stays 30 instead of 60, and is not positioned.
  free.gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
  free.anchoredPosition = {7, 7};
  LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 30);
  EXPECT_EQ(free.anchoredPosition, (Vector2{7, 7}));
  EXPECT_EQ(Corners(a).second.y, 350);
}

TEST_F(UILayout, VerticalGroupWithSpacingAndExpansion) {
  VerticalLayoutGroup& v = container->AddComponent<VerticalLayoutGroup>();
  v.spacing = 10;
  v.SetPadding({5, 5, 5, 5});
  // Only the height is switched off. Width expansion keeps its default, which is why both children
  // become 200 - 5 - 5 = 190 wide although they prefer 40 and 60.
  v.childForceExpandHeight = false;
  RectTransform& a = AddChild(40, 50);
  RectTransform& b = AddChild(60, 70);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  EXPECT_FLOAT_EQ(v.preferredHeight(), 5 + 50 + 10 + 70 + 5);
  EXPECT_FLOAT_EQ(v.preferredWidth(), 70);
  // Widths expand to the inner width (force expand on), heights stay preferred.
  EXPECT_EQ(Corners(a).first, (Vector2{105, 295}));
  EXPECT_EQ(Corners(a).second, (Vector2{295, 345}));
  // The first child ends at 345 - 50 = 295; the spacing of 10 puts the second one's top at 285 and
  // its bottom at 215.
  EXPECT_EQ(Corners(b).second, (Vector2{295, 285}));
  EXPECT_EQ(Corners(b).first, (Vector2{105, 215}));

  // Force-expanded heights share the spare 300 - 140 = 160 units equally.
  v.childForceExpandHeight = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  // The 140 already counts padding and spacing, so the whole 160 goes to the children, 80 to each
  // on top of its preferred height.
  EXPECT_FLOAT_EQ(Corners(a).second.y - Corners(a).first.y, 50 + 80);
  EXPECT_FLOAT_EQ(Corners(b).second.y - Corners(b).first.y, 70 + 80);
}

TEST_F(UILayout, HorizontalGroupShrinksFromPreferredTowardsMinimum) {
  HorizontalLayoutGroup& h = container->AddComponent<HorizontalLayoutGroup>();
  // Without forced expansion the widths come from the minimum and preferred values alone.
  h.childForceExpandWidth = false;
  RectTransform& a = AddChild(150, 10);
  RectTransform& b = AddChild(150, 10);
  a.gameObject().GetComponent<LayoutElement>()->minWidthValue = 50;
  b.gameObject().GetComponent<LayoutElement>()->minWidthValue = 50;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  // 200 units for preferred 300 and minimum 100: half-way from minimum to preferred.
  EXPECT_FLOAT_EQ(a.size().x, 100);
  // Each child gets 50 + 0.5 * (150 - 50) = 100, so the second starts 100 units right of the
  // container's left edge at 100.
  EXPECT_FLOAT_EQ(Corners(b).first.x, 200);
}

TEST_F(UILayout, ContentSizeFitterTakesTheGroupsPreferredSize) {
  VerticalLayoutGroup& v = container->AddComponent<VerticalLayoutGroup>();
  ContentSizeFitter& f = container->AddComponent<ContentSizeFitter>();
  // Only the vertical axis is fitted: the height changes from 300 to 50 + 70 = 120, while the
  // width keeps the 200 set by the fixture. A child added later makes it grow in the next step.
  f.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  v.childForceExpandHeight = false;
  AddChild(40, 50);
  AddChild(40, 70);
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(container->GetComponent<RectTransform>()->size().y, 120);
  EXPECT_FLOAT_EQ(container->GetComponent<RectTransform>()->size().x, 200);
  AddChild(40, 30);
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(container->GetComponent<RectTransform>()->size().y, 150);
}

TEST_F(UILayout, PreferredSizeQueriesHonourPriority) {
  GameObject& o = scene.CreateGameObject("Element", *container);
  o.AddComponent<RectTransform>();
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(o, 0), 0);
  StackGroup& g = o.AddComponent<StackGroup>();  // priority 0
  // The values are stored directly and no layout pass follows in this test, so the group's own
  // input calculation does not overwrite them.
  g.SetLayoutInputForAxis(10, 80, 1, 0);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(o, 0), 80);
  LayoutElement& e = o.AddComponent<LayoutElement>();  // priority 1 wins where it is set
  e.preferredWidthValue = 30;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(o, 0), 30);
  // The element has set no minimum yet, so this query falls through to the group's 10 although the
  // element has the higher priority.
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(o, 0), 10);
  e.minWidthValue = 40;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(o, 0), 40) << "never below the minimum";
}

// The roles and the walk the pass keeps follow every change of the hierarchy: components added,
// switched off and destroyed, children added, moved away and destroyed.
TEST_F(UILayout, KeptRolesFollowTheHierarchy) {
  // With no gap and no padding the preferred height is the plain sum of the children's heights,
  // which shows directly which children and elements were counted.
  StackGroup& g = container->AddComponent<StackGroup>();
  RectTransform& a = AddChild(50, 30);
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 30);

  RectTransform& b = AddChild(50, 40);  // a new child
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 70);

  // The object now has two elements, but they are not added up: it contributes 100 in place of 40,
  // giving 30 + 100.
  LayoutElement& bigger = b.gameObject().AddComponent<LayoutElement>();  // a new element answers
  bigger.preferredHeightValue = 100;
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 130);

  bigger.SetEnabled(false);  // switched off: the first element answers again
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 70);

  // GetComponent finds the element made by AddChild, not the one just switched off, so the
  // reference used below stays valid.
  scene.Destroy(*b.gameObject().GetComponent<LayoutElement>());
  scene.Step(0.016f);  // destroyed at the end of this frame
  bigger.SetEnabled(true);
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 130);

  GameObject& elsewhere = scene.CreateGameObject("Elsewhere");
  b.transform().SetParent(&elsewhere.transform());  // moved out of the group
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 30);

  // Compared with a saved count because the steps above have already laid out several times and
  // their number does not matter here.
  const int layouts = g.layouts;
  g.SetEnabled(false);  // a group switched off lays nothing out
  a.anchoredPosition = {9, 9};
  scene.Step(0.016f);
  EXPECT_EQ(g.layouts, layouts);
  EXPECT_EQ(a.anchoredPosition, (Vector2{9, 9}));
  g.SetEnabled(true);
  scene.Step(0.016f);
  EXPECT_GT(g.layouts, layouts);

  // Destruction takes effect at the end of a step, so the second step is the one that is sure to
  // lay out without the child.
  scene.Destroy(a.gameObject());
  scene.Step(0.016f);
  scene.Step(0.016f);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 0);
}

}  // namespace
