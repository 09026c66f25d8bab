// The pointer-over-element test and pointer dispatch: buttons above a scene object, groups,
// input receivers, touches, clicks and drags.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Line.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

// A 480 x 800 screen, a camera looking at a line in the middle of the screen, and over it a
// canvas at scale 2 (240 x 400 units) with a 60 x 20 button centred at canvas (120, 200), that
// is screen pixels 180..300 x 380..420.
struct UiScene {
  // Time, input and screen are shared by the whole process, so they are set before any object is
  // built; otherwise an earlier test's state could leak into the first frame.
  UiScene() {
    Time::Reset();
    InputFeed::Reset();
    Input::enabled = true;
    Screen::SetSize(480, 800);

    GameObject& cam = scene.CreateGameObject("Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>();
    // The line runs behind kBesideButton. It gives the tests a scene object under the pointer that
    // must not count as an interface element.
    Line& line = scene.CreateGameObject("Grid line").AddComponent<Line>();
    line.points = {Vector3{-2, 0, 0}, Vector3{2, 0, 0}};
    line.width = 40;

    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvas = &canvasObject.AddComponent<Canvas>();
    canvas->scaleFactor = 2;
    raycaster = &canvasObject.AddComponent<GraphicRaycaster>();

    GameObject& panel = scene.CreateGameObject("Panel", canvasObject);
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas,
    // which puts the button's default centred position at canvas (120, 200). The panel has no
    // graphic, so it is not hit itself.
    panelRect.anchorMin = {0, 0};
    panelRect.anchorMax = {1, 1};
    panelRect.sizeDelta = {0, 0};
    group = &panel.AddComponent<CanvasGroup>();

    buttonObject = &scene.CreateGameObject("Button", panel);
    RectTransform& r = buttonObject->AddComponent<RectTransform>();
    r.sizeDelta = {60, 20};
    image = &buttonObject->AddComponent<Image>();
    button = &buttonObject->AddComponent<Button>();
    // The listener keeps a pointer to this object, so a UiScene must stay where it was built and
    // must not be copied or moved.
    button->onClick.AddListener([this] { ++clicks; });

    events = &scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    // One frame runs before a test feeds input, so events meet a scene that has been set up
    // completely.
    Frame();
  }
  // Leaves no held pointer or touch behind for the next scene, since the feed outlives this
  // object.
  ~UiScene() { InputFeed::Reset(); }

  // Steps first and advances the feed afterwards: events fed before the call must still be current
  // while the scene reads them. In the opposite order a press could be gone before it is
  // dispatched.
  void Frame() {
    scene.Step(1.0f / 60);
    InputFeed::BeginFrame();
  }
  // Feeds the press and runs the frame that handles it. The pointer stays down until Release, so
  // later frames count as holding.
  void Press(Vector2 p) {
    InputFeed::PointerDown(p);
    Frame();
  }
  void Move(Vector2 p) {
    InputFeed::PointerMove(p);
    Frame();
  }
  void Release(Vector2 p) {
    InputFeed::PointerUp(p);
    Frame();
  }

  // The scene owns the objects behind the pointers below. They become invalid once a test destroys
  // the object and a frame has passed.
  Scene scene;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  CanvasGroup* group = nullptr;
  GameObject* buttonObject = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  EventSystem* events = nullptr;
  int clicks = 0;
};

class UIPointerTest : public ::testing::Test {
 protected:
  // Built anew for each test. The heap allocation keeps its address fixed for the click listener.
  std::unique_ptr<UiScene> ui = std::make_unique<UiScene>();
};

constexpr Vector2 kOnButton{240, 400};
// The button ends at x = 300, so this point is 20 pixels to its right at the same height.
constexpr Vector2 kBesideButton{320, 400};  // over the scene's line, but no element

TEST(UIPointer, OverElementFollowsWhatBlocksThePointer) {
  struct Case {
    std::string name;
    std::function<void(UiScene&)> setup;
    Vector2 point;
    bool over;
  };
  // The two scales are told apart by the point (200, 400). At scale 2 the button starts at 240 -
  // 60 = 180 and contains it; at scale 1 it starts at 240 - 30 = 210 and does not.
  const std::vector<Case> cases = {
      {"press on the button", [](UiScene&) {}, kOnButton, true},
      {"press beside the button", [](UiScene&) {}, kBesideButton, false},
      {"button corner (inclusive edge)", [](UiScene&) {}, {180, 380}, true},
      {"just outside the corner", [](UiScene&) {}, {179, 379}, false},
      {"group stops blocking", [](UiScene& t) { t.group->blocksRaycasts = false; }, kOnButton,
       false},
      {"disabled group has no effect",
       [](UiScene& t) {
         t.group->blocksRaycasts = false;
         t.group->SetEnabled(false);
       },
       kOnButton, true},
      {"transparent group still blocks", [](UiScene& t) { t.group->alpha = 0; }, kOnButton, true},
      {"image not a raycast target", [](UiScene& t) { t.image->raycastTarget = false; }, kOnButton,
       false},
      {"input receiver switched off", [](UiScene& t) { t.raycaster->SetEnabled(false); }, kOnButton,
       false},
      {"button object inactive", [](UiScene& t) { t.buttonObject->SetActive(false); }, kOnButton,
       false},
      {"canvas disabled", [](UiScene& t) { t.canvas->SetEnabled(false); }, kOnButton, false},
      {"near the left end at scale 2", [](UiScene&) {}, {200, 400}, true},
      {"scale 1 halves the button (210..270)",
       [](UiScene& t) { t.canvas->scaleFactor = 1; },
       {200, 400},
       false},
      {"scale 1 still has its centre", [](UiScene& t) { t.canvas->scaleFactor = 1; }, kOnButton,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case keeps one setup from affecting the next. The setup runs after the first
    // frame, so its change has to take effect on objects that are already live.
    UiScene ui;
    c.setup(ui);
    ui.Press(c.point);
    EXPECT_EQ(ui.events->IsPointerOverGameObject(), c.over);
    // The form without an argument asks about the mouse, so both calls must agree.
    EXPECT_EQ(ui.events->IsPointerOverGameObject(kMousePointerId), c.over);
  }
}

TEST_F(UIPointerTest, RaycastListsTopmostFirst) {
  // Created after the button under the same parent, so it is the later sibling and lies on top.
  // Both are centred, so kOnButton is inside both.
  GameObject& overlay = ui->scene.CreateGameObject("Overlay", *ui->buttonObject->parent());
  overlay.AddComponent<RectTransform>().sizeDelta = {20, 20};
  overlay.AddComponent<Image>();
  // The list has two entries although the panel covers the point too, because the panel has no
  // graphic to hit.
  const std::vector<RaycastResult> hits = ui->events->RaycastAll(kOnButton);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, &overlay);
  EXPECT_EQ(hits[1].gameObject, ui->buttonObject);
}

TEST_F(UIPointerTest, HigherSortingOrderCanvasIsOnTop) {
  GameObject& top = ui->scene.CreateGameObject("Top canvas");
  Canvas& c = top.AddComponent<Canvas>();
  top.AddComponent<GraphicRaycaster>();
  GameObject& cover = ui->scene.CreateGameObject("Cover", top);
  // At scale 1 the 10 x 10 cover sits at pixels 235..245 x 395..405, over the button.
  cover.AddComponent<RectTransform>().sizeDelta = {10, 10};
  cover.AddComponent<Image>();
  // No frame runs between the change and the query, so the order has to be read at the time of the
  // raycast rather than from a list sorted earlier.
  c.sortingOrder = -1;
  EXPECT_EQ(ui->events->RaycastAll(kOnButton).front().gameObject, ui->buttonObject);
  c.sortingOrder = 1;
  EXPECT_EQ(ui->events->RaycastAll(kOnButton).front().gameObject, &cover);
}

TEST_F(UIPointerTest, TouchIsTestedByFingerId) {
  // The ids 3 and 5 differ from the positions 0 and 1 in the list. If the id were taken as an
  // index, the query for 0 below would find the finger on the button and return true.
  InputFeed::SetTouches(
      {Touch{3, kOnButton, TouchPhase::Began}, Touch{5, kBesideButton, TouchPhase::Began}});
  EXPECT_TRUE(ui->events->IsPointerOverGameObject(3));
  EXPECT_FALSE(ui->events->IsPointerOverGameObject(5));
  EXPECT_FALSE(ui->events->IsPointerOverGameObject(0));  // no such finger
}

TEST(UIPointer, ClickNeedsPressAndReleaseOnTheButton) {
  struct Case {
    std::string name;
    Vector2 press, release;
    std::function<void(UiScene&)> setup;
    int clicks;
  };
  // The small move of 4 pixels stays under the 10-pixel drag threshold and still inside the
  // button. The last three cases press and release correctly, so it is the setup alone that
  // prevents the click.
  const std::vector<Case> cases = {
      {"press and release on it", kOnButton, kOnButton, [](UiScene&) {}, 1},
      {"small move stays a click", kOnButton, kOnButton + Vector2{4, 0}, [](UiScene&) {}, 1},
      {"released beside it", kOnButton, kBesideButton, [](UiScene&) {}, 0},
      {"pressed beside it", kBesideButton, kOnButton, [](UiScene&) {}, 0},
      {"not interactable", kOnButton, kOnButton,
       [](UiScene& t) { t.button->SetInteractable(false); }, 0},
      {"group not interactable", kOnButton, kOnButton,
       [](UiScene& t) { t.group->interactable = false; }, 0},
      {"button disabled", kOnButton, kOnButton, [](UiScene& t) { t.button->SetEnabled(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene ui;
    c.setup(ui);
    ui.Press(c.press);
    // The pointer travels in a frame of its own before it is released, so the hovered element is
    // up to date at the release.
    ui.Move(c.release);
    ui.Release(c.release);
    EXPECT_EQ(ui.clicks, c.clicks);
  }
}

TEST_F(UIPointerTest, TouchTapClicksOnce) {
  // The finger is reported in each frame until it ends. No click may come while it rests, and the
  // empty frame at the end shows that the finished touch is not counted again.
  InputFeed::SetTouches({Touch{0, kOnButton, TouchPhase::Began}});
  ui->Frame();
  InputFeed::SetTouches({Touch{0, kOnButton, TouchPhase::Stationary}});
  ui->Frame();
  EXPECT_EQ(ui->clicks, 0);
  InputFeed::SetTouches({Touch{0, kOnButton, TouchPhase::Ended}});
  ui->Frame();
  InputFeed::SetTouches({});
  ui->Frame();
  EXPECT_EQ(ui->clicks, 1);
}

TEST_F(UIPointerTest, SwitchingInputOffDuringAPressGivesNoClick) {
  ui->Press(kOnButton);
  // One frame with input off is enough to drop the press. The later release is over the same
  // button but has no press to match, so it gives no click.
  Input::enabled = false;
  ui->Frame();
  Input::enabled = true;
  ui->Release(kOnButton);
  EXPECT_EQ(ui->clicks, 0);
}

TEST_F(UIPointerTest, PressedButtonIsTintedAndFadesBack) {
  Button& button = *ui->button;
  ui->Move(kOnButton);  // hover
  ui->Press(kOnButton);
  // Ten frames of 1/60 s are about 0.17 s, longer than the 0.1 s fade, so the tint has reached its
  // target and can be compared exactly.
  for (int i = 0; i < 10; ++i) ui->Frame();
  EXPECT_EQ(button.currentState(), Button::State::Pressed);
  EXPECT_EQ(ui->image->tint, button.colors.pressedColor);
  EXPECT_EQ(ui->image->color, Color::White()) << "the tint must not touch the graphic's own colour";
  ui->Release(kOnButton);
  ui->Move(kBesideButton);
  // Release, move and this frame together last 0.05 s, so the tint must lie strictly between the
  // pressed and the normal colour.
  ui->Frame();  // part-way through the 0.1 s fade
  EXPECT_GT(ui->image->tint->r, button.colors.pressedColor.r);
  EXPECT_LT(ui->image->tint->r, button.colors.normalColor.r);
  for (int i = 0; i < 10; ++i) ui->Frame();
  EXPECT_EQ(ui->image->tint, button.colors.normalColor);
  // The button is not called directly; it has to pick up the group's state while frames run and
  // fade to its disabled colour.
  ui->group->interactable = false;
  for (int i = 0; i < 10; ++i) ui->Frame();
  EXPECT_EQ(ui->image->tint, button.colors.disabledColor);
}

TEST_F(UIPointerTest, DragInAScrollViewTakesOverTheButtonsPress) {
  // The panel becomes a scroll view whose content holds the button.
  GameObject& panel = *ui->buttonObject->parent();
  GameObject& content = ui->scene.CreateGameObject("Content", panel);
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  contentRect.sizeDelta = {240, 1000};
  // Keeping the local values leaves the button centred in the content, which is itself centred in
  // the panel, so kOnButton still hits it.
  ui->buttonObject->transform().SetParent(&content.transform(), false);
  ScrollRect& scroll = panel.AddComponent<ScrollRect>();
  scroll.content = &contentRect;
  scroll.horizontal = false;
  // Without inertia the content's position depends on the pointer's moves alone, so the distance
  // can be checked exactly.
  scroll.inertia = false;
  ui->Frame();

  ui->Press(kOnButton);
  // This move starts the drag and takes the press away from the button. It does not scroll yet;
  // the next move does, by 30 / 2 = 15 units.
  ui->Move(kOnButton + Vector2{0, 30});  // past the 10-pixel threshold
  ui->Move(kOnButton + Vector2{0, 60});
  ui->Release(kOnButton + Vector2{0, 60});
  EXPECT_EQ(ui->clicks, 0);
  // The content follows the pointer from where the drag began (30 pixels up): 30 more pixels
  // at scale 2.
  EXPECT_FLOAT_EQ(contentRect.anchoredPosition->y, 15);
  EXPECT_NE(ui->button->currentState(), Button::State::Pressed);
}

TEST_F(UIPointerTest, NoHoverBeforeTheMouseShowsItself) {
  RectTransform& r = *ui->buttonObject->GetComponent<RectTransform>();
  // With anchors and pivot in the corner the button covers pixels 0..120 x 0..40. A mouse position
  // that was never reported would therefore look like a hover.
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};  // over the mouse's initial (0, 0)
  for (int i = 0; i < 3; ++i) ui->Frame();
  EXPECT_EQ(ui->button->currentState(), Button::State::Normal)
      << "a touch screen has no mouse to hover";
  ui->Move({1, 1});
  EXPECT_EQ(ui->button->currentState(), Button::State::Highlighted);
}

TEST_F(UIPointerTest, SelectionFollowsPresses) {
  ui->Press(kOnButton);
  ui->Release(kOnButton);
  EXPECT_EQ(ui->events->currentSelectedGameObject(), ui->buttonObject);
  // The press lands on no element, and that clears the selection; the scene's line under the point
  // does not become selected.
  ui->Press(kBesideButton);
  ui->Release(kBesideButton);
  EXPECT_EQ(ui->events->currentSelectedGameObject(), nullptr);
}

TEST_F(UIPointerTest, DestroyedElementsAreForgotten) {
  ui->Move(kOnButton);  // the mouse hovers: the event system holds the button
  ui->Press(kOnButton);
  ui->Release(kOnButton);  // and it is selected
  ui->scene.Destroy(*ui->buttonObject);
  // The object goes away at the end of a frame, so one has to pass before the event system can be
  // expected to have let go of it.
  ui->Frame();
  EXPECT_EQ(ui->events->currentSelectedGameObject(), nullptr);
  ui->Move(kBesideButton);  // must not send an exit to the destroyed button
  // Presses where the button used to be: nothing is left there to hit, so a stale entry for the
  // destroyed button would show up as true.
  ui->Press(kOnButton);
  EXPECT_FALSE(ui->events->IsPointerOverGameObject());
}

}  // namespace
