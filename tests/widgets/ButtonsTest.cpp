// Clicks, long presses, toggles, tween buttons and the tween state machine with real pointer
// events.
#include <gtest/gtest.h>

#include "app/widgets/ClickableGUIElement.h"
#include "app/widgets/ToggleButton.h"
#include "app/widgets/TweenScaleButton.h"
#include "app/widgets/TweenStateMachine.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace WidgetTests {
namespace {

using Engine::Vector2;

// Checks clickable and long-press elements, toggles, tween buttons and alpha masks by sending
// pointer events into the fixture's scene and comparing listener counts, colours and scales
// afterwards. Tests place objects with Element and let a frame pass before the first press; the
// toggle tests do this once in their own fixture. Waits are chosen around the hold and tween
// times, so a result is read either midway or after the change has finished. The state machine
// tests need no pointer and work directly on the scene's tweens.
class ButtonsTest : public UIFixture {};

TEST_F(ButtonsTest, AClickableElementRaisesOnEveryClick) {
  auto& element =
      Element("Clickable", {100, 100}, {50, 50}).AddComponent<Tamsel::ClickableGUIElement>();
  int clicks = 0;
  element.onClick.AddListener([&] { ++clicks; });
  Frame();
  Click({100, 100});
  // The element spans 75 to 125 on both axes, so this off-centre point still hits while (300, 300)
  // misses: two of three clicks count.
  Click({110, 90});
  Click({300, 300});  // beside it
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonsTest, ALongPressFiresAfterTheHoldTimeUnlessLiftedFirst) {
  auto& element =
      Element("Hold", {100, 100}, {50, 50}).AddComponent<Tamsel::LongPressableElement>();
  element.holdTime = 1;
  int fired = 0;
  element.onLongPress.AddListener([&] { ++fired; });
  Frame();
  Down({100, 100});
  Frames(0.5f);
  Up({100, 100});
  // Waiting past the hold time after the lift shows that the release cancelled the press rather
  // than delaying it.
  Frames(1);
  EXPECT_EQ(fired, 0);
  Down({100, 100});
  // The hold must start again from zero: if the earlier 0.5 s were kept, 0.5 + 0.9 would already
  // exceed one second and fire here.
  Frames(0.9f);
  EXPECT_EQ(fired, 0);
  Frames(0.2f);
  EXPECT_EQ(fired, 1);
  // Two further hold times pass under the same press, which must still fire only once.
  Frames(2);
  Up({100, 100});
  EXPECT_EQ(fired, 1);
}

// A toggle with an on graphic, an off graphic and one background.
class ToggleTest : public UIFixture {
 protected:
  ToggleTest() {
    Engine::GameObject& object = Element("Toggle", {200, 200}, {80, 40});
    background = object.GetComponent<Engine::Image>();
    // The alpha of 0.5 differs from the alpha of 1 in both background colours set below, so a test
    // can tell whether a colour change keeps the graphic's own alpha.
    background->color = {0.2f, 0.2f, 0.2f, 0.5f};
    on = Element("On", {200, 200}, {20, 20}).GetComponent<Engine::Image>();
    off = Element("Off", {200, 200}, {20, 20}).GetComponent<Engine::Image>();
    // Both graphics lie over the point where the tests click, so they are taken out of raycasting
    // and the press lands on the toggle's own image.
    on->raycastTarget = off->raycastTarget = false;
    toggle = &object.AddComponent<Tamsel::ToggleButton>();
    toggle->graphicOn = on;
    toggle->graphicOff = off;
    toggle->backgroundGraphics = {background};
    toggle->bgColorOn = {0, 1, 0, 1};
    toggle->bgColorOff = {1, 0, 0, 1};
    toggle->onValueChanged.AddListener([this](bool v) { events.push_back(v); });
  }
  // The frame lets the toggle apply its initial look, which the first test checks without running
  // another.
  void SetUp() override {
    UIFixture::SetUp();
    Frame();
  }
  Engine::Image* background = nullptr;
  Engine::Image* on = nullptr;
  Engine::Image* off = nullptr;
  Tamsel::ToggleButton* toggle = nullptr;
  std::vector<bool> events;
};

TEST_F(ToggleTest, StartsWithTheOffLookAndAClickTurnsItOn) {
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(on->tint->a, 0);
  EXPECT_EQ(off->tint->a, 1);
  EXPECT_EQ(background->color, (Engine::Color{1, 0, 0, 0.5f})) << "alpha preserved";
  Click({200, 200});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(events, std::vector<bool>{true});
  Frames(0.2f);
  EXPECT_FLOAT_EQ(on->tint->a, 1);
  EXPECT_FLOAT_EQ(off->tint->a, 0);
  EXPECT_EQ(background->color, (Engine::Color{0, 1, 0, 0.5f}));
  // A click must be ignored while this is false. The final list of events holds just two values,
  // so the blocked click raised nothing either.
  toggle->interactable = false;
  Click({200, 200});
  EXPECT_TRUE(toggle->IsOn());
  toggle->interactable = true;
  toggle->OnSubmit();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingThePresentValueDoesNothing) {
  on->tint.edit()->a = 0.3f;  // an effect would overwrite it
  // The toggle is already off, so neither call may notify or start a fade; 0.2 s is long enough
  // for a fade to have replaced the 0.3.
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(false);
  Frames(0.2f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(on->tint->a, 0.3f);
}

TEST_F(ToggleTest, SetIsOnWithoutNotifyChangesTheLookSilently) {
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->IsOn());
  Frames(0.2f);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(on->tint->a, 1);
  EXPECT_FLOAT_EQ(off->tint->a, 0);
}

TEST_F(ToggleTest, TheFadeLastsATenthOfASecondWhateverTheDurationSays) {
  struct Case {
    float transitionFadeDuration;
    float afterFiveHundredths;  // on graphic's alpha 0.05 s in
  };
  // Durations of 0.5 and 0.1 both give alpha 0.05 / 0.1 = 0.5 after the first frame, so the value
  // does not stretch the fade. With 0.0001 the graphic is already fully shown by then.
  for (Case c : {Case{0.5f, 0.5f}, Case{0.1f, 0.5f}, Case{0.0001f, 1.0f}}) {
    // Returns to off and waits out the fade, so each case starts from alpha 0 and the next SetIsOn
    // is a real change.
    toggle->SetIsOnWithoutNotify(false);
    Frames(0.2f);
    toggle->transitionFadeDuration = c.transitionFadeDuration;
    toggle->SetIsOn(true);
    Frame(0.05f);
    EXPECT_NEAR(on->tint->a, c.afterFiveHundredths, 0.02f) << c.transitionFadeDuration;
    Frame(0.05f);
    EXPECT_FLOAT_EQ(on->tint->a, 1) << c.transitionFadeDuration;
  }
}

TEST_F(ButtonsTest, ATweenButtonPressedThenMadeNonInteractableGoesDisabledAndRaisesNothing) {
  Engine::GameObject& object = Element("Button", {100, 100}, {60, 60});
  auto& button = object.AddComponent<Tamsel::TweenScaleButton>();
  // Half size is distinct from the pressed 0.9 and the normal 1, so the scale alone tells which
  // state the tween reached.
  button.disabledScale = {0.5f, 0.5f, 1};
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Frame();
  Click({100, 100});
  EXPECT_EQ(clicks, 1);
  Frames(0.2f);
  Down({100, 100});
  EXPECT_EQ(button.CurrentState(), Tamsel::TweenButtonState::Pressed);
  Frames(0.2f);
  EXPECT_NEAR(object.transform().localScale->x, 0.9f, 1e-4);
  EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), &object);
  // The pointer is still down here. The state and the selection must change within this call, and
  // the later release must not count as a click.
  button.SetInteractable(false);
  EXPECT_EQ(button.CurrentState(), Tamsel::TweenButtonState::Disabled);
  EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
  Up({100, 100});
  Frames(0.2f);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(object.transform().localScale->x, 0.5f, 1e-4);
  button.SetInteractable(true);
  Frames(0.2f);
  EXPECT_NEAR(object.transform().localScale->x, 1, 1e-4);
}

TEST_F(ButtonsTest, DeactivatingATweenButtonCompletesItsAnimation) {
  Engine::GameObject& object = Element("Button", {100, 100}, {60, 60});
  object.AddComponent<Tamsel::TweenScaleButton>();
  Frame();
  Down({100, 100});
  // Only 0.02 s of the press animation runs, so reaching 0.9 right after deactivation shows that
  // the tween was finished, not stopped where it was.
  Frame(0.02f);
  object.SetActive(false);
  EXPECT_NEAR(object.transform().localScale->x, 0.9f, 1e-4);
  object.SetActive(true);  // back to normal at once, the press forgotten
  EXPECT_NEAR(object.transform().localScale->x, 1, 1e-4);
}

enum class Door { Open, Closed, Locked };
// Everything other than Open and Closed yields "Locked", the name expected in the error message
// below.
std::string_view StateName(Door d) {
  return d == Door::Open ? "Open" : d == Door::Closed ? "Closed" : "Locked";
}

TEST_F(ButtonsTest, TheStateMachineTweensToStatesAndRefusesMissingOnes) {
  float value = 0;
  // The machine reaches the animated value only through the two lambdas. Locked has no entry in
  // the map, so that a request for it can be refused.
  Tamsel::TweenStateMachine<Door, float> machine(
      scene.tweens(), Door::Open, [&] { return value; }, [&](float v) { value = v; }, 1.0f,
      {{Door::Open, 0.0f}, {Door::Closed, 10.0f}});
  EXPECT_EQ(value, 0);
  machine.GoToState(Door::Closed, true);
  Frames(0.5f);
  EXPECT_GT(value, 0);
  EXPECT_LT(value, 10);
  machine.GoToState(Door::Closed, true);  // same state, animated: nothing
  EXPECT_LT(value, 10);
  machine.GoToState(Door::Closed, false);  // same state, not animated: completes now
  EXPECT_EQ(value, 10);

  LogCapture log;
  machine.GoToState(Door::Locked, true);
  EXPECT_EQ(log.Of(Engine::LogType::Error),
            std::vector<std::string>{"State Locked not defined in dictionary"});
  EXPECT_EQ(machine.CurrentState(), Door::Closed);
  EXPECT_EQ(value, 10);

  machine.GoToState(Door::Open, true);
  Frames(0.3f);
  // Remembered on the way from 10 to 0, to show below that a reversed tween does not jump back to
  // a state's own value first.
  const float midway = value;
  machine.GoToState(Door::Closed, true);  // starts from where the value is
  Frame();
  EXPECT_GT(value, midway - 0.5f);
  machine.CompleteStateAnimationNow();
  EXPECT_EQ(value, 10);
}

TEST_F(ButtonsTest, TheStateMachineRefusesValueTypesItCannotTween) {
  try {
    Tamsel::TweenStateMachine<int, bool> machine(
        scene.tweens(), 0, [] { return false; }, [](bool) {}, 1.0f, {{0, false}});
    // FAIL ends the test, so a constructor that throws nothing cannot pass unnoticed.
    FAIL() << "constructed";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Animated value type not implemented: bool");
  }
}

}  // namespace
}  // namespace WidgetTests

#include "app/widgets/AlphaRaycastMask.h"
#include "platform/engine/Sprite.h"

namespace WidgetTests {
namespace {

// A 4 x 4 texture, opaque only in its lower-left pixel and its upper-right 2 x 2 block.
std::shared_ptr<Engine::Sprite> MaskSprite(bool readable) {
  auto texture = std::make_shared<Engine::Texture2D>();
  texture->width = texture->height = 4;
  texture->pixels.assign(16, Engine::Color32{255, 255, 255, 0});
  // Pixels are stored row by row from the bottom, index = y x 4 + x: 0 is (0, 0), and 10, 11, 14
  // and 15 are (2, 2), (3, 2), (2, 3) and (3, 3).
  for (int i : {0, 10, 11, 14, 15}) texture->pixels[static_cast<std::size_t>(i)].a = 255;
  texture->isReadable = readable;
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->texture = texture;
  sprite->textureRect = {0, 0, 4, 4};
  sprite->border = {1, 1, 1, 1};
  return sprite;
}

TEST_F(ButtonsTest, AnAlphaMaskLetsPressesThroughTransparentPixels) {
  // 80 x 80 at (60..140, 60..140): each texture pixel covers 20 x 20 when simple.
  Engine::GameObject& object = Element("Masked", {100, 100}, {80, 80});
  auto* image = object.GetComponent<Engine::Image>();
  image->sprite = MaskSprite(true);
  object.AddComponent<Tamsel::AlphaRaycastMask>();
  auto& clicks = object.AddComponent<Tamsel::ClickableGUIElement>();
  int count = 0;
  clicks.onClick.AddListener([&] { ++count; });
  Frame();
  struct Case {
    Vector2 at;
    bool hit;
  };
  // Subtract 60 and divide by 20 to get the pixel: 85 gives 25 / 20, column 1, which is
  // transparent in row 0; 105 gives 45 / 20, pixel 2, opaque; 95 gives 35 / 20, pixel 1,
  // transparent.
  for (Case c : {Case{{65, 65}, true}, Case{{85, 65}, false}, Case{{130, 130}, true},
                 Case{{105, 105}, true}, Case{{95, 95}, false}}) {
    const int before = count;
    Click(c.at);
    EXPECT_EQ(count - before, c.hit ? 1 : 0) << c.at.x << "," << c.at.y;
  }
  // Sliced: the one-pixel borders stay one pixel wide; the middle stretches over 78 units.
  image->type = Engine::Image::Type::Sliced;
  // Inside the borders the two middle pixels share 78 units, 39 each. At 100.5 the offset is 40.5,
  // so 1 + 39.5 / 39 falls in pixel 2, opaque; at 99 it is 1 + 38 / 39, still pixel 1,
  // transparent. At 62 the point has already left the opaque corner pixel.
  for (Case c : {Case{{60.5f, 60.5f}, true}, Case{{62, 62}, false}, Case{{139.5f, 139.5f}, true},
                 Case{{100.5f, 100.5f}, true}, Case{{99, 99}, false}}) {
    const int before = count;
    Click(c.at);
    EXPECT_EQ(count - before, c.hit ? 1 : 0) << "sliced " << c.at.x << "," << c.at.y;
  }
}

TEST_F(ButtonsTest, AnUnreadableMaskTextureIsLoggedAndTheMaskRemoved) {
  Engine::GameObject& object = Element("Masked", {100, 100}, {80, 80});
  object.GetComponent<Engine::Image>()->sprite = MaskSprite(false);
  object.AddComponent<Tamsel::AlphaRaycastMask>();
  Frame();
  std::vector<std::string> warnings;
  Engine::LogSubscription subscription = Engine::Log::Subscribe([&](const Engine::LogMessage& m) {
    if (m.type == Engine::LogType::Warning) warnings.push_back(m.condition);
  });
  // The point lies over an opaque pixel, yet an unreadable texture gives no hit. The subscription
  // starts after the first frame, so the warning comes from this raycast.
  EXPECT_TRUE(Engine::EventSystem::current()->RaycastAll({65, 65}).empty());
  subscription.Reset();
  EXPECT_EQ(warnings, std::vector<std::string>{"Mask texture not readable, set your sprite to "
                                               "Texture Type 'Advanced' and check 'Read/Write "
                                               "Enabled'"});
  // The mask is gone once this frame has run, and the image then takes the hit at the same point
  // without it.
  Frame();
  EXPECT_EQ(object.GetComponent<Tamsel::AlphaRaycastMask>(), nullptr);
  EXPECT_EQ(Engine::EventSystem::current()->RaycastAll({65, 65}).size(), 1u);
}

}  // namespace
}  // namespace WidgetTests
