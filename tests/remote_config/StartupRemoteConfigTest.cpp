// The start-up creates the remote-configuration source from the scene's options, fetches at start
// and on every return from the background.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/startup/App.h"
#include "app/startup/ServiceChoices.h"
#include "game/scene/GameOptions.h"
#include "game/scene/StartupScene.h"
#include "platform/engine/Scene.h"
#include "services/analytics/FirebaseHelper.h"
#include "services/analytics/SimulatedSdk.h"
#include "services/consent/QXPrivacyManager.h"
#include "services/remote_config/QXRemoteConfig.h"
#include "services/remote_config/RemoteConfigSdk.h"
#include "services/usage/TSLData.h"
#include "tests/remote_config/RemoteConfigTestSupport.h"
#include "tests/support/Frames.h"

namespace {

using namespace RemoteConfigTest;
using Tamsel::Firebase::SimulatedRemoteConfigSdk;
using TestSupport::FramesUntil;

// Builds the start-up scene against the local development server or simulated SDKs and checks
// which remote-configuration source lands in the service slots, how often it fetches, and that the
// privacy status is requested as well. Each test fills GameOptions, calls BuildStartupScene and
// then runs frames, mostly until an awaited state appears, because answers arrive some frames
// later. Simulated SDKs are process-wide and are installed before the scene is built. The fixture
// resets the engine state once the base fixture has its server running.
class StartupRemoteConfigTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    TestSupport::ResetEngineState();
  }
  // The SDKs are set through free functions and would carry over into the next test, so they are
  // cleared even when a test set none. The base fixture goes last, the reverse of SetUp.
  void TearDown() override {
    Tamsel::FirebaseHelper::ResetForNewRun();
    Tamsel::Firebase::SetRemoteConfigSdk(nullptr);
    Tamsel::Firebase::SetSdk(nullptr);
    ServerFixture::TearDown();
  }
};

TEST_F(StartupRemoteConfigTest, TheServerSourceFetchesAtStartAndItsValuesAreReadable) {
  WriteSettings("lettergrove", R"({"greeting": "hi"})");
  GameOptions options;
  // The server runs on whatever free port it was given, so the address is read back from where the
  // fixture stored it.
  options.apiBaseUrl = Tamsel::QXServerApi::BaseUrl();
  options.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::QXServer;
  Engine::Scene scene;
  const Tamsel::ServiceSlots& slots = *BuildStartupScene(scene, options).slots;
  TestSupport::Frame(scene);
  // The cast yields null for an empty slot as well as for a source of another type, so this one
  // check covers both.
  ASSERT_NE(dynamic_cast<Tamsel::QXRemoteConfig*>(slots.RemoteConfig.get()), nullptr);
  int updates = 0;
  // The callback writes to updates, which is declared first and therefore outlives the
  // subscription.
  auto subscription =
      App::current().services.remoteConfig->ConfigUpdated().Subscribe([&] { ++updates; });
  ASSERT_TRUE(FramesUntil(scene, [&] { return updates == 1; }));
  EXPECT_EQ(slots.RemoteConfig->GetString("greeting", ""), "hi");
  EXPECT_EQ(server->RequestCount(DevApi::RemoteSettingsRoute), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

TEST_F(StartupRemoteConfigTest, EveryReturnFromTheBackgroundFetchesAgain) {
  Tamsel::Firebase::SimulatedSdk::Settings analytics;
  analytics.eventsFileName.clear();
  Tamsel::Firebase::SetSdk(std::make_shared<Tamsel::Firebase::SimulatedSdk>(analytics));
  SimulatedRemoteConfigSdk::Settings settings;
  settings.remoteValues = {{"k", "v"}};
  auto sdk = std::make_shared<SimulatedRemoteConfigSdk>(settings);
  Tamsel::Firebase::SetRemoteConfigSdk(sdk);
  // Called once both SDKs are in place, so the helper's new run begins with them and not with
  // those of an earlier test.
  Tamsel::FirebaseHelper::ResetForNewRun();

  GameOptions options;
  options.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::Firebase;
  Engine::Scene scene;
  const Tamsel::ServiceSlots& slots = *BuildStartupScene(scene, options).slots;
  // The slot is tested before it is used, so the wait also copes with frames in which no source
  // has been created yet.
  ASSERT_TRUE(FramesUntil(
      scene, [&] { return slots.RemoteConfig && slots.RemoteConfig->GetString("k", "") == "v"; }));
  EXPECT_EQ(sdk->FetchCount(), 1);
  scene.NotifyApplicationPause(true);
  // A frame between the two notices keeps the pause and the return from falling into the same
  // frame.
  TestSupport::Frame(scene);
  scene.NotifyApplicationPause(false);
  // The count must go from 1 to exactly 2; a return that fetched twice in one frame would skip 2
  // and run into the time limit.
  ASSERT_TRUE(FramesUntil(scene, [&] { return sdk->FetchCount() == 2; }));
}

// The privacy status comes from the API server whichever source the remote settings have, and a
// base address without its final '/' still reaches the server's routes.
TEST_F(StartupRemoteConfigTest, ThePrivacyStatusIsFetchedWhateverTheRemoteSettingsSource) {
  WritePrivacyStatus(R"({"gdpr": true, "country": "DE", "region": "BE"})");
  std::string base = Tamsel::QXServerApi::BaseUrl();
  ASSERT_EQ(base.back(), '/');
  // The base now ends in "/api". Joined to a route without a separator it would give
  // "/apiprivacy", which the check of the server's lines below looks for.
  base.pop_back();
  for (const auto source :
       {Tamsel::RemoteConfigNetwork::None, Tamsel::RemoteConfigNetwork::QXServer,
        Tamsel::RemoteConfigNetwork::Firebase}) {
    SCOPED_TRACE(Tamsel::ToString(source));
    TestSupport::ResetEngineState();
    // Removing the file each round makes the later existence check prove that this round wrote it.
    // A missing file, as in the first round, is no error for remove.
    std::filesystem::remove(GameFile("prvdata"));
    // Firebase is the last source in the list, so the SDKs installed here cannot influence the two
    // rounds before it.
    if (source == Tamsel::RemoteConfigNetwork::Firebase) {
      Tamsel::Firebase::SimulatedSdk::Settings analytics;
      analytics.eventsFileName.clear();
      Tamsel::Firebase::SetSdk(std::make_shared<Tamsel::Firebase::SimulatedSdk>(analytics));
      Tamsel::Firebase::SetRemoteConfigSdk(
          std::make_shared<SimulatedRemoteConfigSdk>(SimulatedRemoteConfigSdk::Settings{}));
      Tamsel::FirebaseHelper::ResetForNewRun();
    }
    // The server counts over its whole life, so each round compares with the count it started
    // from.
    const int before = server->RequestCount(DevApi::PrivacyRoute);
    GameOptions options;
    options.apiBaseUrl = base;
    options.remoteConfigNetwork = source;
    {
      // The inner block destroys the scene before the request count and the file are checked and
      // before the next round builds its own.
      Engine::Scene scene;
      BuildStartupScene(scene, options);
      ASSERT_TRUE(FramesUntil(scene, [] {
        const auto* manager = Tamsel::QXPrivacyManager::Instance();
        return manager && manager->CurrentPrivacyStatus().has_value();
      }));
      // The wait above has asserted both the manager and its status, so neither dereference can
      // meet an empty value.
      const auto status = Tamsel::QXPrivacyManager::Instance()->CurrentPrivacyStatus();
      EXPECT_TRUE(status->gdpr);
      EXPECT_EQ(status->country, "DE");
    }
    EXPECT_EQ(server->RequestCount(DevApi::PrivacyRoute), before + 1);
    EXPECT_TRUE(std::filesystem::exists(GameFile("prvdata")));
  }
  bool sentWithSlash = false;
  for (const std::string& line : ServerLines()) {
    EXPECT_EQ(line.find("/apiprivacy"), std::string::npos) << line;
    // rfind with position 0 can match only at the start of the line, which makes this a
    // starts-with test. One such line is enough.
    sentWithSlash |= line.rfind("GET /api/privacy/user-status 200", 0) == 0;
  }
  EXPECT_TRUE(sentWithSlash);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "malformed URL"), 0);
}

TEST_F(StartupRemoteConfigTest, NoneCreatesNoSource) {
  GameOptions options;
  options.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::None;
  Engine::Scene scene;
  const Tamsel::ServiceSlots& slots = *BuildStartupScene(scene, options).slots;
  // Nothing is expected to happen, so there is no state to wait for; a fixed number of frames
  // gives an unwanted source the chance to show up.
  TestSupport::Frames(scene, 3);
  EXPECT_EQ(slots.RemoteConfig, nullptr);
  EXPECT_EQ(server->RequestCount(DevApi::RemoteSettingsRoute), 0);
}

}  // namespace
