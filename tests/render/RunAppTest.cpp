// The program entry in headless mode: the scene builder, frames, data folder and screenshot.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/sdl/Runner.h"
#include "platform/system/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class Counter : public Component {
 public:
  int* updates = nullptr;
  bool* quit = nullptr;

 protected:
  void Update() override { ++*updates; }
  void OnApplicationQuit() override { *quit = true; }
};

class RunAppTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
  }
  void TearDown() override {
    Time::Reset();
  }
  TestSupport::TempDir dir{"lg-run-app"};
  fs::path folder = dir.Path();
};

TEST_F(RunAppTest, HeadlessRunBuildsStepsQuitsAndWritesTheScreenshot) {
  RunOptions o;
  o.headless = true;
  o.frames = 5;
  o.width = 90;
  o.height = 70;
  o.dpi = 320;
  o.dataDir = (folder / "data").string();
  o.screenshot = (folder / "data" / "shot.png").string();
  int updates = 0;
  bool quit = false;
  std::string seenDataPath;
  const int rc = RunApp(o, [&](Scene& scene) {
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
  EXPECT_TRUE(quit);
  EXPECT_EQ(seenDataPath, o.dataDir);
  EXPECT_TRUE(fs::is_regular_file(o.screenshot));
  EXPECT_FALSE(fs::exists(o.screenshot + ".tmp"));
  EXPECT_NE(FileSystem().PersistentDataPath(), o.dataDir) << "the data folder is the run's only";
}

TEST_F(RunAppTest, AnUnwritableScreenshotFailsTheRunAndLeavesNoFile) {
  TestSupport::LogCapture log;
  RunOptions o;
  o.headless = true;
  o.frames = 1;
  o.screenshot = (folder / "missing" / "shot.png").string();
  EXPECT_EQ(RunApp(o, {}), 1);
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_GE(log.Count(LogType::Error, "Cannot write"), 1);
}

TEST_F(RunAppTest, AnUnusableDataFolderFailsBeforeAnythingRuns) {
  TestSupport::LogCapture log;
  fs::create_directories(folder);
  {
    std::FILE* f = std::fopen((folder / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  RunOptions o;
  o.headless = true;
  o.frames = 1;
  o.dataDir = (folder / "file" / "data").string();
  bool built = false;
  EXPECT_EQ(RunApp(o, [&](Scene&) { built = true; }), 1);
  EXPECT_FALSE(built);
  EXPECT_GE(log.Count(LogType::Error, "data folder"), 1);
}

}  // namespace
}  // namespace Engine
