// The server-backed remote configuration against the development server: fetch rule, answers,
// readers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/base/ProgramInfo.h"
#include "platform/net/Http.h"
#include "services/remote_config/IRemoteConfigExtensions.h"
#include "services/remote_config/QXRemoteConfig.h"
#include "tests/remote_config/RemoteConfigTestSupport.h"

namespace {

using namespace RemoteConfigTest;
using Tamsel::IRemoteConfigExtensions;
using Tamsel::QXRemoteConfig;
using Tamsel::QXServerApi;
using Clock = std::chrono::system_clock;

// Drives the reader against a local development server with a clock moved by hand, so the
// twelve-hour hold between fetches can be tested without waiting. Make builds a reader that counts
// its updates; a second one made in the same test stands for the next start of the program and
// shares the stored file. FetchAndWait starts a fetch and pumps the main queue until it is
// answered. Where an answer is needed that the development server does not give, a small HTTP
// server on its own thread takes over the base address.
constexpr const char* AppId = "abc";

// A clock the test moves by hand.
struct ManualClock {
  Clock::time_point now = Clock::time_point(std::chrono::seconds(1'800'000'000));
  // The function captures this object and reads now on each call, so a later change is seen at
  // once. The clock must outlive the readers that use it.
  std::function<Clock::time_point()> Function() {
    return [this] { return now; };
  }
};

class QXRemoteConfigTest : public ServerFixture {
 protected:
  std::unique_ptr<QXRemoteConfig> Make() {
    auto config = std::make_unique<QXRemoteConfig>(AppId, 42, "1.0 beta", clock.Function());
    config->ConfigUpdated().AddListener([this] {
      ++updates;
      updateThread = std::this_thread::get_id();
    });
    return config;
  }
  int Requests() const { return server->RequestCount(DevApi::RemoteSettingsRoute); }
  // Fetches and waits for the answer to be handled: an update, or the log line of a failure.
  void FetchAndWait(QXRemoteConfig& config,
                    std::optional<std::chrono::seconds> force = std::nullopt) {
    // Both starting values are taken before the fetch, so even a very quick answer counts as new.
    // Any new log line ends the wait, not just one from this reader.
    const int before = updates;
    const auto logged = log.Messages().size();
    config.FetchAndUpdate(force);
    ASSERT_TRUE(PumpUntil([&] { return updates > before || log.Messages().size() > logged; }));
  }
  // Gives an empty string when there is no file, so callers can compare the contents without
  // checking first.
  std::string StoreBytes() const {
    return std::filesystem::exists(GameFile("tsl_rms")) ? TestSupport::ReadFile(GameFile("tsl_rms"))
                                                        : "";
  }

  ManualClock clock;
  int updates = 0;
  std::thread::id updateThread;
};

TEST_F(QXRemoteConfigTest, QueryIsEscapedInOrderAndEmptyWithoutArguments) {
  EXPECT_EQ(QXServerApi::BuildQuery({}), "");
  // The arguments keep the order in which they are given. The space, slash and plus in the version
  // become %20, %2F and %2B.
  EXPECT_EQ(QXServerApi::RequestUrl("remote-settings/id/abc",
                                    {{"lang", "en"}, {"ct", "42"}, {"appvn", "1.0 beta/+"}}),
            QXServerApi::BaseUrl() + "remote-settings/id/abc?lang=en&ct=42&appvn=1.0%20beta%2F%2B");

  WriteSettings(AppId, R"({"k1": "v1"})");
  auto config = Make();
  FetchAndWait(*config);
  const auto lines = ServerLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("GET /api/remote-settings/id/abc?lang=en&ct=42&appvn=1.0%20beta 200"),
            std::string::npos)
      << lines[0];
}

TEST_F(QXRemoteConfigTest, TheQueryCarriesTheBuildsVersionByDefault) {
  WriteSettings(AppId, R"({"k1": "v1"})");
  // No version is passed, so the reader has to take the build's own, which is compared in escaped
  // form below.
  QXRemoteConfig config(AppId, 42, std::nullopt, clock.Function());
  int answered = 0;
  config.ConfigUpdated().AddListener([&] { ++answered; });
  config.FetchAndUpdate(std::nullopt);
  ASSERT_TRUE(PumpUntil([&] { return answered > 0; }));
  const auto lines = ServerLines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string version(Engine::ProgramInfo::Version());
  ASSERT_FALSE(version.empty());
  EXPECT_NE(lines[0].find("&appvn=" + Engine::Http::EscapeURL(version) + " 200"), std::string::npos)
      << lines[0];
}

TEST_F(QXRemoteConfigTest, ReadersFollowTheirParseRules) {
  WriteSettings(AppId,
                R"({"neg": "-1", "cap": "True", "one": "1", "true": "true", "big": "4294967297",
      "list": "60,120", "spaced": " -7 , +8 ", "empty": "", "gap": "60,,120", "word": "60,x", "dec": "1.5",
      "dot": "2.", "exp": "1e3", "ws": " 42 ", "wsdec": " 1.5", "huge": "99999999999999999999", "num": 12})");
  auto config = Make();
  FetchAndWait(*config);
  ASSERT_EQ(updates, 1);
  EXPECT_EQ(updateThread, std::this_thread::get_id());

  // Spaces around a whole number are accepted. A decimal or a number too large for 64 bits gives
  // the default, while "big" exceeds 32 bits and still fits. "num" was a JSON number and arrives
  // as text.
  struct LongCase {
    const char* key;
    std::int64_t expected;
  } longs[] = {{"neg", -1},  {"ws", 42},     {"big", 4294967297}, {"dec", -5},
               {"huge", -5}, {"absent", -5}, {"num", 12}};
  for (const auto& c : longs) EXPECT_EQ(config->GetLong(c.key, -5), c.expected) << c.key;

  // Stricter than whole numbers: a sign, an exponent or a leading space gives the default -3,
  // while "2." is read as 2.
  struct DoubleCase {
    const char* key;
    double expected;
  } doubles[] = {{"dec", 1.5},  {"dot", 2.0},    {"one", 1.0},    {"neg", -3.0},
                 {"exp", -3.0}, {"wsdec", -3.0}, {"absent", -3.0}};
  for (const auto& c : doubles) EXPECT_EQ(config->GetDouble(c.key, -3.0), c.expected) << c.key;

  // Of these texts "1" and "true" count as true. A value that is present but different, even
  // "True" or empty, is false whatever the default; the default is used for an absent key.
  struct BoolCase {
    const char* key;
    bool defaultValue;
    bool expected;
  } bools[] = {{"cap", true, false},
               {"one", false, true},
               {"true", false, true},
               {"absent", true, true},
               {"empty", true, false}};
  for (const auto& c : bools)
    EXPECT_EQ(config->GetBoolean(c.key, c.defaultValue), c.expected) << c.key;

  // 4294967297 is 2^32 + 1, so narrowing to 32 bits leaves 1.
  EXPECT_EQ(IRemoteConfigExtensions::GetInt(*config, "big", 0), 1);
  EXPECT_FLOAT_EQ(IRemoteConfigExtensions::GetFloat(*config, "dec", 0), 1.5f);
  EXPECT_EQ(config->GetString("absent", "d"), "d");
  // The reader's own fetch time is not visible as a configuration value.
  EXPECT_EQ(config->GetString(QXRemoteConfig::LastFetchTimeKey, "d"), "d");

  using List = std::vector<std::int32_t>;
  EXPECT_EQ(IRemoteConfigExtensions::GetStringAsIntArray(*config, "list", {1}), (List{60, 120}));
  // Items may have spaces around them and a leading plus sign.
  EXPECT_EQ(IRemoteConfigExtensions::GetStringAsIntArray(*config, "spaced", {1}), (List{-7, 8}));
  // A present but empty text is an empty list; the default is for an absent key.
  EXPECT_EQ(IRemoteConfigExtensions::GetStringAsIntArray(*config, "empty", {1}), List{});
  EXPECT_EQ(IRemoteConfigExtensions::GetStringAsIntArray(*config, "absent", {1}), List{1});
  // An empty item, a word and a number beyond 32 bits are all refused by an exception. GetInt
  // wraps the same "big" value to 1.
  for (const char* bad : {"gap", "word", "big"})
    EXPECT_THROW(IRemoteConfigExtensions::GetStringAsIntArray(*config, bad, {}),
                 Tamsel::RemoteValueFormatException)
        << bad;
}

TEST_F(QXRemoteConfigTest, AFailedAttemptHoldsFetchesBackForTheRunButNotForTheNextStart) {
  server->SetFault(DevApi::RemoteSettingsRoute, *DevApi::ParseFault("500"));
  WriteSettings(AppId, R"({"k": "v"})");
  {
    auto config = Make();
    FetchAndWait(*config);
    // Eleven hours are still inside the twelve-hour hold, so the fetch below must not send a
    // request even though the first one failed.
    clock.now += std::chrono::hours(11);
    config->FetchAndUpdate();
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(updates, 0);
    // A failure writes nothing to disk. The hold lives in the reader's memory, which is why the
    // next reader fetches at once.
    EXPECT_FALSE(std::filesystem::exists(GameFile("tsl_rms")));
  }
  server->SetFault(DevApi::RemoteSettingsRoute, {});
  auto nextRun = Make();
  FetchAndWait(*nextRun);
  EXPECT_EQ(Requests(), 2);
  EXPECT_EQ(nextRun->GetString("k", ""), "v");
}

TEST_F(QXRemoteConfigTest, ASuccessKeepsTheFetchTimeSoTheHoldAppliesAfterIt) {
  WriteSettings(AppId, R"({"k": "v"})");
  auto config = Make();
  FetchAndWait(*config);
  // One second short of twelve hours: both the running reader and a new one are held back, the
  // latter by the time in the stored file.
  clock.now += std::chrono::hours(12) - std::chrono::seconds(1);
  config->FetchAndUpdate();
  auto relaunched = Make();
  relaunched->FetchAndUpdate();
  PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(Requests(), 1);
  // No request was made by this reader, so the value comes from the store.
  EXPECT_EQ(relaunched->GetString("k", ""), "v");
  // Now exactly twelve hours have passed, and that is enough for a fetch.
  clock.now += std::chrono::seconds(1);
  FetchAndWait(*relaunched);
  EXPECT_EQ(Requests(), 2);
}

TEST_F(QXRemoteConfigTest, AnEmptyListClearsEveryValueAndAnAnswerWithoutListOnlyKeepsTheTime) {
  WriteSettings(AppId, R"({"a": "1", "b": "2"})");
  auto config = Make();
  FetchAndWait(*config);
  WriteSettings(AppId, "{}");
  // A forced interval of zero gets past the hold although the clock has not moved.
  FetchAndWait(*config, std::chrono::seconds(0));
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(config->GetLong("a", 7), 7);
  EXPECT_FALSE(config->FindString("b"));

  // The development server always sends a list; this answer has none.
  httplib::Server bare;
  bare.Get(R"(/api/remote-settings/id/abc)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"other": 1})", "application/json");
  });
  // Binding before the thread starts makes the port known here; the thread then just serves
  // requests.
  const int port = bare.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { bare.listen_after_bind(); });
  while (!bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  QXServerApi::SetBaseUrl("http://127.0.0.1:" + std::to_string(port) + "/api/");
  const auto before = StoreBytes();
  // The answer changes nothing but the saved time, so the clock has to move for the stored bytes
  // to differ and the wait below to end.
  clock.now += std::chrono::hours(1);
  config->FetchAndUpdate(std::chrono::seconds(0));
  // Expects instead of asserting: an early return would skip the join, and destroying a running
  // thread object ends the program.
  EXPECT_TRUE(PumpUntil([&] { return StoreBytes() != before; }));
  bare.stop();
  serving.join();
  EXPECT_EQ(updates, 2);
  QXRemoteConfig relaunched(AppId, 42, "1.0 beta", clock.Function());
  relaunched.FetchAndUpdate();  // held back by the time the answer saved
  PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(Requests(), 2);
}

TEST_F(QXRemoteConfigTest, FailingStalledAndMalformedAnswersChangeNothing) {
  WriteSettings(AppId, R"({"kept": "yes"})");
  auto config = Make();
  FetchAndWait(*config);
  const std::string stored = StoreBytes();
  ASSERT_FALSE(stored.empty());

  // The faults cover an error status, an answer that comes too late and a body that is not JSON.
  // The first two are logged as failed requests, the last as an answer that was not handled.
  struct Case {
    const char* fault;
    const char* logged;
  } cases[] = {
      {"503", "failed: HTTP error 503"}, {"stall:3", "failed"}, {"garbage", "not handled"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    server->SetFault(DevApi::RemoteSettingsRoute, *DevApi::ParseFault(c.fault));
    // Cleared in each round, so a line from the previous fault cannot satisfy the wait.
    log.Clear();
    config->FetchAndUpdate(std::chrono::seconds(0));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(c.logged); }));
    // The one update is from the good fetch at the start.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(config->GetString("kept", ""), "yes");
    EXPECT_EQ(StoreBytes(), stored);
  }
}

TEST_F(QXRemoteConfigTest, MistypedMembersRefuseTheWholeAnswer) {
  WriteSettings(AppId, R"({"kept": "yes"})");
  auto config = Make();
  FetchAndWait(*config);
  const std::string stored = StoreBytes();

  // All of these are valid JSON of the wrong shape: a number as a value, an object in place of the
  // list, a stray item, and a list or a string at the top level. The third begins with a correct
  // entry, which must not be applied either.
  const char* bodies[] = {R"({"settings": [{"k": "a", "v": 1}]})", R"({"settings": {"k": "a"}})",
                          R"({"settings": [{"k": "a", "v": "1"}, 7]})", R"([1, 2])", R"("text")"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    httplib::Server bare;
    bare.Get(R"(/api/remote-settings/id/abc)",
             [body](const httplib::Request&, httplib::Response& res) {
               res.set_content(body, "application/json");
             });
    const int port = bare.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { bare.listen_after_bind(); });
    while (!bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (!bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QXServerApi::SetBaseUrl("http://127.0.0.1:" + std::to_string(port) + "/api/");
    log.Clear();
    config->FetchAndUpdate(std::chrono::seconds(0));
    // Not an assertion, so the server is still stopped and its thread joined when the wait fails.
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("not handled"); }));
    bare.stop();
    serving.join();
    // The refusal may be logged as an exception or as an error, but it must be one entry in all.
    EXPECT_EQ(log.Count(Engine::LogType::Exception) + log.Count(Engine::LogType::Error), 1);
    EXPECT_EQ(config->GetString("kept", ""), "yes");
    EXPECT_EQ(StoreBytes(), stored);
  }
}

TEST_F(QXRemoteConfigTest, ARefusedBaseUrlIsOneLogLine) {
  QXServerApi::SetBaseUrl("http://example.invalid/api/");
  // No update can come here, so the wait ends with the logged warning.
  auto config = Make();
  FetchAndWait(*config);
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "Request remote-settings/id/abc failed"), 1);
  EXPECT_EQ(updates, 0);
}

}  // namespace
