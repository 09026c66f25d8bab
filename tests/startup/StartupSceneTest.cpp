// The game's first scene: the application object and the managers, started in one frame, and the
// usage record it keeps across launches.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/layout/ScreenSizeObserver.h"
#include "app/native/PluginPopupHost.h"
#include "app/pools/PoolableObjectsManager.h"
#include "app/services/AppServices.h"
#include "app/startup/App.h"
#include "app/startup/FPSManager.h"
#include "app/startup/MainThreadDispatcher.h"
#include "app/startup/NativeCallbacks.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/StartupScene.h"
#include "persistence/game_data/DataManager.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/system/Application.h"
#include "services/usage/TSLData.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Builds the game's whole first scene over a temporary folder and checks what stands after its
// first frames. The fixture points the engine's file system at that folder, so what one scene
// stores is there for the next scene of the same test; this is how a second launch is simulated.
// The tests run a frame between building the scene and looking at the managers. The registry test
// needs no scene and compares the objects from StartupServices directly.
class StartupSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::ResetEngineState();
    _fs = std::make_unique<Engine::PosixFileSystem>(_folder.string());
    Engine::SetFileSystem(_fs.get());
  }
  // The engine was given a raw pointer to the file system, so it is cleared before the members are
  // destroyed.
  void TearDown() override { Engine::SetFileSystem(nullptr); }

  // Must come first: the next member is built from its path, and destruction in reverse order
  // removes the folder last.
  TestSupport::TempDir _dir{"lg-startup-scene"};
  std::filesystem::path _folder = _dir.Path();
  std::unique_ptr<Engine::PosixFileSystem> _fs;
};

TEST_F(StartupSceneTest, OneFrameStartsTheApplicationObjectAndEveryManagerOfTheBuild) {
  TestSupport::LogCapture capture;
  {
    Engine::Scene scene;
    const Tamsel::ServiceSlots& slots = *BuildStartupScene(scene).slots;
    TestSupport::Frame(scene);

    App& app = App::current();
    EXPECT_EQ(app.gameObject().name, "App");
    EXPECT_EQ(app.StorePageUrl(),
              "market://details?id=" + std::string(SceneSettings::AppIdentifierGooglePlay));
    EXPECT_TRUE(Tamsel::MainThreadDispatcher::InstanceExists());
    EXPECT_TRUE(Tamsel::TSLData::InstanceExists());
    EXPECT_NE(slots.AdNetworkBinderFactory, nullptr);
    EXPECT_TRUE(Tamsel::FPSManager::InstanceExists());
    EXPECT_TRUE(DataManager::InstanceExists());
    EXPECT_TRUE(Tamsel::Utils::ScreenSizeObserver::InstanceExists());
    EXPECT_TRUE(Tamsel::Utils::PoolableObjectsManager::InstanceExists());
    EXPECT_TRUE(Tamsel::NativePlugin::PluginPopupHost::InstanceExists());
    EXPECT_NE(scene.FindObjectOfType<Tamsel::NativeCallbacks>(), nullptr);
    // The governor finds the idle screen; nothing failed on the way.
    TestSupport::Frames(scene, 3);
    EXPECT_EQ(Engine::FrameRate::target(), SceneSettings::IdleFPS);
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 0);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);
  }
  // The single instances must go with their scene, or the next scene in this process would find
  // stale ones.
  EXPECT_FALSE(Tamsel::MainThreadDispatcher::InstanceExists());
  EXPECT_EQ(Tamsel::BaseApp::current(), nullptr);
}

TEST_F(StartupSceneTest, TheFirstLaunchIsCountedAndDatedAndTheSecondCountsOnlyItself) {
  // Taken before the launch so that the stored date can be held between two clock readings. Both
  // are in whole seconds, hence the comparisons that allow equality.
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  std::int64_t firstDate = 0;
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    // The scene ends with each turn while the folder stays, so the second turn starts from what
    // the first one stored.
    Engine::Scene scene;
    BuildStartupScene(scene);
    TestSupport::Frame(scene);
    Tamsel::TSLData& usage = *Tamsel::TSLData::Instance();
    EXPECT_EQ(usage.LaunchCount().Value(), launch);
    EXPECT_EQ(usage.LastVersionName().Value(), Engine::Application::VersionName());
    if (launch == 1) {
      firstDate = usage.FirstLaunchDate().Value();
      EXPECT_GE(firstDate, before);
      EXPECT_LE(firstDate, static_cast<std::int64_t>(std::time(nullptr)));
    } else {
      EXPECT_EQ(usage.FirstLaunchDate().Value(), firstDate);
    }
  }
  EXPECT_TRUE(std::filesystem::exists(_folder / Tamsel::TSLData::StoreIdentifier));
}

// Each registry has its own shared objects: what the start-up of one run registers, another run
// never sees, and a copy of the registry shares them.
TEST_F(StartupSceneTest, EachRegistryKeepsItsOwnSharedServiceObjects) {
  Tamsel::AppServices first = StartupServices();
  const Tamsel::AppServices second = StartupServices();
  // If the two shared one slots object, the checks on the second registry would fail as soon as
  // the first one registered something.
  ASSERT_NE(first.slots, second.slots);
  // Create is called on the service, yet its result lands in the slots object of the same
  // registry.
  first.remoteConfig->Create(Tamsel::RemoteConfigNetwork::QXServer, "lettergrove");
  first.consent->Create(Tamsel::CMPProvider::Google);
  EXPECT_NE(first.slots->RemoteConfig, nullptr);
  EXPECT_NE(first.slots->CMPBinder, nullptr);
  EXPECT_TRUE(first.remoteConfig->IsRegistered());
  EXPECT_EQ(second.slots->RemoteConfig, nullptr);
  EXPECT_EQ(second.slots->CMPBinder, nullptr);
  EXPECT_FALSE(second.remoteConfig->IsRegistered());
  // The copy takes over the pointer to the slots and not their contents, so both registries go on
  // seeing the same binder.
  const Tamsel::AppServices copy = first;
  EXPECT_EQ(copy.slots->CMPBinder, first.slots->CMPBinder);
}

}  // namespace
