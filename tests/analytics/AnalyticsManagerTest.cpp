// The analytics manager: the queue before start-up, its limit, the network's readiness,
// achievements sent once per installation, connection errors and sending errors.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/startup/App.h"
#include "app/startup/MainThreadDispatcher.h"
#include "persistence/prefs/STWPrefs.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"
#include "services/usage/UsageDataService.h"
#include "tests/analytics/AnalyticsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace AnalyticsTest;
using Tamsel::AnalyticsManager;
using Tamsel::AnalyticsParameter;

class AnalyticsManagerTest : public AnalyticsFixture {};

TEST_F(AnalyticsManagerTest, EventsLoggedBeforeStartUpAreSentInOrderOnceTheNetworkIsReady) {
  const std::vector<std::string> early = {"e1", "e2", "e3", "e4", "e5"};
  // No scene or manager exists at this point, so these calls can do no more than fill the static
  // queue.
  for (const std::string& name : early) AnalyticsManager::LogEvent(name);
  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 5u);

  Engine::Scene scene;
  Tamsel::MainThreadDispatcher::InstantiateIfNotExists(scene);
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  AnalyticsManager::LogEvent("e6");  // the manager exists, the network does not
  manager.SetActiveNetwork(std::make_shared<Tamsel::FirebaseAnalyticsNetwork>());
  // The setup answers over several frames, so the test steps the scene until the manager has seen
  // the answer.
  ASSERT_TRUE(FramesUntil(scene, [&] { return manager.IsNetworkReady(); }));

  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u);
  EXPECT_EQ(RecordedNames(), (std::vector<std::string>{"e1", "e2", "e3", "e4", "e5", "e6"}));
  AnalyticsManager::LogEvent("e7");  // straight through now
  // No frame passes between the call and this check: once the network is ready, sending happens
  // inside LogEvent.
  EXPECT_EQ(RecordedNames().back(), "e7");
}

TEST_F(AnalyticsManagerTest, TheQueueKeepsTheFirstHundredAndDropsTheRest) {
  // Names run from q0 to q104. With a limit of 100, q0 to q99 stay and q100 to q104 are dropped,
  // so the newest events are lost and not the oldest.
  for (int i = 0; i < 105; ++i) AnalyticsManager::LogEvent("q" + std::to_string(i));
  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), AnalyticsManager::MaxQueuedEvents);

  Engine::Scene scene;
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  // Having a manager does not free any room. The event is dropped too, which is why q99 is still
  // the last one received.
  AnalyticsManager::LogEvent("late");  // the queue is still full
  auto network = std::make_shared<FakeNetwork>();
  manager.SetActiveNetwork(network);
  // FakeNetwork stores this callback in Setup, so SetActiveNetwork must come first; calling an
  // empty std::function would throw.
  network->onComplete();
  TestSupport::Frame(scene);

  ASSERT_EQ(network->received.size(), 100u);
  EXPECT_EQ(network->received.front().Name(), "q0");
  EXPECT_EQ(network->received.back().Name(), "q99");
}

TEST_F(AnalyticsManagerTest, EventsLoggedBetweenTheReadinessReportAndTheMainThreadKeepTheirPlace) {
  AnalyticsManager::LogEvent("before");
  Engine::Scene scene;
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  auto network = std::make_shared<FakeNetwork>();
  manager.SetActiveNetwork(network);
  // Reported from another thread, as an SDK does; the main thread has not seen it yet.
  std::thread sdkThread([&] { network->onComplete(); });
  // After the join the report is certainly made, yet its effect waits for the next frame on the
  // main thread.
  sdkThread.join();
  // Sent directly, this event would overtake "before", which is still in the queue. It has to join
  // the queue until the main thread has emptied it.
  AnalyticsManager::LogEvent("meanwhile");
  EXPECT_TRUE(network->received.empty());
  TestSupport::Frame(scene);
  EXPECT_EQ(network->Names(), (std::vector<std::string>{"before", "meanwhile"}));
  // A second report changes nothing.
  network->onComplete();
  TestSupport::Frame(scene);
  // The count stays at 2, so a repeated report does not send the queued events again.
  EXPECT_EQ(network->received.size(), 2u);
}

// Six unlock calls over two runs must leave three recorded events. The memory of what was sent
// lies in a preference store in the data folder, which both runs share.
TEST_F(AnalyticsManagerTest, AnAchievementIsSentOncePerInstallationAlsoAfterARestart) {
  {
    Engine::Scene scene;
    AnalyticsManager& manager = AddManager(scene);
    TestSupport::Frame(scene);
    manager.SetActiveNetwork(std::make_shared<Tamsel::FirebaseAnalyticsNetwork>());
    ASSERT_TRUE(FramesUntil(scene, [&] { return manager.IsNetworkReady(); }));
    AnalyticsManager::LogEvent_UnlockAchievement("first_puzzle");
    AnalyticsManager::LogEvent_UnlockAchievement("first_puzzle");
    AnalyticsManager::LogEvent_UnlockAchievement("ten_puzzles");
  }
  // Resets the helper and installs another SDK object, while the folder with the preference store
  // and the event record stays as it is.
  InstallSdk(DependencyStatus::Available);  // a new run over the same data folder
  {
    Engine::Scene scene;
    AnalyticsManager& manager = AddManager(scene);
    TestSupport::Frame(scene);
    // Logged before the network is ready: suppressed when the queue is sent.
    AnalyticsManager::LogEvent_UnlockAchievement("first_puzzle");
    manager.SetActiveNetwork(std::make_shared<Tamsel::FirebaseAnalyticsNetwork>());
    ASSERT_TRUE(FramesUntil(scene, [&] { return manager.IsNetworkReady(); }));
    AnalyticsManager::LogEvent_UnlockAchievement("ten_puzzles");
    AnalyticsManager::LogEvent_UnlockAchievement("hundred_puzzles");
  }
  std::vector<std::string> ids;
  for (const Json& line : Recorded()) {
    ASSERT_EQ(line["event"], "unlock_achievement");
    // An achievement carries one parameter, so it uses the SDK call for a single parameter; the id
    // is read from index 0.
    ASSERT_EQ(line["call"], "parameter");
    ASSERT_EQ(line["parameters"][0]["name"], "achievement_id");
    ids.push_back(line["parameters"][0]["value"].get<std::string>());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"first_puzzle", "ten_puzzles", "hundred_puzzles"}));

  Tamsel::Stowen::STWPrefs store(AnalyticsManager::StoreIdentifier);
  // The key is "ach_fb_" followed by the achievement id, one flag per id. The count of 3 shows
  // that the suppressed repeats added no entry.
  EXPECT_TRUE(store.Get<bool>("ach_fb_first_puzzle", false));
  EXPECT_TRUE(store.Get<bool>("ach_fb_ten_puzzles", false));
  EXPECT_TRUE(store.Get<bool>("ach_fb_hundred_puzzles", false));
  EXPECT_EQ(store.Data().Count(), 3u);
}

TEST_F(AnalyticsManagerTest, AnAchievementEventWithoutAnIdIsReportedAndDropped) {
  TestSupport::LogCapture capture;
  Engine::Scene scene;
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  auto network = std::make_shared<FakeNetwork>();
  // Setup now reports completion inside SetActiveNetwork; the frame that follows lets the manager
  // act on it, so both events below are sent directly.
  network->readyAtOnce = true;
  manager.SetActiveNetwork(network);
  TestSupport::Frame(scene);
  // The event name alone marks it as an achievement. Without an id no sent flag can be looked up,
  // so the event is not passed on.
  AnalyticsManager::LogEvent("unlock_achievement", {AnalyticsParameter("other", 1)});
  AnalyticsManager::LogEvent("after");
  EXPECT_EQ(network->Names(), (std::vector<std::string>{"after"}));
  EXPECT_EQ(capture.Count(Engine::LogType::Error, "without an achievement_id"), 1);
}

TEST_F(AnalyticsManagerTest, SettingTheNetworkTwiceOrToNothingFails) {
  Engine::Scene scene;
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  try {
    // The rejected null must leave the manager without a network, otherwise the valid call further
    // down would fail as a second one.
    manager.SetActiveNetwork(nullptr);
    FAIL() << "a null network was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("network"), std::string::npos);
  }
  manager.SetActiveNetwork(std::make_shared<FakeNetwork>());
  // The second call is tried with a real network and with null. Both give the same error, so the
  // check for an existing network comes before the null check.
  for (auto second : {std::shared_ptr<Tamsel::IAnalyticsNetwork>(std::make_shared<FakeNetwork>()),
                      std::shared_ptr<Tamsel::IAnalyticsNetwork>()}) {
    try {
      manager.SetActiveNetwork(second);
      FAIL() << "a second network was accepted";
    } catch (const std::logic_error& error) {
      // std::invalid_argument derives from std::logic_error, so this handler would also catch the
      // null error; comparing the text tells the two apart.
      EXPECT_STREQ(error.what(), "Network already set");
    }
  }
}

TEST_F(AnalyticsManagerTest, AnErrorWhileSendingIsLoggedAndOnlyThatEventIsLost) {
  TestSupport::LogCapture capture;
  Engine::Scene scene;
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  auto network = std::make_shared<FakeNetwork>();
  network->readyAtOnce = true;
  manager.SetActiveNetwork(network);
  TestSupport::Frame(scene);
  // The next send throws from inside the network. The manager has to catch it, because LogEvent's
  // callers do not expect an exception from logging.
  network->failNext = 1;
  AnalyticsManager::LogEvent("lost");
  manager.LogEventNamed("kept");
  // "lost" is neither retried nor put back in the queue, and the network stays in use for the next
  // event.
  EXPECT_EQ(network->Names(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(capture.Count(Engine::LogType::Exception, "send failed: lost"), 1);
}

TEST_F(AnalyticsManagerTest, TheQueueOutlivesTheManagerAndAReportAfterItIsGoneIsIgnored) {
  // Created outside the block so that it, and the completion callback it stores, live longer than
  // the scene and the manager.
  auto network = std::make_shared<FakeNetwork>();
  {
    Engine::Scene scene;
    AnalyticsManager& manager = AddManager(scene);
    TestSupport::Frame(scene);
    manager.SetActiveNetwork(network);
    AnalyticsManager::LogEvent("waiting");
  }
  EXPECT_FALSE(AnalyticsManager::InstanceExists());
  network->onComplete();  // the manager is gone
  // Runs whatever the late report posted. The callback must notice that its manager is gone
  // instead of using it.
  Engine::MainQueue::Drain();
  EXPECT_TRUE(network->received.empty());
  // The event stays queued for a manager created later.
  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 1u);
}

// The application object installs the network in its start step through the analytics hooks.
TEST_F(AnalyticsManagerTest, TheStartUpInstallsTheNetworkAndTheQueueReachesTheStandIn) {
  AnalyticsManager::LogEvent("logged_before_start_up");
  Engine::Scene scene;
  auto& app = scene.CreateGameObject("App").AddComponent<App>();
  // The choice of network and the services have to be in place before the first frame, since the
  // application's start step reads them.
  app.analyticsNetwork = Tamsel::AnalyticsNetwork::Firebase;
  app.services.usage = std::make_shared<Tamsel::UsageDataService>();
  app.services.analytics = std::make_shared<Tamsel::AnalyticsService>();
  AnalyticsManager& manager = AddManager(scene);
  ASSERT_TRUE(FramesUntil(scene, [&] { return manager.IsNetworkReady(); }));
  // Goes through the service object and not the manager's static call; both end up in the same
  // record.
  app.services.analytics->LogEvent("open_privacy_policy");
  EXPECT_EQ(RecordedNames(),
            (std::vector<std::string>{"logged_before_start_up", "open_privacy_policy"}));
}

}  // namespace
