// Keyboard focus: the order Tab visits, Shift+Tab reversing it, Enter and Space clicking, and
// dialogs that keep the controls beneath them out of reach. Keys go through the input queue.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FocusNavigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace {

using namespace Engine;

// Describes a button for AddButton. Positions count upwards from the bottom, so a larger y is
// higher on the screen and comes earlier in the Tab order.
struct Placed {
  std::string name;
  Vector2 center;  // pixels, origin bottom-left
  Vector2 size;
};

// A 400 x 600 screen with one canvas, an event system and the navigator, driven frame by frame
// through the input queue. Listeners capture `this`, so an instance must stay where it was built.
class FocusScene {
 public:
  FocusScene() {
    // Time, input and screen size are shared by the whole process, so they are put into a known
    // state here before the scene uses them.
    Time::Reset();
    InputFeed::Reset();
    Input::enabled = true;
    Screen::SetSize(400, 600);
    canvas_ = &scene.CreateGameObject("Canvas");
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<GraphicRaycaster>();
    GameObject& events = scene.CreateGameObject("EventSystem");
    events.AddComponent<EventSystem>();
    navigator = &events.AddComponent<FocusNavigator>();
  }
  ~FocusScene() { InputFeed::Reset(); }

  Button& AddButton(const Placed& p, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateGameObject(p.name, parent ? *parent : *canvas_);
    auto& rect = o.AddComponent<RectTransform>();
    // Both anchors at the parent's bottom-left corner make the anchored position a plain pixel
    // offset. This holds under the dialog too, as it covers the whole screen.
    rect.anchorMin = rect.anchorMax = Vector2{0, 0};
    rect.anchoredPosition = p.center;
    rect.sizeDelta = p.size;
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    // The name is copied into the listener because `p` is often a temporary that is gone by the
    // time of the click.
    b.onClick.AddListener([this, name = p.name] { clicks.push_back(name); });
    return b;
  }
  // A full-screen backdrop that takes the pointer, as a dialog's does.
  GameObject& AddDialog() {
    GameObject& o = scene.CreateGameObject("Dialog", *canvas_);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = Vector2{0, 0};
    rect.anchorMax = Vector2{1, 1};
    rect.sizeDelta = Vector2{0, 0};
    o.AddComponent<Image>();
    return o;
  }

  // Queued events are handed over before the scene steps, so a key queued just before this call is
  // seen by that step.
  void Frame() {
    queue.FeedFrame();
    scene.Step(1.0f / 60);
  }
  // Queues the press and no release, then runs one frame, so the effect can be checked as soon as
  // this returns.
  void Key(KeyCode key) {
    queue.KeyDown(key);
    Frame();
  }
  // An empty name means nothing has the focus, so buttons in these tests need non-empty names.
  std::string Focused() const {
    GameObject* f = navigator->focused();
    return f ? f->name : "";
  }
  // The names Tab (or Shift+Tab) lands on, `count` presses.
  std::vector<std::string> Visit(KeyCode key, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      Key(key);
      out.push_back(Focused());
    }
    return out;
  }

  Scene scene;
  InputQueue queue;
  FocusNavigator* navigator = nullptr;
  std::vector<std::string> clicks;

 private:
  GameObject* canvas_ = nullptr;
};

struct OrderCase {
  const char* what;
  std::vector<Placed> controls;
  std::vector<std::string> order;  // what Tab visits from nothing focused
};
// GoogleTest finds this by argument-dependent lookup and prints the case's description for the
// parameter in place of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

class FocusOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(FocusOrderTest, TabVisitsInReadingOrderAndShiftTabReverses) {
  const OrderCase& c = GetParam();
  FocusScene s;
  for (const Placed& p : c.controls) s.AddButton(p);
  // One frame runs before the first key so that the new buttons have been through a scene step.
  s.Frame();
  const int n = static_cast<int>(c.order.size());

  std::vector<std::string> wrapped = c.order;
  wrapped.push_back(c.order.front());
  // One press more than there are controls shows the wrap, and it leaves the focus on the first
  // control, where the backward pass begins.
  EXPECT_EQ(s.Visit(KeyCode::Tab, n + 1), wrapped) << "forward, wrapping to the first";

  // For Yes, Later, No the focus is on Yes at this point, so three presses of Shift+Tab should
  // give No, Later, Yes.
  std::vector<std::string> back(c.order.rbegin(), c.order.rend());
  back.erase(back.begin());  // from the first, Shift+Tab goes to the last, then up the list
  back.insert(back.begin(), c.order.back());
  back.pop_back();
  back.push_back(c.order.front());
  EXPECT_EQ(s.Visit(KeyCode::BackTab, n), back) << "backward from the first";
}

// Rows go from top to bottom and each row from left to right. In the dialog row "Later" has its
// centre at 104 and the others at 100, yet they count as one row; sorting by height alone would
// put "Later" first.
INSTANTIATE_TEST_SUITE_P(
    Screens, FocusOrderTest,
    testing::Values(OrderCase{"top bar button, then a settings column",
                              {{"Theme", {200, 400}, {160, 40}},
                               {"Settings", {370, 570}, {40, 40}},
                               {"Font", {200, 340}, {160, 40}},
                               {"Language", {200, 280}, {160, 40}}},
                              {"Settings", "Theme", "Font", "Language"}},
                    OrderCase{"a row of dialog buttons left to right, uneven heights in one row",
                              {{"No", {300, 100}, {120, 40}},
                               {"Later", {200, 104}, {60, 50}},
                               {"Yes", {80, 100}, {120, 40}}},
                              {"Yes", "Later", "No"}},
                    OrderCase{"a language list of two columns",
                              {{"English", {100, 500}, {180, 40}},
                               {"French", {300, 500}, {180, 40}},
                               {"German", {100, 450}, {180, 40}},
                               {"Spanish", {300, 450}, {180, 40}},
                               {"Close", {200, 60}, {160, 40}}},
                              {"English", "French", "German", "Spanish", "Close"}}),
    [](const testing::TestParamInfo<OrderCase>& param) {
      // Test names may hold only letters, digits and underscores, so the index is used and not the
      // description.
      return "Case" + std::to_string(param.index);
    });

TEST(FocusNavigatorTest, EnterAndSpaceClickOnlyTheFocusedControlWhileTheRingShows) {
  FocusScene s;
  s.AddButton({"A", {100, 500}, {100, 40}});
  s.AddButton({"B", {100, 400}, {100, 40}});
  s.Frame();

  s.Key(KeyCode::Enter);
  EXPECT_TRUE(s.clicks.empty()) << "nothing focused yet";
  // KeyTaken stays false for an Enter that clicked nothing and turns true below once the focused
  // button receives one, so it tells whether the navigator used the key.
  EXPECT_FALSE(FocusNavigator::KeyTaken());

  s.Key(KeyCode::Tab);
  s.Key(KeyCode::Enter);
  EXPECT_TRUE(FocusNavigator::KeyTaken());
  s.Key(KeyCode::Tab);
  s.Key(KeyCode::Space);
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"A", "B"}));

  // A pointer press hides the ring; Enter then clicks nothing.
  s.queue.PointerDown({10, 10});
  // Press and release are fed in separate frames. The point (10, 10) is outside both buttons, so
  // the pointer adds no click of its own and the count of 2 below concerns Enter alone.
  s.Frame();
  s.queue.PointerUp({10, 10});
  s.Frame();
  EXPECT_FALSE(s.navigator->ringVisible());
  s.Key(KeyCode::Enter);
  EXPECT_EQ(s.clicks.size(), 2u);
  EXPECT_FALSE(FocusNavigator::KeyTaken());
}

TEST(FocusNavigatorTest, ADialogKeepsTheControlsBeneathItOutOfTheOrder) {
  FocusScene s;
  s.AddButton({"Settings", {370, 570}, {40, 40}});
  s.AddButton({"NewGame", {200, 300}, {160, 40}});
  s.Frame();
  // The focus is put on a control that the dialog will cover, to see that it is given up and not
  // merely passed over by the next Tab.
  s.Key(KeyCode::Tab);
  ASSERT_EQ(s.Focused(), "Settings");

  GameObject& dialog = s.AddDialog();
  dialog.AddComponent<Button>();  // a press on the backdrop closes the dialog: not a stop
  s.AddButton({"Cancel", {120, 200}, {100, 40}}, &dialog);
  s.AddButton({"Ok", {280, 200}, {100, 40}}, &dialog);
  s.Frame();
  EXPECT_FALSE(s.navigator->ringVisible()) << "the focused control went under the dialog";
  // The third press wraps from "Ok" to "Cancel", so neither the covered buttons nor the backdrop's
  // own button take a turn.
  EXPECT_EQ(s.Visit(KeyCode::Tab, 3), (std::vector<std::string>{"Cancel", "Ok", "Cancel"}));
  // Visit ended on "Cancel", so one more Tab reaches "Ok" before Enter clicks it.
  s.Key(KeyCode::Tab);
  s.Key(KeyCode::Enter);
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"Ok"}));

  dialog.SetActive(false);
  s.Frame();
  // With the dialog inactive its focused button is gone, so Tab starts again from the first
  // control and the covered ones are back in the order.
  EXPECT_EQ(s.Visit(KeyCode::Tab, 2), (std::vector<std::string>{"Settings", "NewGame"}));
}

TEST(FocusNavigatorTest, SkipsButtonsThatTakeNoClicks) {
  FocusScene s;
  s.AddButton({"A", {100, 500}, {100, 40}});
  // The disabled button stands between the other two, so Tab has to step over it to get from "A"
  // to "C".
  s.AddButton({"Off", {100, 400}, {100, 40}}).SetInteractable(false);
  s.AddButton({"C", {100, 300}, {100, 40}});
  s.Frame();
  EXPECT_EQ(s.Visit(KeyCode::Tab, 3), (std::vector<std::string>{"A", "C", "A"}));
}

TEST(FocusNavigatorTest, TheRingFramesTheFocusedControlAndGoesWithIt) {
  FocusScene s;
  Button& b = s.AddButton({"A", {100, 500}, {100, 40}});
  s.Frame();
  s.Key(KeyCode::Tab);
  ASSERT_EQ(s.Focused(), "A");
  const std::vector<FocusNavigator::Control> controls = s.navigator->Controls();
  ASSERT_EQ(controls.size(), 1u);
  // Bounds start at the lower-left corner: the centre (100, 500) less half of 100 x 40 is (50,
  // 480).
  EXPECT_FLOAT_EQ(controls[0].bounds.x, 50);
  EXPECT_FLOAT_EQ(controls[0].bounds.y, 480);
  EXPECT_TRUE(s.navigator->ringVisible());

  // Deactivating the focused button must both hide the ring and clear the focus within the next
  // frame, without any key being pressed.
  b.gameObject().SetActive(false);
  s.Frame();
  EXPECT_FALSE(s.navigator->ringVisible());
  EXPECT_EQ(s.Focused(), "");
}

}  // namespace
