// FrameDriver: the order of a frame and which frames are built, drawn or kept, on a recording
// target.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/DrawTarget.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tracked.h"
#include "platform/system/MainQueue.h"

using namespace Engine;

namespace {

// The red channel of the camera's background in `list` (its first rect); -1 when none.
int BackgroundRed(const DrawList& list) {
  for (const DrawCommand& c : list.commands) {
    if (const auto* rect = std::get_if<DrawRect>(&c)) return rect->color.r;
  }
  return -1;
}

// One entry per drawing: "draw", "kept" (over the previous list) or "kept whole" (picture lost),
// with the background's red channel of the list drawn.
class RecordingTarget final : public DrawTarget {
 public:
  void Draw(const DrawList& list) override { Note("draw", list); }
  void DrawKept(const DrawList& list, const DrawList* previous) override {
    if (previous) keptOver.push_back(*previous);
    Note(previous ? "kept" : "kept whole", list);
  }
  std::vector<std::string> Take() { return std::exchange(log_, {}); }
  std::vector<DrawList> keptOver;

 private:
  void Note(const char* what, const DrawList& list) {
    log_.push_back(std::string(what) + " " + std::to_string(BackgroundRed(list)));
  }
  std::vector<std::string> log_;
};

// Runs `onUpdate` in its Update.
class Probe final : public Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

class FrameDriverTest : public testing::Test {
 public:
  void SetUp() override {
    Time::Reset();
    input.Reset();
    GameObject& object = scene.CreateGameObject("Camera");
    object.transform().localPosition = {0, 0, -10};
    camera = &object.AddComponent<Camera>();
    camera->backgroundColor = Color{0, 0, 0, 1};
    probe = &scene.CreateGameObject("Probe").AddComponent<Probe>();
    driver.SetScreen({64, 48}, 160);
  }
  void TearDown() override {
    input.Reset();
    Time::Reset();
  }

  // A background whose red channel is `red` / 255.
  void Background(int red) {
    camera->backgroundColor = Color{static_cast<float>(red) / 255.0f, 0, 0, 1};
  }

  Scene scene;
  RecordingTarget target;
  InputQueue input;
  FrameDriver driver{scene, target, input};
  Camera* camera = nullptr;
  Probe* probe = nullptr;
};

TEST_F(FrameDriverTest, TheFrameTakesItsInputAndTheMainQueueBeforeTheSceneStepsAndDrawsLast) {
  std::vector<std::string> order;
  probe->onUpdate = [&] {
    order.push_back(std::string("update, pressed ") +
                    (Input::GetMouseButtonDown(0) ? "yes" : "no"));
  };
  input.PointerDown({10, 20});
  MainQueue::Post([&] {
    order.push_back(std::string("posted, pressed ") +
                    (Input::GetMouseButtonDown(0) ? "yes" : "no"));
  });
  EXPECT_TRUE(driver.Frame(0.25f));
  EXPECT_EQ(order, (std::vector<std::string>{"posted, pressed yes", "update, pressed yes"}));
  EXPECT_EQ(target.Take(), (std::vector<std::string>{"draw 0"}));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_EQ(Screen::width(), 64);
  EXPECT_EQ(Screen::height(), 48);
}

TEST_F(FrameDriverTest, EveryFrameIsDrawnWholeUnlessUnchangedFramesAreSkipped) {
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(driver.Frame(0.1f));
  EXPECT_EQ(target.Take(), (std::vector<std::string>{"draw 0", "draw 0", "draw 0"}));
  EXPECT_EQ(driver.listsBuilt(), 3);
}

// Each step: what happens before the frame, then the frame's drawing (empty: none) and the lists
// it built. Where the marking is checked (the tests' default), every frame builds its list.
TEST_F(FrameDriverTest, SkippingUnchangedFramesDrawsOnlyChangedOrLostPictures) {
  struct Case {
    const char* what;
    std::function<void(FrameDriverTest&, FrameDriver&)> before;
    std::vector<std::string> drawn;
    int built;  // with the marking unchecked
  };
  const std::vector<Case> cases = {
      {"the first frame: nothing on the target yet", nullptr, {"kept whole 0"}, 1},
      {"nothing marked", nullptr, {}, 0},
      {"a change marked that leaves the picture as it was",
       [](auto&, auto&) { MarkStateChanged(); },
       {},
       1},
      {"a changed picture", [](auto& t, auto&) { t.Background(51); }, {"kept 51"}, 1},
      {"the picture lost", [](auto&, auto& d) { d.Invalidate(); }, {"kept whole 51"}, 1},
      {"nothing marked after the loss", nullptr, {}, 0},
      {"changed again", [](auto& t, auto&) { t.Background(102); }, {"kept 102"}, 1},
  };
  const bool wasChecked = ChangeMarksChecked();
  for (const bool checked : {false, true}) {
    SetChangeMarksChecked(checked);
    Background(0);
    FrameDriver skipping(scene, target, input);
    skipping.SetSkipUnchanged(true);
    target.keptOver.clear();
    for (const Case& c : cases) {
      if (c.before) c.before(*this, skipping);
      const std::int64_t built = skipping.listsBuilt();
      const std::string what = std::string(c.what) + (checked ? ", marking checked" : "");
      EXPECT_EQ(skipping.Frame(0.1f), !c.drawn.empty()) << what;
      EXPECT_EQ(target.Take(), c.drawn) << what;
      EXPECT_EQ(skipping.listsBuilt() - built, checked ? 1 : c.built) << what;
    }
    // A kept drawing names the list drawn before it, so only the difference is drawn again.
    ASSERT_EQ(target.keptOver.size(), 2u);
    EXPECT_EQ(BackgroundRed(target.keptOver[0]), 0);
    EXPECT_EQ(BackgroundRed(target.keptOver[1]), 51);
  }
  SetChangeMarksChecked(wasChecked);
}

TEST_F(FrameDriverTest, RedrawPaintsTheLastListAgainWithoutStepping) {
  int updates = 0;
  probe->onUpdate = [&] { ++updates; };
  Background(51);
  driver.Frame(0.1f);
  Background(102);  // not stepped: the last list still has the old colour
  driver.Redraw();
  EXPECT_EQ(target.Take(), (std::vector<std::string>{"draw 51", "draw 51"}));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(BackgroundRed(driver.drawList()), 51);
}

}  // namespace
