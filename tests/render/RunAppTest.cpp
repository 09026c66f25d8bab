// The run loop headless: the scene builder, frames, the per-frame hook, data folder and screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runner/RunLoop.h"
#include "platform/system/Application.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Puts RunApp through whole headless runs and checks its return code, the frames it ran and the
// files it left. A run sets up the data folder and screen, calls the scene builder, steps frames
// with the hook before each, tells components to quit and writes the screenshot. The component
// reports through pointers to the test's locals, so results can be read after RunApp returns. The
// builder must set updates and quit, which are used unchecked; pressed may stay null.
class Counter : public Component {
 public:
  int* updates = nullptr;
  bool* quit = nullptr;
  std::vector<bool>* pressed = nullptr;  // Input's "went down" per frame

 protected:
  void Update() override {
    ++*updates;
    if (pressed) pressed->push_back(Input::GetMouseButtonDown(0));
  }
  void OnApplicationQuit() override { *quit = true; }
};

class RunAppTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // The quit request is static like the clock: one left by an earlier test would end the next
    // run early.
    Application::ClearQuitRequest();
  }
  void TearDown() override {
    Application::ClearQuitRequest();
    Time::Reset();
  }
  TestSupport::TempDir folder{"run-app"};
};

TEST_F(RunAppTest, HeadlessRunBuildsStepsQuitsAndWritesTheScreenshot) {
  BackendOptions o;
  o.headless = true;
  o.frames = 5;
  o.width = 90;
  o.height = 70;
  o.dpi = 320;
  // The folder is not made here; the run has to create it, and the screenshot below goes inside
  // it.
  o.dataDir = folder / "data";
  o.screenshot = folder / "data/shot.png";
  int updates = 0;
  bool quit = false;
  std::string seenDataPath;
  const int rc = RunApp(o, [&](Scene& scene) {
    // Read while the run is on, because the path is back to another folder afterwards, as the last
    // check shows.
    seenDataPath = Application::PersistentDataPath();
    EXPECT_EQ(Screen::width(), 90) << "the screen is set before the scene is built";
    EXPECT_FLOAT_EQ(Screen::dpi(), 320);
    scene.CreateGameObject("Camera").AddComponent<Camera>();
    auto& counter = scene.CreateGameObject("Counter").AddComponent<Counter>();
    counter.updates = &updates;
    counter.quit = &quit;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(updates, 5);
  // The quit callback also comes when the frame count ends the run, without any quit request.
  EXPECT_TRUE(quit);
  EXPECT_EQ(seenDataPath, o.dataDir);
  EXPECT_TRUE(fs::is_regular_file(o.screenshot));
  // No temporary file may stay beside the finished picture.
  EXPECT_FALSE(fs::exists(o.screenshot + ".tmp"));
  EXPECT_NE(FileSystem().PersistentDataPath(), o.dataDir) << "the data folder is the run's only";
}

TEST_F(RunAppTest, WithoutAFrameCountAHeadlessRunHasSixtyFrames) {
  BackendOptions o;
  // The frame count is left unset. A headless run has no window to close, so it needs a default
  // end.
  o.headless = true;
  int updates = 0;
  bool quit = false;
  EXPECT_EQ(RunApp(o,
                   [&](Scene& scene) {
                     EXPECT_FLOAT_EQ(Screen::dpi(), 160);
                     auto& counter = scene.CreateGameObject("Counter").AddComponent<Counter>();
                     counter.updates = &updates;
                     counter.quit = &quit;
                   }),
            0);
  EXPECT_EQ(updates, BackendOptions::kDefaultHeadlessFrames);
}

TEST_F(RunAppTest, TheHookRunsBeforeEveryFrameAndHeldFramesDoNotCount) {
  BackendOptions o;
  o.headless = true;
  o.frames = 3;
  int updates = 0;
  bool quit = false;
  std::vector<bool> pressed;
  int calls = 0;
  const int rc = RunApp(
      o,
      [&](Scene& scene) {
        auto& counter = scene.CreateGameObject("Counter").AddComponent<Counter>();
        counter.updates = &updates;
        counter.quit = &quit;
        counter.pressed = &pressed;
      },
      [&](Backend& backend) {
        // Goes from 1 to 7: four frames that do not count, then the three of o.frames. The scene
        // updates in all seven.
        ++calls;
        // The first four frames are the driver's; a press queued in the hook reaches its frame.
        if (calls == 2) backend.PointerDown({10, 10});
        if (calls == 3) backend.PointerUp({10, 10});
        return calls <= 4 ? FrameCount::NotCounted : FrameCount::Counted;
      });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(updates, 7);
  // The press queued in the second call shows at index 1, the very frame that follows the hook.
  EXPECT_EQ(pressed, (std::vector<bool>{false, true, false, false, false, false, false}));
}

TEST_F(RunAppTest, AQuitRequestEndsTheRunAndTheLastFrameIsStillWritten) {
  BackendOptions o;
  o.headless = true;
  // Far more than the run should reach, so the end can only come from the request.
  o.frames = 100;
  o.screenshot = folder / "shot.png";
  int updates = 0;
  bool quit = false;
  const int rc = RunApp(
      o,
      [&](Scene& scene) {
        scene.CreateGameObject("Camera").AddComponent<Camera>();
        auto& counter = scene.CreateGameObject("Counter").AddComponent<Counter>();
        counter.updates = &updates;
        counter.quit = &quit;
      },
      [&](Backend&) {
        // Four updates are done when the hook runs before the fifth frame. That frame still runs,
        // which makes five.
        if (updates == 4) Application::Quit();
        return FrameCount::Counted;
      });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(updates, 5) << "the frame of the request still runs";
  EXPECT_TRUE(quit);
  // A PNG file starts with one non-text byte followed by these three letters.
  EXPECT_EQ(TestSupport::ReadFile(o.screenshot).substr(1, 3), "PNG");
}

TEST_F(RunAppTest, AnUnwritableScreenshotFailsTheRunAndLeavesNoFile) {
  TestSupport::LogCapture log;
  BackendOptions o;
  o.headless = true;
  o.frames = 1;
  // The folder "missing" does not exist, and unlike the data folder it must not be created.
  o.screenshot = folder / "missing/shot.png";
  // An empty scene builder is allowed; the run then steps an empty scene.
  EXPECT_EQ(RunApp(o, {}), 1);
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_GE(log.Count(LogType::Error, "Cannot write"), 1);
}

TEST_F(RunAppTest, AnUnusableDataFolderFailsBeforeAnythingRuns) {
  TestSupport::LogCapture log;
  // A plain file where a parent folder should be makes creating the data folder fail for any user,
  // which permission bits would not do for root.
  TestSupport::WriteFile(folder / "file", "");
  BackendOptions o;
  o.headless = true;
  o.frames = 1;
  o.dataDir = folder / "file/data";
  bool built = false;
  EXPECT_EQ(RunApp(o, [&](Scene&) { built = true; }), 1);
  // The folder is tried before the scene builder, so no game code runs without a place for its
  // data.
  EXPECT_FALSE(built);
  EXPECT_GE(log.Count(LogType::Error, "data folder"), 1);
}

TEST_F(RunAppTest, TheFactoryMakesTheHeadlessBackendAtTheAskedSize) {
  BackendOptions o;
  o.headless = true;
  o.width = 64;
  o.height = 48;
  const auto backend = CreateBackend(o);
  // Gives null for any other backend type, and the ASSERT stops the test before the pointer is
  // used.
  auto* headless = dynamic_cast<HeadlessBackend*>(backend.get());
  ASSERT_NE(headless, nullptr);
  EXPECT_EQ(headless->options().width, 64);
  EXPECT_EQ(headless->options().height, 48);
  // The dpi was not asked for, so the headless default fills it in.
  EXPECT_FLOAT_EQ(headless->options().dpi, BackendOptions::kDefaultHeadlessDpi);
}

}  // namespace
}  // namespace Engine
