// The privacy status: the stored record, the 15-day and 150-second rules, against the development
// server.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "apps/lettergrove-api/DevApiServer.h"
#include "persistence/prefs/STWPrefs.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/json/BoundedJson.h"
#include "services/ads/AdsManager.h"
#include "services/ads/PrivacyStatus.h"
#include "services/consent/CMPBinder.h"
#include "services/consent/QXPrivacyManager.h"
#include "services/remote_config/QXServerApi.h"
#include "services/usage/TSLData.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/remote_config/RemoteConfigTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Tamsel::QXPrivacyManager;
using Tamsel::UserPrivacyStatus;

// The wall clock is fixed through the manager's unixNow, so ages in days are exact and do not
// depend on the day of the run.
constexpr std::int64_t kNow = 1'900'000'000;
// In seconds: the 15-day limit is 15 * 86400 = 1296000, and the row "just under 15 days" is one
// second less.
constexpr std::int64_t kDay = 86400;

// A game data folder, the development server over a data folder of its own and a scene with
// the privacy manager.
class PrivacyManagerTest : public ::testing::Test {
 public:
  // The server has to be started before the base address is set, because its port is known only
  // then. The two data folders are members and outlive a TearDown and SetUp pair, so a test that
  // repeats them must overwrite the stored record and the served file.
  void SetUp() override {
    TestSupport::ResetEngineState();
    _fs = std::make_unique<Engine::PosixFileSystem>(_gameData.Path());
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    DevApi::ServerOptions options;
    // Port 0 lets the system pick a free one, so runs side by side do not collide.
    options.port = 0;
    options.dataDir = _serverData.Path();
    options.logLine = [](const std::string&) {};
    _server = std::make_unique<DevApi::Server>(options);
    std::string error;
    ASSERT_TRUE(_server->Start(error)) << error;
    Tamsel::QXServerApi::SetBaseUrl("http://127.0.0.1:" + std::to_string(_server->Port()) +
                                    "/api/");
  }
  void TearDown() override {
    // The manager goes before the server, so it is not there to see its requests break off. The
    // short pump, whose condition is never met, then lets late answers run out before the file
    // system is taken away.
    _scene.reset();
    _server.reset();
    RemoteConfigTest::PumpUntil([] { return false; }, std::chrono::milliseconds(20));
    // One test freezes the game clock; the setting is global and would reach the tests after it.
    Engine::Time::timeScale = 1;
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }

  // Writes the file the running server answers from, so the answer can be changed between two
  // requests without a restart.
  void ServeStatus(const std::string& json) {
    TestSupport::WriteFile(std::filesystem::path(_serverData.Path()) / "privacy.json", json);
  }
  void StopServing() {
    // Removing a file that does not exist is no error, so this also works when nothing was served.
    std::filesystem::remove(std::filesystem::path(_serverData.Path()) / "privacy.json");
  }

  // Call it before Start: the manager reads the record when it is created. An empty status stands
  // for nothing stored.
  void Store(std::int64_t fetchDate, const std::string& status) {
    Tamsel::Stowen::STWPrefs prefs(QXPrivacyManager::StoreIdentifier);
    prefs.Set<std::int64_t>(QXPrivacyManager::FetchDateKey, fetchDate);
    prefs.Set<std::string>(QXPrivacyManager::StatusKey, status);
  }

  // Creates the manager (which reads the store) and runs the first frame (its start step);
  // `alongside` adds further objects to the scene before that frame.
  QXPrivacyManager& Start(const std::function<void(Engine::Scene&)>& alongside = {}) {
    _scene = std::make_unique<Engine::Scene>();
    auto& manager = _scene->CreateGameObject("QXPrivacyManager").AddComponent<QXPrivacyManager>();
    // Further objects join before the first frame, so they start in the same frame as the manager.
    if (alongside) alongside(*_scene);
    // Set after the component is created but before the first frame, where the age of the record
    // decides about a request. It reads the member on each call, so a test can move the date
    // later.
    manager.unixNow = [this] { return now; };
    // Subscribed before the first frame, which may send the request. A second Start replaces the
    // handle and so ends the subscription to the previous manager.
    _subscription = manager.PrivacyStatusChanged().Subscribe([this] {
      ++changes;
      changedOn = std::this_thread::get_id();
    });
    Frame();
    return manager;
  }
  void Frame(float seconds = TestSupport::kFrame) { TestSupport::Frame(*_scene, seconds); }
  // Frames until `seconds` of unscaled time passed.
  void Run(float seconds) {
    // This is simulated time: Run(149) is 596 frames without waiting. Answers from the server need
    // real time and come through WaitForChange or Settle instead.
    for (float t = 0; t < seconds - 1e-3f; t += 0.25f) Frame(0.25f);
  }
  // `count` is the total since `changes` was last cleared, not the number of further changes. The
  // result is false when the pump gives up first.
  bool WaitForChange(int count) {
    return RemoteConfigTest::PumpUntil([&] { return changes >= count; });
  }
  // Lets an answer on its way arrive (or not).
  void Settle() {
    // The condition is never met, so this spends the full 300 ms of real time; tests use it to
    // show that nothing arrived.
    RemoteConfigTest::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  }
  Tamsel::Stowen::STWPrefs StoredPrefs() {
    return Tamsel::Stowen::STWPrefs(QXPrivacyManager::StoreIdentifier);
  }

  std::int64_t now = kNow;
  int changes = 0;
  // Lets a test prove that handlers run on the main thread and not on one that carries the
  // request.
  std::thread::id changedOn;  // the thread of the last change
  TestSupport::LogCapture log;

 private:
  TestSupport::TempDir _gameData{"lg-privacy-game"};
  TestSupport::TempDir _serverData{"lg-privacy-server"};
  std::unique_ptr<Engine::PosixFileSystem> _fs;
  std::unique_ptr<DevApi::Server> _server;
  std::unique_ptr<Engine::Scene> _scene;
  Tamsel::Subscription _subscription;
};

TEST(UserPrivacyStatusJson, MembersByName) {
  // Unknown members such as "x" are ignored.
  EXPECT_EQ(UserPrivacyStatus::Parse(R"({"gdpr": true, "country": "DE", "region": "BY", "x": 1})"),
            (UserPrivacyStatus{true, "DE", "BY"}));
  // Missing members take defaults: false for the flag and empty text for the region.
  EXPECT_EQ(UserPrivacyStatus::Parse(R"({"country": "US"})"), (UserPrivacyStatus{false, "US", ""}));
  // Parsing and validity are separate: a status without a country can be read but does not count
  // as one.
  EXPECT_FALSE(UserPrivacyStatus::Parse(R"({"gdpr": false})").IsValid());
  // A member that is present with the wrong type is an error, unlike a missing one; so are an
  // array, cut-off text and empty text.
  for (const char* bad : {R"({"gdpr": "yes"})", R"({"country": 5})", "[]", "{", ""})
    EXPECT_THROW(UserPrivacyStatus::Parse(bad), Engine::Json::JsonError) << bad;
  const UserPrivacyStatus s{true, "FR", "IDF"};
  EXPECT_EQ(UserPrivacyStatus::Parse(s.ToJson().dump()), s);
}

TEST_F(PrivacyManagerTest, FirstStartFetchesAndStores) {
  ServeStatus(R"({"gdpr": true, "country": "DE", "region": "BE"})");
  auto& manager = Start();
  // The call time is set when the request goes out, before any answer, so it also holds back a
  // repeat after a failure.
  EXPECT_TRUE(manager.lastApiCallTime());
  ASSERT_TRUE(WaitForChange(1));
  EXPECT_EQ(manager.CurrentPrivacyStatus(), (UserPrivacyStatus{true, "DE", "BE"}));
  auto prefs = StoredPrefs();
  // The stored date is the fixed clock's, which ties the age rule to unixNow.
  EXPECT_EQ(prefs.Get<std::int64_t>(QXPrivacyManager::FetchDateKey, 0), kNow);
  // Compared after parsing, so the layout of the stored text does not matter.
  EXPECT_EQ(UserPrivacyStatus::Parse(prefs.Get<std::string>(QXPrivacyManager::StatusKey, "")),
            (UserPrivacyStatus{true, "DE", "BE"}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(log.Count(Engine::LogType::Log,
                      "Privacy status received: gdpr true, country \"DE\", region \"BE\""),
            1);
  EXPECT_EQ(changedOn, std::this_thread::get_id()) << "the answer is taken on the main thread";
}

TEST_F(PrivacyManagerTest, StoredStatusAtStart) {
  struct Case {
    const char* name;
    // Seconds before kNow; a negative age puts the fetch date in the future, which is treated as
    // stale.
    std::int64_t age;
    std::string stored;
    bool requested;
  };
  const std::string valid = R"({"gdpr": false, "country": "US", "region": "CA"})";
  // The limit itself counts as too old: an age of 1295999 s is kept, 1296000 s is fetched again. A
  // fresh date does not help a record that has no country or cannot be read.
  const Case cases[] = {
      {"14 days old", 14 * kDay, valid, false},
      {"just under 15 days", 1295999, valid, false},
      {"15 days old", 15 * kDay, valid, true},
      {"fetched today", 0, valid, false},
      {"no country", 0, R"({"gdpr": true, "country": "", "region": "x"})", true},
      {"unreadable", 0, "{not json", true},
      {"fetched in the future", -2 * kDay, valid, true},
      {"nothing stored", 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new manager and server; the counter is cleared by hand because TearDown
    // leaves it.
    TearDown();
    SetUp();
    changes = 0;
    ServeStatus(R"({"gdpr": true, "country": "NL", "region": "NH"})");
    Store(kNow - c.age, c.stored);
    auto& manager = Start();
    // A call time exists only if a request was sent, so this shows the decision without waiting
    // for the answer.
    EXPECT_EQ(manager.lastApiCallTime().has_value(), c.requested);
    if (c.stored == valid) {
      EXPECT_EQ(changes, 0) << "the stored status raises nothing";
    }
    if (c.requested) {
      ASSERT_TRUE(WaitForChange(1));
      // NL appears in no stored record, so it can only have come from the server.
      EXPECT_EQ(manager.CurrentPrivacyStatus()->country, "NL");
    } else {
      // Gives an unwanted request the time to show itself before the stored status is compared.
      Settle();
      EXPECT_EQ(manager.CurrentPrivacyStatus(), UserPrivacyStatus::Parse(valid));
      EXPECT_EQ(changes, 0);
    }
  }
}

TEST_F(PrivacyManagerTest, AFailedRequestChangesNothingAndAllowsAnotherAfter150Seconds) {
  Store(kNow - 20 * kDay, R"({"gdpr": false, "country": "US", "region": "CA"})");
  auto& manager = Start();  // no privacy.json: the server answers 404
  ASSERT_TRUE(manager.lastApiCallTime());
  Settle();
  EXPECT_EQ(changes, 0);
  // The stale status stays in use until a better one arrives, and its old date stays stored, so
  // the next start would ask again.
  EXPECT_EQ(manager.CurrentPrivacyStatus()->country, "US");
  EXPECT_EQ(StoredPrefs().Get<std::int64_t>(QXPrivacyManager::FetchDateKey, 0), kNow - 20 * kDay);

  // The interval runs on the unscaled clock: a frozen game clock does not hold it back.
  Engine::Time::timeScale = 0;
  // The record is still 20 days old, so only the interval since the failed request can refuse
  // here.
  EXPECT_FALSE(manager.UpdateStatusIfNeeded());
  Run(149);
  EXPECT_FALSE(manager.UpdateStatusIfNeeded());
  ServeStatus(R"({"gdpr": true, "country": "IT", "region": "RM"})");
  // Together with the 149 s before, this makes 150.25 s since the failed request, just over the
  // interval.
  Run(1.25f);
  EXPECT_TRUE(manager.UpdateStatusIfNeeded());
  ASSERT_TRUE(WaitForChange(1));
  EXPECT_EQ(manager.CurrentPrivacyStatus()->country, "IT");
  EXPECT_FALSE(manager.UpdateStatusIfNeeded()) << "within 150 s again";
  // The interval has passed again, so the refusal below rests on the other rule: the record was
  // fetched at kNow and the fixed clock still says kNow, an age of 0.
  Run(151);
  EXPECT_FALSE(manager.UpdateStatusIfNeeded()) << "fresh now";
}

TEST_F(PrivacyManagerTest, AWrongAnswerIsReportedAndIgnored) {
  ServeStatus(R"({"gdpr": "maybe", "country": "US"})");
  auto& manager = Start();
  Settle();
  EXPECT_EQ(changes, 0);
  // Nothing was stored before and the malformed answer is dropped whole, its readable country
  // included.
  EXPECT_FALSE(manager.CurrentPrivacyStatus());
  EXPECT_TRUE(log.Contains("privacy/user-status"));
}

}  // namespace

namespace {

// The ads manager's view of the regime: unknown without a manager or a valid status.
TEST_F(PrivacyManagerTest, TheAdsReadTheGdprFlagOfAValidStatus) {
  // No manager exists yet, and that has to read as unknown, not as outside the regime.
  EXPECT_EQ(Tamsel::Ads::CurrentPrivacyGdpr(), std::nullopt);
  now = kNow;
  // One day old and with a country, so it is used without a request; an empty region does not make
  // it invalid.
  Store(kNow - kDay, R"({"gdpr": true, "country": "DE", "region": ""})");
  Start();
  EXPECT_EQ(Tamsel::Ads::CurrentPrivacyGdpr(), std::optional<bool>(true));
}

// One binder per network, each recording what it is asked.
class BinderPerNetwork final : public Tamsel::Ads::IAdNetworkBinderFactory {
 public:
  // Keyed by network, so an entry also shows that a binder for that network was asked for.
  std::map<Tamsel::Ads::AdNetwork, std::shared_ptr<AdsTest::FakeBinder>> binders;
  std::shared_ptr<Tamsel::Ads::IAdNetworkBinder> CreateBinder(Tamsel::Ads::AdNetwork network,
                                                              Tamsel::Ads::AdsManager*) override {
    // A reference to the map's own entry: the binder is made at the first request and handed out
    // again later, so its recorded preloads add up over the whole row.
    auto& binder = binders[network];
    if (!binder) binder = std::make_shared<AdsTest::FakeBinder>();
    binder->network = network;
    return binder;
  }
};

// Only the certification matters to the choice of ad units, so initializing does nothing.
class CertifiedConsent final : public Tamsel::CMPBinder {
 public:
  bool IsCertified() const override { return true; }
  void Initialize() override {}
};

// A status that arrives later in the run re-selects the ad units: under the regime without a
// certified consent platform the interstitial moves to its alternative unit and is preloaded
// there at once.
TEST_F(PrivacyManagerTest, AStatusArrivingLaterInTheRunReselectsTheAdUnits) {
  using namespace Tamsel::Ads;
  struct Case {
    const char* name;
    bool certifiedConsent;
    const char* status;
    // The unit in use after the status arrives; each row begins with the default, Admob "a".
    AdUnit expected;
  } const cases[] = {
      {"regime, no consent platform",
       false,
       R"({"gdpr": true, "country": "DE"})",
       {AdNetwork::IronSource, "i"}},
      {"outside the regime", false, R"({"gdpr": false, "country": "US"})", {AdNetwork::Admob, "a"}},
      {"regime, certified platform",
       true,
       R"({"gdpr": true, "country": "DE"})",
       {AdNetwork::Admob, "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game folder is shared by the rows, so the status stored by the previous one has to be
    // blanked, and its served file removed. The first request then finds nothing.
    Store(0, "");
    StopServing();
    // New for each row, so that binders and preloads of an earlier row cannot satisfy the checks.
    auto factory = std::make_shared<BinderPerNetwork>();
    auto slots = std::make_shared<Tamsel::ServiceSlots>();
    slots->AdNetworkBinderFactory = factory;
    // The slot has to be filled before Start, since the ads manager selects its first units in the
    // frames that follow.
    if (c.certifiedConsent) slots->CMPBinder = std::make_shared<CertifiedConsent>();
    AdsManager* ads = nullptr;
    auto& manager = Start([&](Engine::Scene& scene) {
      ads = &scene.CreateGameObject("AdsManager").AddComponent<AdsManager>();
      ads->slots = slots;
      AdPlacement placement = AdsTest::Interstitial("I");
      // Only the first row, under the regime and without a certified platform, should move from
      // this default to the alternative on the next line.
      placement.Platforms[0].DefaultAdUnit = {AdNetwork::Admob, "a"};
      placement.Platforms[0].AdUnitNoCCMP = AdUnit{AdNetwork::IronSource, "i"};
      ads->AdPlacements = {placement};
    });
    Frame();  // the delayed preload, with no status yet: the default unit
    Settle();
    ASSERT_EQ(manager.CurrentPrivacyStatus(), std::nullopt) << "the first request found none";
    ASSERT_EQ(factory->binders.count(AdNetwork::Admob), 1u);
    EXPECT_EQ(factory->binders[AdNetwork::Admob]->preloadIds, std::vector<std::string>{"a"});

    ServeStatus(c.status);
    // The failed first request started the 150-second interval; until it has passed, the next line
    // would be refused.
    Run(150);
    ASSERT_TRUE(manager.UpdateStatusIfNeeded());
    ASSERT_TRUE(WaitForChange(changes + 1));
    // Read from the manager's own list, since the placement built above was only the source for
    // it.
    const AdPlacement& placement = ads->AdPlacements[0];
    EXPECT_EQ(placement.CurrentAdUnit, std::optional<AdUnit>(c.expected));
    const auto& binder = factory->binders[c.expected.Network];
    ASSERT_NE(binder, nullptr);
    EXPECT_EQ(placement.NetworkBinder, binder);
    // The last preload has to be for the chosen unit: "i" after the switch, and still "a" where
    // the default stays.
    EXPECT_EQ(binder->preloadIds.back(), c.expected.Id);
    // The alternative network's binder must not even be created in rows that keep the default.
    EXPECT_EQ(factory->binders.count(AdNetwork::IronSource),
              c.expected.Network == AdNetwork::IronSource ? 1u : 0u);
    changes = 0;
  }
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

}  // namespace
