// LogFileSaver: the file emptied at creation, the alert, the save loop, many logging threads, the
// quit flush, start-up.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/native/PluginPopupHost.h"
#include "app/startup/App.h"
#include "app/startup/ServiceChoices.h"
#include "game/scene/GameOptions.h"
#include "game/scene/StartupScene.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "services/diagnostics/LogFileSaver.h"
#include "services/diagnostics/LogFileService.h"
#include "services/usage/TSLData.h"
#include "tests/support/Files.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Tamsel::LogFileSaver;
using Tamsel::NativePlugin::PluginPopupHost;

// Gives each test its own temporary data folder and installs a file system over it as the
// engine's, so the saver's log.txt lands there. Tests build their own Scene, add the saver with
// AddSaver and drive it with frames.
class LogFileSaverTest : public ::testing::Test {
 protected:
  // Installing a file system is followed by ResetPersistentPath, here and in the relative-folder
  // test, so that the data path is worked out anew for the folder now in use. Keep the two
  // together.
  void SetUp() override {
    _fs = std::make_unique<Engine::PosixFileSystem>(_data.Path());
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    TestSupport::ResetEngineState();
  }
  void TearDown() override {
    // The engine was given a raw pointer, so it is cleared here, before _fs is destroyed with the
    // fixture.
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  std::string LogPath() const { return _data / "log.txt"; }
  // A scene with a dialog host and the saver.
  LogFileSaver& AddSaver(Engine::Scene& scene, float interval = 10) {
    auto& saver = scene.CreateGameObject("LogFileSaver").AddComponent<LogFileSaver>();
    // Set before the first frame runs. The default of 10 is far longer than the few frames most
    // tests run, so there the file is written by SaveNow or by quitting, not by the loop. The
    // returned reference lives only as long as the scene.
    saver.autosaveInterval = interval;
    scene.CreateGameObject("NativePlugin").AddComponent<PluginPopupHost>();
    scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
    return saver;
  }
  std::string LogText() const {
    // A missing file reads as empty text, so a check that a line is absent also holds when there
    // is no file.
    return std::filesystem::exists(LogPath()) ? TestSupport::ReadFile(LogPath()) : std::string();
  }

  TestSupport::LogCapture log;

 private:
  TestSupport::TempDir _data{"lg-logfile-data"};
  std::unique_ptr<Engine::PosixFileSystem> _fs;
};

TEST_F(LogFileSaverTest, CreationEmptiesTheFileAndTheAlertNamesItsPath) {
  // The leftover must exist before the saver is created, or the check that it is gone would prove
  // nothing.
  TestSupport::WriteFile(LogPath(), "lines of the last run\n");
  Engine::Scene scene;
  LogFileSaver& saver = AddSaver(scene);
  TestSupport::Frame(scene);
  EXPECT_EQ(saver.FullPath(), LogPath());
  EXPECT_EQ(LogText().find("lines of the last run"), std::string::npos);
  PluginPopupHost& host = *PluginPopupHost::Instance();
  // An ASSERT, because topDialog() is used next and needs an open dialog.
  ASSERT_EQ(host.openCount(), 1);
  std::vector<std::string> texts;
  for (auto* text : host.topDialog()->GetComponentsInChildren<Engine::Text>())
    texts.push_back(text->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"WARNING: All logs are saved to " + LogPath(), "OK"}));
}

// A data folder given relative to the working folder (--data-dir data) is shown absolute.
TEST_F(LogFileSaverTest, TheAlertNamesAnAbsolutePathForARelativeDataFolder) {
  TestSupport::TempDir folder("lg-logfile-relative");
  const std::string absolute = (std::filesystem::path(folder.Path()) / "log.txt").string();
  // Two spellings of the same folder. With the working folder /home/u and the data folder /tmp/x
  // they are "../../tmp/x" and "../../tmp/x/./"; both must be shown as /tmp/x/log.txt, so the path
  // has to be normalised as well as made absolute.
  const std::string spellings[] = {
      std::filesystem::relative(folder.Path(), std::filesystem::current_path()).string(),
      std::filesystem::relative(folder.Path(), std::filesystem::current_path()).string() + "/./",
  };
  for (const std::string& relative : spellings) {
    SCOPED_TRACE(relative);
    ASSERT_FALSE(std::filesystem::path(relative).is_absolute());
    Engine::PosixFileSystem fs(relative);
    Engine::SetFileSystem(&fs);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    {
      // The inner block destroys the scene, with its saver and dialog host, while fs is still
      // installed, and lets the next spelling start with a new host and one open dialog.
      Engine::Scene scene;
      LogFileSaver& saver = AddSaver(scene);
      TestSupport::Frame(scene);
      EXPECT_EQ(saver.FullPath(), absolute);
      ASSERT_EQ(PluginPopupHost::Instance()->openCount(), 1);
      std::vector<std::string> texts;
      for (auto* text :
           PluginPopupHost::Instance()->topDialog()->GetComponentsInChildren<Engine::Text>())
        texts.push_back(text->text);
      EXPECT_EQ(texts,
                (std::vector<std::string>{"WARNING: All logs are saved to " + absolute, "OK"}));
      // Reads the file back through the absolute path, which shows that the path in the alert is
      // the one really written to.
      Engine::Log::Warning("a line");
      saver.SaveNow();
      EXPECT_NE(TestSupport::ReadFile(absolute).find(" W/ a line\n"), std::string::npos);
    }
    // fs is local to this round of the loop, so the engine must let go of it before it is
    // destroyed.
    Engine::SetFileSystem(nullptr);
  }
}

TEST_F(LogFileSaverTest, TheSaveLoopWritesEveryIntervalAndQuittingWritesTheRest) {
  Engine::Scene scene;
  AddSaver(scene, 1.0f);
  TestSupport::Frame(scene);
  Engine::Log::Warning("early line");
  // Thirty frames are half of the 1.0 interval, so a full one takes 60. The 40 frames below bring
  // the total to 70, past the first save but short of a second.
  TestSupport::Frames(scene, 30);  // half an interval
  EXPECT_EQ(LogText().find("early line"), std::string::npos);
  TestSupport::Frames(scene, 40);
  EXPECT_NE(LogText().find(" W/ early line\n"), std::string::npos);
  // Logged after the last frame, so only the quit notification can bring it into the file.
  Engine::Log::Exception("std::runtime_error", "the last line", "at Quit()");
  scene.NotifyApplicationQuit();
  EXPECT_NE(LogText().find(" E/ std::runtime_error: the last line\nat Quit()\n"),
            std::string::npos);
}

// Run under ThreadSanitizer (-fsanitize=thread) once: no race is reported.
TEST_F(LogFileSaverTest, ThreadsLoggingWhileTheLoopSavesLeaveEveryLineOnce) {
  Engine::Scene scene;
  // At 60 frames to an interval of 1.0 this is about three frames, so saves keep happening while
  // the workers log.
  LogFileSaver& saver = AddSaver(scene, 0.05f);
  TestSupport::Frame(scene);
  constexpr int Threads = 6, PerThread = 500;
  std::atomic<int> running{Threads};
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    // t is copied because the loop changes it; the names captured by reference outlive the
    // threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i)
        Engine::Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
      --running;
    });
  }
  while (running > 0) TestSupport::Frame(scene);
  // A zero count means that all lines are logged, not that the threads have ended; destroying a
  // joinable std::thread would terminate the program.
  for (auto& th : threads) th.join();
  // Writes what was logged after the loop's last save.
  saver.SaveNow();
  const std::string text = LogText();
  for (int t = 0; t < Threads; ++t) {
    for (int i = 0; i < PerThread; ++i) {
      const std::string line =
          " L/ worker " + std::to_string(t) + " line " + std::to_string(i) + "\n";
      const std::size_t first = text.find(line);
      ASSERT_NE(first, std::string::npos) << line;
      EXPECT_EQ(text.find(line, first + 1), std::string::npos) << line;
    }
  }
}

TEST_F(LogFileSaverTest, AFailedSaveIsReportedAndTheLinesWaitForTheNextOne) {
  Engine::Scene scene;
  LogFileSaver& saver = AddSaver(scene);
  TestSupport::Frame(scene);
  // This works only while no log file exists yet: create_directory fails when the name belongs to
  // a regular file.
  std::filesystem::create_directory(LogPath());  // the name is taken by a folder
  Engine::Log::Info("kept line");
  EXPECT_THROW(saver.SaveNow(), std::system_error);
  std::filesystem::remove(LogPath());
  saver.SaveNow();
  // The line was logged before the failed save, so the saver may drop its pending lines only after
  // a write has succeeded.
  EXPECT_NE(LogText().find(" L/ kept line\n"), std::string::npos);
}

TEST_F(LogFileSaverTest, TheOptionsDecideOverTheBuildsDefault) {
  EXPECT_TRUE(Tamsel::LogFileService(true).IsPresent());
  EXPECT_FALSE(Tamsel::LogFileService(false).IsPresent());
  // With no option given the build's constant decides. Comparing with that constant, not with true
  // or false, keeps the test valid for either default.
  EXPECT_EQ(Tamsel::LogFileService(std::nullopt).IsPresent(), LogFileSaver::PresentByDefault);
}

TEST_F(LogFileSaverTest, TheStartUpKeepsALogFileOnlyWhenAsked) {
  for (bool wanted : {false, true}) {
    SCOPED_TRACE(wanted);
    // Clears the file of the previous round; removing a missing file is no error.
    std::filesystem::remove(LogPath());
    {
      GameOptions options;
      options.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::None;
      options.logFile = wanted;
      Engine::Scene scene;
      BuildStartupScene(scene, options);
      // The saver's presence is checked only after a few frames, once start-up has had time to
      // run.
      TestSupport::Frames(scene, 3);
      EXPECT_EQ(LogFileSaver::InstanceExists(), wanted);
      Engine::Log::Info("from the running game");
      scene.NotifyApplicationQuit();
    }
    TestSupport::ResetEngineState();
    // Checked after the quit notification and the end of the scene, so a file written late, during
    // shutdown, would also be noticed when none was wanted.
    EXPECT_EQ(std::filesystem::exists(LogPath()), wanted);
    if (wanted) {
      EXPECT_NE(LogText().find(" L/ from the running game\n"), std::string::npos);
    }
  }
}

}  // namespace
