// The game's first scene: the application object and the managers, started in one frame.
#include <gtest/gtest.h>

#include "app/layout/ScreenSizeObserver.h"
#include "app/native/PluginPopupHost.h"
#include "app/pools/PoolableObjectsManager.h"
#include "app/startup/App.h"
#include "app/startup/FPSManager.h"
#include "app/startup/MainThreadDispatcher.h"
#include "app/startup/NativeCallbacks.h"
#include "game/scene/SceneSettings.h"
#include "game/scene/StartupScene.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "tests/startup/FrameSupport.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(StartupSceneTest, OneFrameStartsTheApplicationObjectAndEveryManagerOfTheBuild) {
  StartupTestSupport::ResetEngineState();
  TestSupport::LogCapture capture;
  {
    Engine::Scene scene;
    BuildStartupScene(scene);
    StartupTestSupport::Frame(scene);

    App& app = App::current();
    EXPECT_EQ(app.gameObject().name, "App");
    EXPECT_EQ(app.StorePageUrl(),
              "market://details?id=" + std::string(SceneSettings::AppIdentifierGooglePlay));
    EXPECT_TRUE(Tamsel::MainThreadDispatcher::InstanceExists());
    EXPECT_TRUE(Tamsel::FPSManager::InstanceExists());
    EXPECT_TRUE(DataManager::InstanceExists());
    EXPECT_TRUE(Tamsel::Utils::ScreenSizeObserver::InstanceExists());
    EXPECT_TRUE(Tamsel::Utils::PoolableObjectsManager::InstanceExists());
    EXPECT_TRUE(Tamsel::NativePlugin::PluginPopupHost::InstanceExists());
    EXPECT_NE(scene.FindObjectOfType<Tamsel::NativeCallbacks>(), nullptr);
    // The governor finds the idle screen; nothing failed on the way.
    StartupTestSupport::Frames(scene, 3);
    EXPECT_EQ(Engine::FrameRate::target(), SceneSettings::IdleFPS);
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 0);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);
  }
  EXPECT_FALSE(Tamsel::MainThreadDispatcher::InstanceExists());
  EXPECT_EQ(Tamsel::BaseApp::current(), nullptr);
}

}  // namespace
