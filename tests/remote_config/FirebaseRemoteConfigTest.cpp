// Remote configuration through the SDK stand-in: defaults, fetch then activate, failures.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics/FirebaseHelper.h"
#include "services/analytics/SimulatedSdk.h"
#include "services/remote_config/FirebaseRemoteConfig.h"
#include "services/remote_config/RemoteConfigSdk.h"
#include "tests/remote_config/RemoteConfigTestSupport.h"

namespace {

using namespace RemoteConfigTest;
using Tamsel::FirebaseHelper;
using Tamsel::FirebaseRemoteConfig;
using Tamsel::Firebase::SimulatedRemoteConfigSdk;

// Checks the configuration reader against simulated SDKs whose answers arrive later, so the tests
// pump the main queue until an expected state is reached. Install puts in both SDKs and starts a
// new run, and Create then builds the reader with a listener that counts updates and notes their
// thread. Call them in that order. TearDown undoes it all, so that no SDK or queued work is
// carried into the next test.
class FirebaseRemoteConfigTest : public ::testing::Test {
 protected:
  void Install(Tamsel::Firebase::DependencyStatus status,
               SimulatedRemoteConfigSdk::Settings settings) {
    Tamsel::Firebase::SimulatedSdk::Settings analytics;
    analytics.dependencyStatus = status;
    analytics.eventsFileName.clear();
    Tamsel::Firebase::SetSdk(std::make_shared<Tamsel::Firebase::SimulatedSdk>(analytics));
    sdk = std::make_shared<SimulatedRemoteConfigSdk>(std::move(settings));
    Tamsel::Firebase::SetRemoteConfigSdk(sdk);
    // Reset after both SDKs are in place, so the new run begins with them.
    FirebaseHelper::ResetForNewRun();
  }
  void TearDown() override {
    // The reader goes first, while its SDKs are still installed. The queue is drained last, so
    // that callbacks left by this test do not run in the next one.
    config.reset();
    FirebaseHelper::ResetForNewRun();
    Tamsel::Firebase::SetRemoteConfigSdk(nullptr);
    Tamsel::Firebase::SetSdk(nullptr);
    Engine::MainQueue::Drain();
  }
  void Create() {
    config = std::make_unique<FirebaseRemoteConfig>();
    // The counter and thread id are written without a lock, which relies on the update being
    // raised on the main thread.
    config->ConfigUpdated().AddListener([this] {
      ++updates;
      updateThread = std::this_thread::get_id();
    });
  }
  // "a" is in both sets with different values, "flag" only in the defaults and "b" only in the
  // remote values, so a read shows which set is active.
  static SimulatedRemoteConfigSdk::Settings Values() {
    SimulatedRemoteConfigSdk::Settings settings;
    settings.defaults = {{"a", "1"}, {"flag", "yes"}};
    settings.remoteValues = {{"a", "2"}, {"b", "text"}};
    return settings;
  }

  TestSupport::LogCapture log;
  std::shared_ptr<SimulatedRemoteConfigSdk> sdk;
  std::unique_ptr<FirebaseRemoteConfig> config;
  int updates = 0;
  std::thread::id updateThread;
};

TEST_F(FirebaseRemoteConfigTest, FetchThenActivateRaisesTheUpdateOnTheMainThread) {
  Install(Tamsel::Firebase::DependencyStatus::Available, Values());
  Create();
  EXPECT_EQ(config->GetLong("a", 9), 9);  // not available before the check answers
  ASSERT_TRUE(PumpUntil([] { return FirebaseHelper::IsAvailable(); }));
  EXPECT_EQ(config->GetLong("a", 9), 1);
  EXPECT_TRUE(config->GetBoolean("flag", false));
  // "b" is a remote value and must stay unknown until a fetch has been activated.
  EXPECT_FALSE(config->FindString("b"));

  config->FetchAndUpdate(std::chrono::seconds(30));
  ASSERT_TRUE(PumpUntil([&] { return updates == 1; }));
  EXPECT_EQ(updateThread, std::this_thread::get_id());
  EXPECT_EQ(sdk->MinimumFetchInterval(), std::chrono::milliseconds(30000));
  EXPECT_EQ(config->GetLong("a", 9), 2);
  EXPECT_EQ(config->GetString("b", ""), "text");
  EXPECT_EQ(config->GetDouble("missing", 0.5), 0.5);
}

// Records the thread of every call and answer on the way to the simulated SDK.
class ThreadRecordingSdk final : public Tamsel::Firebase::IRemoteConfigSdk {
 public:
  explicit ThreadRecordingSdk(std::shared_ptr<SimulatedRemoteConfigSdk> inner)
      : _inner(std::move(inner)) {}
  Tamsel::Firebase::ConfigValue GetValue(const std::string& key) override {
    Note();
    return _inner->GetValue(key);
  }
  void SetMinimumFetchInterval(std::chrono::milliseconds interval,
                               std::function<void(bool)> onDone) override {
    Note();
    // The callback is handed on unwrapped, so the record holds the threads that call into the SDK.
    _inner->SetMinimumFetchInterval(interval, std::move(onDone));
  }
  void Fetch(std::optional<std::chrono::milliseconds> expiration,
             std::function<void(bool)> onDone) override {
    Note();
    _inner->Fetch(expiration, std::move(onDone));
  }
  void Activate(std::function<void(bool)> onDone) override {
    Note();
    _inner->Activate(std::move(onDone));
  }
  std::vector<std::thread::id> Callers() {
    std::lock_guard lock(_mutex);
    return _callers;
  }

 private:
  void Note() {
    std::lock_guard lock(_mutex);
    _callers.push_back(std::this_thread::get_id());
  }
  std::shared_ptr<SimulatedRemoteConfigSdk> _inner;
  std::mutex _mutex;
  std::vector<std::thread::id> _callers;
};

// Every return from the background fetches again: the SDK is called only from the main thread,
// and its answers come from one thread however many fetches a run makes.
TEST_F(FirebaseRemoteConfigTest, RepeatedFetchesCallTheSdkOnTheMainThreadAndKeepOneAnswerThread) {
  Install(Tamsel::Firebase::DependencyStatus::Available, Values());
  auto recording = std::make_shared<ThreadRecordingSdk>(sdk);
  // Replaces the SDK that Install put in, before the reader is created. The inner one stays
  // reachable through sdk for its counters.
  Tamsel::Firebase::SetRemoteConfigSdk(recording);
  Create();
  constexpr int Returns = 40;
  for (int i = 0; i < Returns; ++i) {
    // Alternates between a given interval and none, so both forms of the call are used.
    if (i % 2 == 0)
      config->FetchAndUpdate(std::chrono::seconds(1));
    else
      config->FetchAndUpdate();
    // Waits for update i + 1 before the next round, so fetches do not overlap.
    ASSERT_TRUE(PumpUntil([&] { return updates == i + 1; })) << "fetch " << i;
  }
  EXPECT_EQ(sdk->FetchCount(), Returns);
  EXPECT_EQ(sdk->AnswerThreadsStarted(), 1u);
  const std::vector<std::thread::id> callers = recording->Callers();
  // At least a fetch and an activation per round, so 80 calls for 40 rounds; other calls may add
  // to that.
  EXPECT_GE(callers.size(), 2u * Returns);
  for (std::thread::id caller : callers) EXPECT_EQ(caller, std::this_thread::get_id());
}

TEST_F(FirebaseRemoteConfigTest, AFailedFetchStillActivatesAndAFailedActivationRaisesNothing) {
  auto settings = Values();
  settings.failFetch = true;
  Install(Tamsel::Firebase::DependencyStatus::Available, settings);
  Create();
  config->FetchAndUpdate();
  ASSERT_TRUE(PumpUntil([&] { return updates == 1; }));
  // The update was raised although nothing was fetched, so "a" still has its default 1 and not the
  // remote 2.
  EXPECT_EQ(config->GetLong("a", 9), 1);

  settings = Values();
  settings.failActivate = true;
  // The first reader is dropped before its SDK is replaced. Install creates a new simulated SDK,
  // and the wait below reads the new one's fetch count.
  config.reset();
  updates = 0;
  Install(Tamsel::Firebase::DependencyStatus::Available, settings);
  Create();
  config->FetchAndUpdate();
  ASSERT_TRUE(PumpUntil([&] { return sdk->FetchCount() == 1; }));
  // The condition is never true, so this just pumps for 50 ms and gives an unwanted update the
  // time to show itself.
  PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(updates, 0);
}

TEST_F(FirebaseRemoteConfigTest, AFailedSetupLogsOnceAndEveryReaderGivesDefaults) {
  Install(Tamsel::Firebase::DependencyStatus::MissingComponents, Values());
  Create();
  config->FetchAndUpdate();
  ASSERT_TRUE(PumpUntil([] { return FirebaseHelper::IsSetupCompleted(); }));
  // One fetch was asked for before the setup had failed and this one after; neither may reach the
  // SDK or log the error a second time.
  config->FetchAndUpdate();
  PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Could not resolve all Firebase dependencies: "), 1);
  EXPECT_EQ(sdk->FetchCount(), 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(config->GetLong("a", 9), 9);
  // The caller's default comes back, not the "1" among the SDK's own defaults.
  EXPECT_EQ(config->GetString("a", "d"), "d");
  EXPECT_FALSE(config->GetBoolean("flag", false));
}

TEST(RemoteConfigDefaultsTest, TheShippedDefaultsParseAndMistypedOnesAreRefused) {
  const std::string text =
      TestSupport::ReadFile(std::string(LG_DATA_DIR) + "/RemoteConfigDefaults.json");
  EXPECT_FALSE(SimulatedRemoteConfigSdk::ParseDefaults(text).empty());
  const auto values =
      SimulatedRemoteConfigSdk::ParseDefaults(R"({"n": 3, "s": "x", "o": {"a": [1]}})");
  // Values are kept as text: a number as its digits, a string without quotes and an object as
  // compact JSON. A document whose top level is an array is refused with an exception.
  EXPECT_EQ(values.at("n"), "3");
  EXPECT_EQ(values.at("s"), "x");
  EXPECT_EQ(values.at("o"), R"({"a":[1]})");
  EXPECT_THROW(SimulatedRemoteConfigSdk::ParseDefaults("[1]"), std::exception);
}

}  // namespace
