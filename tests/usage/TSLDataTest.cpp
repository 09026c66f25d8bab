// The usage record: first and later launches through the application object, usage sessions,
// the version check, the installation id, the stored keys and a damaged store.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/ILocalizationSource.h"
#include "app/startup/App.h"
#include "app/startup/NativeUtils.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/engine/GameObject.h"
#include "services/usage/TSLData.h"
#include "services/usage/UsageDataService.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/usage/UsageTestSupport.h"

namespace {

using Tamsel::TSLData;
using Tamsel::Stowen::STWPrefs;
using namespace std::chrono_literals;

// Whole seconds, rounded down, the same unit as the stored date. Taken before and after a launch,
// two readings enclose the date that the launch writes.
std::int64_t UnixNow() {
  using namespace std::chrono;
  return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

// Replaces the version hook with a counter, so a test can see how often start-up called it.
class CountingApp : public App {
 public:
  int versionChanges = 0;

 protected:
  void OnAppVersionChanged() override { ++versionChanges; }
};

// Reads the slots in its start step, as the services do.
class SlotReader : public Engine::Component {
 public:
  bool factoryFilledAtStart = false;
  std::shared_ptr<Tamsel::ServiceSlots> slots;

 protected:
  // The slots pointer must be set before the first frame, because this step dereferences it
  // without a check.
  void Start() override { factoryFilledAtStart = slots->AdNetworkBinderFactory != nullptr; }
};

// One run of the game's start-up with the real usage record; the scene ends with the object.
struct Launch {
  // The scene owns the objects that the pointers below refer to, so they are valid only as long as
  // this struct. Its end also ends the record, which lets a test start a second run in the same
  // process.
  Engine::Scene scene;
  CountingApp* app = nullptr;
  SlotReader* reader = nullptr;

  Launch() {
    app = &scene.CreateGameObject("App").AddComponent<CountingApp>();
    // All wiring is done between creating the objects and the first frame, so the start steps that
    // run in that frame find the usage service and the slots in place.
    app->services.usage = std::make_shared<Tamsel::UsageDataService>(app->services.slots);
    reader = &scene.CreateGameObject("Service").AddComponent<SlotReader>();
    reader->slots = app->services.slots;
    TestSupport::Frame(scene);
  }
  // There is one record per process, reached through its static instance. The reference must not
  // be kept past the end of this launch.
  TSLData& record() const { return *TSLData::Instance(); }
};

// A usage record on its own, with a clock the test moves.
struct RecordOnly {
  Engine::Scene scene;
  TSLData* record = nullptr;
  // A fixed starting time, moved only by the tests, so absences of hours take no real time and
  // their length is exact.
  TSLData::Clock::time_point now = TSLData::Clock::time_point(std::chrono::seconds(1700000000));

  RecordOnly() {
    record = &scene.CreateGameObject("Usage").AddComponent<TSLData>();
    // The clock captures this object's address, so a RecordOnly must not be copied or moved. It is
    // set before the first frame so that start-up already sees the test's time.
    record->utcNow = [this] { return now; };
    TestSupport::Frame(scene);
  }
};

class TSLDataTest : public UsageTest::DataFolderTest {};

TEST_F(TSLDataTest, FirstLaunchCountsOneAndDatesItAndTheSecondCountsTwoAndKeepsTheDate) {
  TestSupport::LogCapture capture;
  const std::int64_t before = UnixNow();
  std::int64_t firstDate = 0;
  {
    Launch first;
    EXPECT_EQ(first.record().LaunchCount().Value(), 1);
    firstDate = first.record().FirstLaunchDate().Value();
    EXPECT_GE(firstDate, before);
    EXPECT_LE(firstDate, UnixNow());
    EXPECT_EQ(first.record().LastVersionName().Value(), Tamsel::NativeUtils::AppVersionName());
    EXPECT_EQ(first.app->versionChanges, 1);  // nothing was seen before
    EXPECT_TRUE(first.reader->factoryFilledAtStart);
  }
  // The block's end has destroyed the scene and the record with it, so the next launch has to take
  // its values from the file and not from memory.
  EXPECT_FALSE(TSLData::InstanceExists());
  {
    // What the file holds, read by a store of its own.
    STWPrefs store(TSLData::StoreIdentifier);
    // The key is written out instead of using the record's constant, so renaming a stored key
    // fails here and does not silently lose the values of existing installations.
    EXPECT_EQ(store.Get<std::int32_t>("launch_count", 0), 1);
    EXPECT_EQ(store.Get<std::int64_t>("first_launch_date", 0), firstDate);
    EXPECT_EQ(store.Get<std::string>("last_version_name", ""),
              Tamsel::NativeUtils::AppVersionName());
  }
  {
    Launch second;
    // The stored 1 plus this launch gives 2. The version name was stored by the first launch, so
    // the hook stays quiet this time.
    EXPECT_EQ(second.record().LaunchCount().Value(), 2);
    EXPECT_EQ(second.record().FirstLaunchDate().Value(), firstDate);
    EXPECT_EQ(second.app->versionChanges, 0);
  }
  EXPECT_EQ(capture.Count(Engine::LogType::Exception), 0);
  EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);
}

TEST_F(TSLDataTest, AStoredFirstLaunchDateOfZeroOrLessIsReplacedAndALaterOneKept) {
  struct Case {
    std::int64_t stored;
    bool replaced;
  } cases[] = {{0, true}, {-1, true}, {-1700000000, true}, {1234, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // All cases share one data folder, so the file of the case before has to go first. Otherwise
    // its launch count and version name would carry over.
    std::filesystem::remove(PathOf(TSLData::StoreIdentifier));
    {
      STWPrefs store(TSLData::StoreIdentifier);
      // The inner block ends the writing store before the launch opens the same file.
      store.Set<std::int64_t>(TSLData::FirstLaunchDateKey, c.stored);
    }
    const std::int64_t before = UnixNow();
    Launch launch;
    const std::int64_t date = launch.record().FirstLaunchDate().Value();
    if (c.replaced) {
      EXPECT_GE(date, before);
      EXPECT_LE(date, UnixNow());
    } else {
      EXPECT_EQ(date, c.stored);
    }
  }
}

TEST_F(TSLDataTest, AVersionChangeRunsTheHookOnceAndTheCheckAnswersTrueOnce) {
  const std::string installed = Tamsel::NativeUtils::AppVersionName();
  struct Case {
    std::optional<std::string> stored;
    // No stored version counts as a change, just like a different one, so a first installation
    // also runs the hook.
    int hookRuns;
  } cases[] = {{std::nullopt, 1}, {std::string("0.0.1"), 1}, {installed, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    std::filesystem::remove(PathOf(TSLData::StoreIdentifier));
    if (c.stored) {
      STWPrefs store(TSLData::StoreIdentifier);
      store.Set<std::string>(TSLData::LastVersionNameKey, *c.stored);
    }
    Launch launch;
    EXPECT_EQ(launch.app->versionChanges, c.hookRuns);
    EXPECT_EQ(launch.record().LastVersionName().Value(), installed);
    // Start-up has already compared the versions and stored the installed one, so asking again
    // finds them equal.
    EXPECT_FALSE(launch.record().CheckAndUpdateVersionName());
  }

  RecordOnly run;
  // The name set here differs from the installed version, so the first check answers true and
  // stores the installed one. The second check then finds no difference.
  run.record->LastVersionName().SetValue("9.9.9");
  EXPECT_TRUE(run.record->CheckAndUpdateVersionName());
  EXPECT_FALSE(run.record->CheckAndUpdateVersionName());
}

TEST_F(TSLDataTest, ANewSessionStartsAfterThirtyMinutesAwayAndNotAfterTwentyNine) {
  // Which signals the platform sends on leaving and returning. ResumeOnly gets both return signals
  // without any leaving signal, so there is no start time to measure an absence from.
  enum class Away { Pause, Focus, PauseAndFocus, ResumeOnly };
  struct Case {
    const char* name;
    Away how;
    std::chrono::seconds away;
    std::int32_t resetAfter;
    std::int32_t launches;
    // The expected launches include the 1 counted when the record starts, so a new session gives
    // 2. The limit is inclusive: 30 minutes are 1800 seconds and count, while 29 minutes 59
    // seconds are 1799 and do not. With the limit at 60, 61 seconds are enough.
    int events;
  } cases[] = {
      {"29 minutes", Away::Pause, 29min, 1800, 1, 0},
      {"a second short", Away::Pause, 29min + 59s, 1800, 1, 0},
      {"30 minutes", Away::Pause, 30min, 1800, 2, 1},
      {"30 minutes, resume and focus both arrive", Away::PauseAndFocus, 30min, 1800, 2, 1},
      {"focus lost for 45 minutes", Away::Focus, 45min, 1800, 2, 1},
      {"a resume without a pause", Away::ResumeOnly, 2h, 1800, 1, 0},
      {"a shorter setting", Away::Pause, 61s, 60, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf(TSLData::StoreIdentifier));
    RecordOnly run;
    run.record->ResetSessionAfterSeconds = c.resetAfter;
    int events = 0;
    // The event is static and outlives each round's record, while the callback refers to the local
    // counter. Declared after the counter, the subscription is destroyed before it.
    Tamsel::Subscription subscription = TSLData::NewSessionStarted().Subscribe([&] { ++events; });

    if (c.how == Away::Pause || c.how == Away::PauseAndFocus)
      run.scene.NotifyApplicationPause(true);
    if (c.how == Away::Focus || c.how == Away::PauseAndFocus)
      run.scene.NotifyApplicationFocus(false);
    // The clock moves only between leaving and returning, so the absence is exactly the case's
    // duration.
    run.now += c.away;
    if (c.how != Away::Focus) run.scene.NotifyApplicationPause(false);
    // Where both return signals arrive, the first one starts the session and clears the mark, so
    // this second one must not count again.
    if (c.how != Away::Pause) run.scene.NotifyApplicationFocus(true);

    EXPECT_EQ(run.record->LaunchCount().Value(), c.launches);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(TSLDataTest, EverySessionAfterAnAbsenceCountsAndTheMarkIsClearedByTheReturn) {
  RecordOnly run;
  int events = 0;
  Tamsel::Subscription subscription = TSLData::NewSessionStarted().Subscribe([&] { ++events; });
  // The limit is left at its default, which 31 minutes must reach. The count starts at 1 and each
  // of the three returns adds one, giving 4 launches but only 3 events.
  for (int i = 0; i < 3; ++i) {
    run.scene.NotifyApplicationPause(true);
    run.now += 31min;
    run.scene.NotifyApplicationPause(false);
  }
  // A long time after the last return, without a new pause: nothing.
  run.now += 5h;
  run.scene.NotifyApplicationFocus(true);
  EXPECT_EQ(run.record->LaunchCount().Value(), 4);
  EXPECT_EQ(events, 3);
}

TEST_F(TSLDataTest, TheInstallationIdIsDrawnOnceAndKeptAcrossRuns) {
  double first = 0;
  {
    RecordOnly run;
    first = run.record->UniqueInstallID();
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_EQ(run.record->UniqueInstallID(), first);
  }
  // The first record ended with its block, so this one can know the id only from the file.
  RecordOnly again;
  EXPECT_EQ(again.record->UniqueInstallID(), first);
  STWPrefs store(TSLData::StoreIdentifier);
  // The fallback of 0.0 lies outside the range asserted above, so a missing key cannot pass for a
  // stored id.
  EXPECT_EQ(store.Get<double>("uiid", 0.0), first);
}

// The file keeps every value under its own key and type, so earlier installations read back.
TEST_F(TSLDataTest, EachValueIsStoredUnderItsKeyWithItsType) {
  {
    RecordOnly run;
    TSLData& r = *run.record;
    // These reads come before any write and fix the value each field has in a new installation.
    EXPECT_FALSE(r.RejectedSocialAuth().Value());
    EXPECT_EQ(r.LastClickedNotificationData().Value(), "");
    EXPECT_EQ(r.NotificationPermissionRequestsCount().Value(), 0);
    EXPECT_EQ(r.AskedConsentCount().Value(), 0);
    EXPECT_EQ(r.TotalInterstitialsDisplayed().Value(), 0);
    r.RejectedSocialAuth().SetValue(true);
    r.LastClickedNotificationData().SetValue("ntf:42");
    r.NotificationPermissionRequestsCount().SetValue(3);
    r.AskedConsentCount().SetValue(4);
    r.TotalInterstitialsDisplayed().SetValue(5);
    r.FirstLaunchDate().SetValue(1700000000);
    r.LastVersionName().SetValue("1.2.3");
  }
  STWPrefs store(TSLData::StoreIdentifier);
  // The test never sets this value. The 1 is what the record counted for itself at start.
  EXPECT_EQ(store.Get<std::int32_t>("launch_count", 0), 1);
  EXPECT_EQ(store.Get<std::int64_t>("first_launch_date", 0), 1700000000);
  EXPECT_EQ(store.Get<std::string>("last_version_name", ""), "1.2.3");
  EXPECT_TRUE(store.Get<bool>("rejected_auth", false));
  EXPECT_EQ(store.Get<std::string>("last_clicked_ntf_data", ""), "ntf:42");
  EXPECT_EQ(store.Get<std::int32_t>("notification_permission_reqs", 0), 3);
  EXPECT_EQ(store.Get<std::int32_t>("ask_consent_count", 0), 4);
  EXPECT_EQ(store.Get<std::int32_t>("total_interstitials", 0), 5);
  // Exactly the eight keys read above. The installation id is not among them because nothing asked
  // for it in this run, so it is stored on first use and not at start.
  EXPECT_EQ(store.Data().Count(), 8u);
}

TEST_F(TSLDataTest, ADamagedStoreNeitherStopsTheLaunchNorKeepsItsBadValues) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
    bool reported;
  } cases[] = {
      {"not a save file",
       [](const std::string& path) { TestSupport::WriteFile(path, "garbage bytes"); }, false},
      {"the launch count stored as a 64-bit integer",
       [](const std::string&) {
         // Both values have the wrong type for their key: the count is wider than the 32-bit value
         // the record reads, and the version name is a number instead of text. The count must
         // restart at 1 and not continue to 42.
         STWPrefs store(TSLData::StoreIdentifier);
         store.Set<std::int64_t>(TSLData::LaunchCountKey, 41);
         store.Set<std::int32_t>(TSLData::LastVersionNameKey, 7);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf(TSLData::StoreIdentifier));
    c.damage(PathOf(TSLData::StoreIdentifier));
    // Started after the damage is done, so it holds only what the launch itself logs.
    TestSupport::LogCapture capture;
    {
      Launch launch;
      EXPECT_EQ(launch.record().LaunchCount().Value(), 1);
      EXPECT_EQ(launch.record().LastVersionName().Value(), Tamsel::NativeUtils::AppVersionName());
      EXPECT_GT(launch.record().FirstLaunchDate().Value(), 0);
    }
    // Compares whether a type mismatch was logged with what the case expects. A file that cannot
    // be read as a store at all simply counts as empty and logs no mismatch.
    EXPECT_EQ(capture.Count(Engine::LogType::Exception, "STWTypeMismatchException") > 0,
              c.reported);
    // A count of 2 shows that the launch before replaced the bad data on disk with readable
    // values, and did not merely work around it in memory.
    Launch next;
    EXPECT_EQ(next.record().LaunchCount().Value(), 2);
  }
}

// Localization source that knows no texts and answers with one given language code, or with none.
class FixedLanguage final : public Tamsel::ILocalizationSource {
 public:
  explicit FixedLanguage(std::optional<std::string> code) : _code(std::move(code)) {}
  std::optional<std::string> GetText(std::string_view) const override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() const override { return _code; }

 private:
  std::optional<std::string> _code;
};

TEST_F(TSLDataTest, TheLanguageCallAnswersFromTheLocalizationSlotOnlyWhenItIsFilled) {
  auto slots = std::make_shared<Tamsel::ServiceSlots>();
  const Tamsel::UsageDataService service(slots);
  EXPECT_EQ(service.LocalizationLanguageCode(), std::nullopt);
  // The service shares the slots object and reads it at each call, so a source put in later is
  // seen without a new service. A filled slot whose source has no language still gives an empty
  // answer.
  slots->LocalizationSource = std::make_shared<FixedLanguage>(std::nullopt);
  EXPECT_EQ(service.LocalizationLanguageCode(), std::nullopt);
  slots->LocalizationSource = std::make_shared<FixedLanguage>("pt-BR");
  EXPECT_EQ(service.LocalizationLanguageCode(), "pt-BR");
}

TEST_F(TSLDataTest, TheRecordCallsRefuseToRunBeforeTheRecordExists) {
  Tamsel::UsageDataService service;
  EXPECT_THROW(service.CheckAndUpdateVersionName(), std::logic_error);
  EXPECT_THROW(service.GetFirstLaunchDate(), std::logic_error);
  EXPECT_THROW(service.SetFirstLaunchDate(1), std::logic_error);
  // The refused calls, the setter among them, must not have created a store file on the way.
  EXPECT_FALSE(OnDisk(TSLData::StoreIdentifier));
}

}  // namespace
