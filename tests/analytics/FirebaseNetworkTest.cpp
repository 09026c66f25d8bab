// The SDK side: the dependency check and its waiting callbacks, the typed calls the network
// makes for each parameter shape, and the unavailable SDK.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/ProgramInfo.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"
#include "services/analytics/FirebaseHelper.h"
#include "tests/analytics/AnalyticsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace AnalyticsTest;
using Tamsel::AnalyticsManager;
using Tamsel::AnalyticsParameter;
using Tamsel::FirebaseHelper;

class FirebaseNetworkTest : public AnalyticsFixture {};

// The number of parameters selects the call: none gives "name", one gives "parameter", two or more
// give "parameters". The value types follow from that call, so the same int 7 is recorded as int32
// when alone and as int64 beside another parameter.
TEST_F(FirebaseNetworkTest, EachParameterShapeIsSentWithTheTypesTheSdkCallTakes) {
  struct Case {
    const char* name;
    AnalyticsEvent evt;
    // The "type" entry is needed because a JSON number does not show whether it was passed as a
    // 32-bit or a 64-bit integer.
    Json expected;  // "call" and "parameters" of the recorded line
  };
  // In nlohmann's brace lists, a list made up entirely of pairs that start with a string becomes
  // an object, and other lists become arrays; hence the extra braces round even a single
  // parameter. The floats 61.5 and 0.25 are exact in binary, so widening them to double keeps them
  // equal to the expected values, which 0.1f would not be. The shift starts from a 64-bit 1
  // because 2^40 does not fit in 32 bits. JSON has no infinity, so that value is expected as text.
  const std::vector<Case> cases = {
      {"no parameters",
       AnalyticsEvent("request_new_game"),
       {{"call", "name"}, {"parameters", Json::array()}}},
      {"one text",
       AnalyticsEvent("language_changed", {AnalyticsParameter("lang", "German")}),
       {{"call", "parameter"},
        {"parameters", {{{"name", "lang"}, {"type", "string"}, {"value", "German"}}}}}},
      {"one 32-bit integer stays 32-bit",
       AnalyticsEvent("e", {AnalyticsParameter("n", 7)}),
       {{"call", "parameter"}, {"parameters", {{{"name", "n"}, {"type", "int32"}, {"value", 7}}}}}},
      {"one 64-bit integer",
       AnalyticsEvent("e", {AnalyticsParameter("n", std::int64_t{1} << 40)}),
       {{"call", "parameter"},
        {"parameters", {{{"name", "n"}, {"type", "int64"}, {"value", std::int64_t{1} << 40}}}}}},
      {"one single float becomes a double",
       AnalyticsEvent("puzzle_solved", {AnalyticsParameter("time", 61.5f)}),
       {{"call", "parameter"},
        {"parameters", {{{"name", "time"}, {"type", "double"}, {"value", 61.5}}}}}},
      {"one double",
       AnalyticsEvent("e", {AnalyticsParameter("d", 0.1)}),
       {{"call", "parameter"},
        {"parameters", {{{"name", "d"}, {"type", "double"}, {"value", 0.1}}}}}},
      {"a double without a number form is recorded as text",
       AnalyticsEvent("e", {AnalyticsParameter("d", -std::numeric_limits<double>::infinity())}),
       {{"call", "parameter"},
        {"parameters", {{{"name", "d"}, {"type", "double"}, {"value", "-Infinity"}}}}}},
      {"one boolean true",
       AnalyticsEvent("e", {AnalyticsParameter("b", true)}),
       {{"call", "parameter"},
        {"parameters", {{{"name", "b"}, {"type", "string"}, {"value", "true"}}}}}},
      {"one boolean false",
       AnalyticsEvent("e", {AnalyticsParameter("b", false)}),
       {{"call", "parameter"},
        {"parameters", {{{"name", "b"}, {"type", "string"}, {"value", "false"}}}}}},
      {"a 32-bit integer and a text: one array with a 64-bit integer",
       AnalyticsEvent("e", {AnalyticsParameter("n", 7), AnalyticsParameter("s", "x")}),
       {{"call", "parameters"},
        {"parameters",
         {{{"name", "n"}, {"type", "int64"}, {"value", 7}},
          {{"name", "s"}, {"type", "string"}, {"value", "x"}}}}}},
      {"float, boolean and 64-bit integer in the event's order",
       AnalyticsEvent("e", {AnalyticsParameter("f", 0.25f), AnalyticsParameter("b", false),
                            AnalyticsParameter("l", std::numeric_limits<std::int64_t>::min())}),
       {{"call", "parameters"},
        {"parameters",
         {{{"name", "f"}, {"type", "double"}, {"value", 0.25}},
          {{"name", "b"}, {"type", "string"}, {"value", "false"}},
          {{"name", "l"},
           {"type", "int64"},
           {"value", std::numeric_limits<std::int64_t>::min()}}}}}},
  };
  // Send is static and goes straight to the installed SDK, without manager, queue or readiness
  // check, so the lines appear in the order of the cases.
  for (const Case& c : cases) Tamsel::FirebaseAnalyticsNetwork::Send(c.evt);

  const std::vector<Json> lines = Recorded();
  // An ASSERT, because the loop below uses the same index for lines and cases and would read past
  // the end if a line were missing.
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(lines[i]["event"], cases[i].evt.Name());
    EXPECT_EQ(lines[i]["call"], cases[i].expected["call"]);
    EXPECT_EQ(lines[i]["parameters"], cases[i].expected["parameters"]);
    // The SDK stamps every event with the build's version, as the settings query sends it.
    EXPECT_EQ(lines[i]["app_version"], std::string(Engine::ProgramInfo::Version()));
  }
}

// JSON arrays compare element by element, so these checks fix the order of the parameters as well
// as their content.
TEST_F(FirebaseNetworkTest, TheLibraryEventsCarryTheirParametersInOrder) {
  Engine::Scene scene;
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  manager.SetActiveNetwork(std::make_shared<Tamsel::FirebaseAnalyticsNetwork>());
  ASSERT_TRUE(FramesUntil(scene, [&] { return manager.IsNetworkReady(); }));
  // The leaderboard is the first argument but the second recorded parameter; the score comes
  // first. With two parameters in the event, 42 is recorded as int64.
  AnalyticsManager::LogEvent_PostScore("best_times", 42);
  AnalyticsManager::LogEvent_SelectContent("theme", "dark");

  const std::vector<Json> lines = Recorded();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "post_score");
  EXPECT_EQ(lines[0]["parameters"], Json::parse(R"([{"name":"score","type":"int64","value":42},
                            {"name":"leaderboard_id","type":"string","value":"best_times"}])"));
  EXPECT_EQ(lines[1]["event"], "select_content");
  EXPECT_EQ(lines[1]["parameters"],
            Json::parse(R"([{"name":"content_type","type":"string","value":"theme"},
                            {"name":"item_id","type":"string","value":"dark"}])"));
}

TEST_F(FirebaseNetworkTest, TheCheckAnswersLaterAndQueuedCallbacksRunInOrderWithTheInstance) {
  Engine::Scene scene;
  std::vector<int> order;
  std::shared_ptr<Tamsel::Firebase::AppInstance> seen;
  // Asking for the instance uses the same queue as RunOnceAvailable, so it counts as one of the
  // three waiting callbacks and runs first.
  FirebaseHelper::GetInstanceAsync([&](const auto& app) {
    order.push_back(1);
    seen = app;
  });
  // Placed in the middle on purpose: its exception must be logged and must not stop the third
  // callback from running.
  FirebaseHelper::RunOnceAvailable([&] { throw std::runtime_error("a failing callback"); });
  FirebaseHelper::RunOnceAvailable([&] { order.push_back(2); });
  EXPECT_FALSE(FirebaseHelper::IsSetupCompleted());  // never answered inside the call
  EXPECT_EQ(FirebaseHelper::QueuedCallbackCount(), 3u);

  // The capture has to exist before the frames are stepped, as the exception is logged while the
  // queued callbacks run.
  TestSupport::LogCapture capture;
  ASSERT_TRUE(FramesUntil(scene, [] { return FirebaseHelper::IsSetupCompleted(); }));
  EXPECT_TRUE(FirebaseHelper::IsAvailable());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(seen, sdk->DefaultApp());
  EXPECT_EQ(capture.Count(Engine::LogType::Exception, "a failing callback"), 1);
  EXPECT_EQ(FirebaseHelper::QueuedCallbackCount(), 0u);

  // Once available, at once.
  bool ran = false;
  // The flag is checked without a frame in between, so the callback must have run inside the call.
  FirebaseHelper::RunOnceAvailable([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(FirebaseNetworkTest, AtMostAThousandCallbacksWait) {
  Engine::Scene scene;
  int runs = 0;
  // Five requests more than the queue holds.
  for (std::size_t i = 0; i < FirebaseHelper::MaxQueuedCallbacks + 5; ++i)
    FirebaseHelper::RunOnceAvailable([&] { ++runs; });
  EXPECT_EQ(FirebaseHelper::QueuedCallbackCount(), FirebaseHelper::MaxQueuedCallbacks);
  ASSERT_TRUE(FramesUntil(scene, [] { return FirebaseHelper::IsSetupCompleted(); }));
  // The count after the setup equals the limit, so the five extra callbacks were dropped when they
  // were added, not held back for later.
  EXPECT_EQ(runs, static_cast<int>(FirebaseHelper::MaxQueuedCallbacks));
}

TEST_F(FirebaseNetworkTest, AnUnavailableSdkIsLoggedOnceAndTheNetworkNeverBecomesReady) {
  // Replaces the available SDK that the fixture's SetUp installed, before anything has started the
  // check.
  InstallSdk(DependencyStatus::Disabled);
  TestSupport::LogCapture capture;
  Engine::Scene scene;
  AnalyticsManager& manager = AddManager(scene);
  TestSupport::Frame(scene);
  manager.SetActiveNetwork(std::make_shared<Tamsel::FirebaseAnalyticsNetwork>());
  // 120 events against a limit of 100. With no network ever ready the queue is not sent, and it
  // must stop growing: e0 to e99 stay.
  for (int i = 0; i < 120; ++i) AnalyticsManager::LogEvent("e" + std::to_string(i));
  // Completed means that the check has answered, whatever the answer; whether the SDK can be used
  // is a separate question, and here it is no.
  ASSERT_TRUE(FramesUntil(scene, [] { return FirebaseHelper::IsSetupCompleted(); }));
  // A few more frames, so that anything posted along with the answer would have run before the
  // checks.
  for (int i = 0; i < 3; ++i) TestSupport::Frame(scene);

  EXPECT_FALSE(FirebaseHelper::IsAvailable());
  EXPECT_FALSE(manager.IsNetworkReady());
  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 100u);
  EXPECT_EQ(capture.Count(Engine::LogType::Error,
                          "[FirebaseHelper] Could not resolve all Firebase dependencies: "
                          "Disabled"),
            1);
  // The record file is not even created, so no event reached the SDK.
  EXPECT_FALSE(OnDisk("analytics_events.jsonl"));

  // Work for the SDK after the failed setup is dropped, and no second check starts.
  bool ran = false;
  // After a failed setup a callback is neither run nor queued. Keeping it would be pointless,
  // because no later answer in this run would release it.
  FirebaseHelper::RunOnceAvailable([&] { ran = true; });
  FirebaseHelper::SetupIfNeeded();
  for (int i = 0; i < 3; ++i) TestSupport::Frame(scene);
  EXPECT_FALSE(ran);
  EXPECT_EQ(FirebaseHelper::QueuedCallbackCount(), 0u);
  // The error count is still 1 after SetupIfNeeded and three more frames; a second check would
  // have logged the failure again.
  EXPECT_EQ(capture.Count(Engine::LogType::Error, "Could not resolve"), 1);
}

TEST_F(FirebaseNetworkTest, AnAnswerFromAnEarlierRunIsIgnored) {
  Engine::Scene scene;
  bool earlier = false;
  // This request starts the check on the fixture's first SDK, whose answer is still pending when
  // the next line replaces that SDK.
  FirebaseHelper::RunOnceAvailable([&] { earlier = true; });
  InstallSdk(DependencyStatus::MissingComponents);  // a new run before the answer arrived
  // Waits until the queue has nothing left, so the old answer has had its turn before the checks.
  ASSERT_TRUE(FramesUntil(scene, [] { return Engine::MainQueue::IsEmpty(); }));
  EXPECT_FALSE(earlier);
  // InstallSdk starts no check of its own, so a completed setup here could come only from the old
  // answer, which must not count for the new run.
  EXPECT_FALSE(FirebaseHelper::IsSetupCompleted());
}

// A FIFO planted at the record's name would stall the main thread at the first event, waiting
// for a reader; it is refused with one warning for the run, and every event call returns.
TEST_F(FirebaseNetworkTest, AFifoAtTheRecordIsRefusedWithOneWarning) {
  // The pipe takes the place of the record file before the first event is sent. Mode 0600 gives
  // the owner read and write access, so the refusal is about the file type and not about
  // permissions.
  ASSERT_EQ(::mkfifo(PathOf("analytics_events.jsonl").c_str(), 0600), 0);
  TestSupport::LogCapture capture;
  for (int i = 0; i < 3; ++i)
    Tamsel::FirebaseAnalyticsNetwork::Send(AnalyticsEvent("puzzle_solved"));
  // Three sends and one warning: the refusal is remembered, so a blocked record does not fill the
  // log with one message per event.
  EXPECT_EQ(capture.Count(Engine::LogType::Warning,
                          "Analytics SDK stand-in: could not record events in " +
                              PathOf("analytics_events.jsonl") + ": Refusing to write " +
                              PathOf("analytics_events.jsonl") + ": not a regular file"),
            1);
}

TEST_F(FirebaseNetworkTest, WithRecordingOffNothingIsWritten) {
  SimulatedSdk::Settings settings;
  // Clearing the file name switches recording off; the SDK still accepts the event.
  settings.eventsFileName.clear();
  // Installed directly and not through InstallSdk, which would build its own settings. The helper
  // needs no reset, as Send does not wait for its check.
  Tamsel::Firebase::SetSdk(std::make_shared<SimulatedSdk>(settings));
  Tamsel::FirebaseAnalyticsNetwork::Send(AnalyticsEvent("e"));
  EXPECT_FALSE(OnDisk("analytics_events.jsonl"));
}

}  // namespace
