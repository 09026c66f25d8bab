// The application object's start-up: the order of creation and start steps, the service slots,
// first and later launches, resume handling, the binder factory and the links it opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/AppServices.h"
#include "app/startup/App.h"
#include "app/startup/MainThreadDispatcher.h"
#include "app/startup/NativeCallbacks.h"
#include "app/startup/NativeUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/system/Application.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"

using namespace TestSupport;
using Tamsel::AppServices;
using Tamsel::BaseApp;
using Tamsel::Ads::AdNetwork;

namespace {

// What a usage-data record keeps across launches, as the store would.
struct UsageStore {
  int launchCount = 0;
  std::string lastVersionName;
  // In seconds since the epoch; zero or less counts as no date kept yet.
  std::int64_t firstLaunchDate = 0;
};

// Stands in for the usage-data record: counts the launch in its creation step.
class FakeUsageData : public Engine::Component {
 public:
  // The component keeps plain pointers to the fixture's store and trace, which outlive the scenes
  // of the tests.
  FakeUsageData(UsageStore* store_, std::vector<std::string>* trace_)
      : store(store_), trace(trace_) {}
  UsageStore* store;
  std::vector<std::string>* trace;

 protected:
  void Awake() override {
    ++store->launchCount;
    trace->push_back("usage awake");
  }
};

// A service that reads the slots in its start step, as the services do, and checks in its
// creation step that the application object's start step has not run yet.
class ProbeService : public Engine::Component {
 public:
  // Null until AddProbe sets it, and Awake uses it unchecked, so a probe has to be added before
  // the scene's first frame.
  std::vector<std::string>* trace = nullptr;
  // Points at the fixture's slot itself and not at a copy, so that Start sees what the start-up
  // has put there by then.
  std::shared_ptr<Tamsel::Ads::IAdNetworkBinderFactory>* slot = nullptr;
  bool slotFilledAtStart = false;

 protected:
  void Awake() override { trace->push_back("probe awake"); }
  void Start() override {
    trace->push_back("probe start");
    slotFilledAtStart = *slot != nullptr;
  }
};

// The usage record's stand-in, backed by `store`, recording into `trace`.
class FakeUsage : public Tamsel::IUsageDataService {
 public:
  FakeUsage(UsageStore& store_, std::vector<std::string>& trace_,
            std::shared_ptr<Tamsel::Ads::IAdNetworkBinderFactory>& factorySlot_)
      : store(store_), trace(trace_), factorySlot(factorySlot_) {}
  UsageStore& store;
  std::vector<std::string>& trace;
  std::shared_ptr<Tamsel::Ads::IAdNetworkBinderFactory>& factorySlot;
  // Without a value, messages are shown in the device's language.
  std::optional<std::string> languageCode;

  bool IsAvailable() const override { return true; }
  void AddRecord(Engine::GameObject& o) override {
    // Woken as soon as it is added, as the record is.
    o.AddComponent<FakeUsageData>(&store, &trace);
  }
  // Compares and stores in one call, so it gives true once per version: a second call with the
  // same installed version gives false.
  bool CheckAndUpdateVersionName() override {
    const std::string installed = Tamsel::NativeUtils::AppVersionName();
    if (installed == store.lastVersionName) return false;
    store.lastVersionName = installed;
    return true;
  }
  std::int64_t GetFirstLaunchDate() override { return store.firstLaunchDate; }
  void SetFirstLaunchDate(std::int64_t v) override { store.firstLaunchDate = v; }
  // The trace entry lets a test compare the moment of filling with the wake and start steps.
  void SetAdNetworkBinderFactory(std::shared_ptr<Tamsel::Ads::IAdNetworkBinderFactory> f) override {
    trace.push_back("factory slot filled");
    factorySlot = std::move(f);
  }
  std::optional<std::string> LocalizationLanguageCode() const override { return languageCode; }
};

class TestApp : public App {
 public:
  int versionChanges = 0;
  std::vector<std::string>* trace = nullptr;

 protected:
  // The entry is written before the base step runs, so "app awake" comes ahead of what that step
  // sets off, such as "usage awake" and "factory slot filled".
  void Awake() override {
    trace->push_back("app awake");
    App::Awake();
  }
  void Start() override {
    trace->push_back("app start");
    App::Start();
  }
  void OnAppVersionChanged() override { ++versionChanges; }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    // Records each address in place of opening it. The function captures this fixture, so it must
    // not stay installed after the test.
    Engine::Application::SetUrlSpawner([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The spawner and the hooks belong to the whole process, and both may refer to objects that
    // end with the test.
    Engine::Application::SetUrlSpawner({});
    Engine::Application::SetHooks({});
  }

  // A registry with the usage stand-in backed by `store` and recording into `trace`.
  AppServices UsageServices() {
    AppServices s;
    s.usage = std::make_shared<FakeUsage>(store, trace, factorySlot);
    return s;
  }

  // Configured while its object is inactive, so that it wakes configured in a running scene too.
  TestApp& AddApp(Engine::Scene& scene, AppServices services) {
    Engine::GameObject& object = scene.CreateGameObject("App");
    // On an active object in a running scene, AddComponent would call Awake at once, with the
    // trace pointer still null.
    object.SetActive(false);
    auto& app = object.AddComponent<TestApp>();
    app.trace = &trace;
    app.services = std::move(services);
    // In a scene that has not run a frame yet, waking waits for that frame, so a test can still
    // set fields on the returned object. In a running scene Awake happens here, and later settings
    // come too late for it.
    object.SetActive(true);
    return app;
  }

  ProbeService& AddProbe(Engine::Scene& scene) {
    auto& probe = scene.CreateGameObject("Service").AddComponent<ProbeService>();
    probe.trace = &trace;
    probe.slot = &factorySlot;
    return probe;
  }

  UsageStore store;
  std::vector<std::string> trace;
  std::vector<std::string> opened;
  std::shared_ptr<Tamsel::Ads::IAdNetworkBinderFactory> factorySlot;
};

// A missing entry gives the size of the list, which compares as later than any real entry. An
// order check then fails when a step never ran.
std::size_t IndexOf(const std::vector<std::string>& v, const std::string& s) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == s) return i;
  return v.size();
}

TEST_F(StartupTest, EveryCreationStepRunsBeforeAnyStartAndTheSlotsAreFilledBeforeServicesReadThem) {
  // The order in which the objects are added must make no difference, so both orders are tried.
  for (bool serviceFirst : {true, false}) {
    SCOPED_TRACE(serviceFirst ? "service before the application object" : "service after it");
    trace.clear();
    // The slot belongs to the fixture and not to the scene. Without the reset, the second turn
    // would find the factory of the first.
    factorySlot.reset();
    Engine::Scene scene;
    ProbeService* probe = serviceFirst ? &AddProbe(scene) : nullptr;
    AddApp(scene, UsageServices());
    if (!probe) probe = &AddProbe(scene);
    Frame(scene);

    const std::size_t firstStart =
        std::min(IndexOf(trace, "app start"), IndexOf(trace, "probe start"));
    // Fails when neither start step ran, as both searches then give the size of the trace.
    ASSERT_LT(firstStart, trace.size());
    for (const char* awake : {"app awake", "probe awake", "usage awake", "factory slot filled"})
      EXPECT_LT(IndexOf(trace, awake), firstStart) << awake;
    EXPECT_TRUE(probe->slotFilledAtStart);
  }
}

TEST_F(StartupTest, TheCreationStepMakesTheDispatcherAndTheNativeCallbacksObject) {
  Engine::Scene scene;
  TestApp& app = AddApp(scene, UsageServices());
  // Set after AddApp returns and still in time, because the object wakes in the frame below.
  app.frameRate = 45;
  Frame(scene);
  EXPECT_EQ(BaseApp::current(), &app);
  EXPECT_EQ(&App::current(), &app);
  EXPECT_EQ(Engine::FrameRate::target(), 45);
  EXPECT_TRUE(Tamsel::MainThreadDispatcher::InstanceExists());
  bool callbacks = false;
  for (Engine::GameObject* root : scene.rootObjects())
    callbacks |=
        root->name == "TSLNativeCallbacks" && root->GetComponent<Tamsel::NativeCallbacks>();
  EXPECT_TRUE(callbacks);
  // The record is added to the application's own object, not to a new one.
  EXPECT_NE(app.gameObject().GetComponent<FakeUsageData>(), nullptr);
}

TEST_F(StartupTest, FirstLaunchRunsTheVersionHookAndSetsTheDateAndTheSecondLaunchChangesNeither) {
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  {
    // Each block is one launch: its scene ends with the block, while the fixture's store carries
    // the values over to the next.
    Engine::Scene scene;
    TestApp& app = AddApp(scene, UsageServices());
    Frame(scene);
    EXPECT_EQ(app.versionChanges, 1);
  }
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_EQ(store.launchCount, 1);
  EXPECT_EQ(store.lastVersionName, Engine::Application::VersionName());
  EXPECT_GE(store.firstLaunchDate, before);
  EXPECT_LE(store.firstLaunchDate, after);

  const std::int64_t firstDate = store.firstLaunchDate;
  {
    Engine::Scene scene;
    TestApp& app = AddApp(scene, UsageServices());
    Frame(scene);
    EXPECT_EQ(app.versionChanges, 0);
  }
  // The launch is counted by the record as it wakes, so the count rises even when version and date
  // stay as they were.
  EXPECT_EQ(store.launchCount, 2);
  EXPECT_EQ(store.firstLaunchDate, firstDate);
}

TEST_F(StartupTest, AStoredFirstLaunchDateOfZeroOrLessIsOverwrittenAndANewVersionRunsTheHook) {
  for (std::int64_t stored : {std::int64_t{0}, std::int64_t{-5}}) {
    store.firstLaunchDate = stored;
    // Set again in each turn, because the start-up replaces it with the installed version name.
    store.lastVersionName = "0.0.1";
    Engine::Scene scene;
    TestApp& app = AddApp(scene, UsageServices());
    Frame(scene);
    // The clock is far beyond this bound, so passing it means that a fresh date replaced the 0 or
    // the -5.
    EXPECT_GT(store.firstLaunchDate, 1600000000) << stored;
    EXPECT_EQ(app.versionChanges, 1);
  }
}

TEST_F(StartupTest, AnUnsupportedLocalizationSourceStopsTheCreationStepThere) {
  TestSupport::LogCapture capture;
  Engine::Scene scene;
  // Counts requests to create the service, which tells whether the creation step got that far.
  struct CountingRemoteConfig : Tamsel::NoRemoteConfigService {
    int creations = 0;
    void Create(Tamsel::RemoteConfigNetwork, const std::string&) override { ++creations; }
  };
  auto remote = std::make_shared<CountingRemoteConfig>();
  AppServices services = UsageServices();
  services.remoteConfig = remote;
  TestApp& app = AddApp(scene, services);
  app.localizationSource = Tamsel::LocalizationSource::ExternalPackageA;
  app.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::QXServer;
  Frame(scene);
  EXPECT_EQ(
      capture.Count(Engine::LogType::Exception, "was requested but its build switch is not set"),
      1);
  // Remote configuration was requested too. Zero creations, an empty factory slot and an unset
  // date together show that nothing behind the failing check was carried out.
  EXPECT_EQ(remote->creations, 0);
  EXPECT_EQ(factorySlot, nullptr);
  EXPECT_EQ(store.firstLaunchDate, 0);
}

TEST_F(StartupTest, ServicesAskedForButMissingFromTheBuildFailWithAClearError) {
  struct Case {
    Tamsel::RemoteConfigNetwork remote;
    Tamsel::CMPProvider consent;
    const char* message;
  };
  const Case cases[] = {
      {Tamsel::RemoteConfigNetwork::QXServer, Tamsel::CMPProvider::None,
       "Remote configuration QXServer is not available in this build"},
      {Tamsel::RemoteConfigNetwork::None, Tamsel::CMPProvider::Google,
       "Consent provider Google is not available in this build"},
  };
  // Each case has its own log capture and scene, so an expected count of 1 cannot be met by the
  // message of another case.
  for (const Case& c : cases) {
    TestSupport::LogCapture capture;
    Engine::Scene scene;
    TestApp& app = AddApp(scene, UsageServices());
    // One of the two services is asked for per case and the other stays at None, so the error can
    // come from just one of them.
    app.remoteConfigNetwork = c.remote;
    app.CMPProvider = c.consent;
    Frame(scene);
    EXPECT_EQ(capture.Count(Engine::LogType::Exception, c.message), 1) << c.message;
  }
}

TEST_F(StartupTest, WithoutUsageDataTheStartUpGoesOnAndSaysWhatIsNotKept) {
  TestSupport::LogCapture capture;
  Engine::Scene scene;
  TestApp& app = AddApp(scene, AppServices{});
  Frame(scene);
  EXPECT_EQ(capture.Count(Engine::LogType::Warning, "Usage data is not available in this build"),
            1);
  // The missing record costs one warning and no exception. The checks after this show that the
  // creation step still went on to make the dispatcher.
  EXPECT_EQ(capture.Count(Engine::LogType::Exception), 0);
  EXPECT_EQ(BaseApp::current(), &app);
  EXPECT_TRUE(Tamsel::MainThreadDispatcher::InstanceExists());
}

TEST_F(StartupTest, ASlotRegisteredEmptyActsAsTheAbsentService) {
  TestSupport::LogCapture capture;
  AppServices services = UsageServices();
  // These are null pointers and not objects that do nothing, so the start-up and the calls below
  // must check each one before using it.
  services.remoteConfig = nullptr;
  services.adNetworks = nullptr;
  services.ads = nullptr;
  services.analytics = nullptr;
  services.inAppMessages = nullptr;
  services.rating = nullptr;
  Engine::Scene scene;
  TestApp& app = AddApp(scene, services);
  app.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::QXServer;
  app.makerWebsite = "https://lettergrove.example";
  app.appIdentifier.googlePlay = "org.lettergrove.game";
  Frame(scene);
  EXPECT_EQ(capture.Count(Engine::LogType::Exception,
                          "Remote configuration QXServer is not available in this build"),
            1);
  // Leaving and returning runs the resume handling, which would otherwise use the empty remote
  // configuration and message services.
  scene.NotifyApplicationPause(true);
  scene.NotifyApplicationPause(false);
  // Opening the privacy page also logs an event and the store page also counts a click, so both
  // calls meet a null service on their way to the link.
  app.OpenPrivacyPolicy();
  app.GotoAppStoreRatingPage();
  EXPECT_EQ(opened.size(), 2u);
}

// Remote configuration and in-app messages, recorded.
struct ServiceLog {
  int fetches = 0;
  std::vector<std::string> displays;
  // When set, it runs after the fetch has been counted; a test gives it a function that throws to
  // make the fetch fail.
  std::function<void()> failFetch;
  // Kept here and not in the service, so that a test can raise the event itself and count its
  // subscribers.
  Tamsel::ServiceEvent<> configUpdated;

  std::size_t subscriptions() const { return configUpdated.SubscriberCount(); }
};

class RecordingRemoteConfig : public Tamsel::IRemoteConfigService {
 public:
  // Whether the service counts as registered is fixed here. Create does nothing, so asking for a
  // network does not change it.
  RecordingRemoteConfig(ServiceLog& log, bool registered) : _log(log), _registered(registered) {}
  void Create(Tamsel::RemoteConfigNetwork, const std::string&) override {}
  bool IsRegistered() const override { return _registered; }
  void FetchAndUpdate() override {
    ++_log.fetches;
    if (_log.failFetch) _log.failFetch();
  }
  Tamsel::ServiceEvent<>& ConfigUpdated() override { return _log.configUpdated; }

 private:
  ServiceLog& _log;
  bool _registered;
};

class RecordingMessages : public Tamsel::IInAppMessagesService {
 public:
  explicit RecordingMessages(ServiceLog& log) : _log(log) {}
  void DisplayActiveMessages(const std::string& language) override {
    _log.displays.push_back(language);
  }

 private:
  ServiceLog& _log;
};

AppServices RecordingServices(AppServices s, ServiceLog& log, bool registered) {
  s.remoteConfig = std::make_shared<RecordingRemoteConfig>(log, registered);
  s.inAppMessages = std::make_shared<RecordingMessages>(log);
  return s;
}

TEST_F(StartupTest, LaunchFetchesOnceAndShowsMessagesTwiceAndEveryResumeDoesBothAgain) {
  // Declared ahead of the scene, so the application object is destroyed while the event it
  // subscribed to still exists.
  ServiceLog log;
  Engine::Scene scene;
  TestApp& app = AddApp(scene, RecordingServices(UsageServices(), log, true));
  app.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::QXServer;
  Frame(scene);
  // No notification has been sent yet: the launch goes through the resume handling by itself,
  // which brings this one fetch.
  EXPECT_EQ(log.fetches, 1);
  EXPECT_EQ(log.displays.size(), 2u);  // from the resume handling and from the start step
  EXPECT_EQ(log.subscriptions(), 1u);

  scene.NotifyApplicationPause(true);
  // Going to the background fetches nothing; the return does.
  EXPECT_EQ(log.fetches, 1);
  scene.NotifyApplicationPause(false);
  EXPECT_EQ(log.fetches, 2);
  EXPECT_EQ(log.displays.size(), 3u);

  // Stands for a configuration that has arrived. The single subscriber shows the messages once
  // more: 2 at launch, 3 after the resume, 4 now.
  log.configUpdated.Raise();
  EXPECT_EQ(log.displays.size(), 4u);
}

TEST_F(StartupTest, WithoutRemoteConfigurationResumeFetchesNothingAndNothingIsSubscribed) {
  ServiceLog log;
  Engine::Scene scene;
  // The service reports itself as unregistered, and that alone must keep launch and resume from
  // fetching.
  AddApp(scene, RecordingServices(UsageServices(), log, false));
  Frame(scene);
  scene.NotifyApplicationPause(true);
  scene.NotifyApplicationPause(false);
  EXPECT_EQ(log.fetches, 0);
  EXPECT_EQ(log.subscriptions(), 0u);
}

TEST_F(StartupTest, AFailingFetchOnResumeIsReportedAsNonFatal) {
  TestSupport::LogCapture capture;
  ServiceLog log;
  log.failFetch = [] { throw std::runtime_error("server down"); };
  AppServices services = RecordingServices(UsageServices(), log, true);
  Engine::Scene scene;
  // No network is chosen on the application object here. A service that reports itself registered
  // is enough for the resume handling to fetch.
  AddApp(scene, services);
  Frame(scene);
  // The exception ends inside the resume handling: its text reaches the log and both displays of a
  // normal launch still take place.
  EXPECT_TRUE(capture.Contains("server down"));
  EXPECT_EQ(log.displays.size(), 2u);  // the start-up went on
}

TEST_F(StartupTest, APauseNotificationBeforeTheStartStepReplacesTheResumeAtLaunch) {
  ServiceLog log;
  Engine::Scene scene;
  scene.CreateGameObject("Camera");
  // The scene has to have run a frame before the application object is added. Otherwise the object
  // would wake and start together, and no notification could fall in between.
  Frame(scene);
  // Added to a running scene, the application object wakes at once and starts next frame.
  AddApp(scene, RecordingServices(UsageServices(), log, true));
  // Arrives after the wake step and before the start step. The start step then leaves out its own
  // resume handling, so there is no fetch and one display where a plain launch has two.
  scene.NotifyApplicationPause(true);
  Frame(scene);
  EXPECT_EQ(log.fetches, 0);
  EXPECT_EQ(log.displays.size(), 1u);  // the start step's own
  // The real return now brings the fetch that was left out at launch.
  scene.NotifyApplicationPause(false);
  EXPECT_EQ(log.fetches, 1);
}

TEST_F(StartupTest, MessagesUseTheLocalizationSourcesCodeWhenItGivesOneAndTheDeviceCodeOtherwise) {
  for (std::optional<std::string> code :
       {std::optional<std::string>("fr-FR"), std::optional<std::string>()}) {
    ServiceLog log;
    AppServices services = RecordingServices(UsageServices(), log, false);
    // The cast holds because UsageServices puts a FakeUsage there. It must be set before the
    // frame, since the launch already shows messages.
    static_cast<FakeUsage&>(*services.usage).languageCode = code;
    Engine::Scene scene;
    AddApp(scene, services);
    Frame(scene);
    ASSERT_FALSE(log.displays.empty());
    // The first display is checked, which is the one from the resume handling at launch.
    EXPECT_EQ(log.displays.front(), code ? *code : Tamsel::NativeUtils::DeviceLanguageCode());
  }
}

TEST_F(StartupTest, AnalyticsIsInstalledOnlyWithAManagerAndTheEnginesOwnNetworkFails) {
  struct Case {
    Tamsel::AnalyticsNetwork network;
    bool managerExists;
    int installs;
    bool fails;
  };
  // The manager is the first condition: without one nothing is installed and even EngineAnalytics
  // passes without an error. With one, Firebase is installed once, None is skipped and
  // EngineAnalytics fails.
  const Case cases[] = {
      {Tamsel::AnalyticsNetwork::Firebase, true, 1, false},
      {Tamsel::AnalyticsNetwork::Firebase, false, 0, false},
      {Tamsel::AnalyticsNetwork::None, true, 0, false},
      {Tamsel::AnalyticsNetwork::EngineAnalytics, true, 0, true},
      {Tamsel::AnalyticsNetwork::EngineAnalytics, false, 0, false},
  };
  for (const Case& c : cases) {
    TestSupport::LogCapture capture;
    struct CountingAnalytics : Tamsel::NoAnalyticsService {
      bool managerExists = false;
      int installs = 0;
      bool ManagerExists() const override { return managerExists; }
      void InstallFirebase() override { ++installs; }
    };
    // The test keeps its own pointer to the concrete type next to the registry's, so it can read
    // the counter after the frame.
    auto analytics = std::make_shared<CountingAnalytics>();
    analytics->managerExists = c.managerExists;
    const int& installs = analytics->installs;
    AppServices services = UsageServices();
    services.analytics = analytics;
    Engine::Scene scene;
    TestApp& app = AddApp(scene, services);
    app.SetActiveAnalyticsNetwork(c.network);
    Frame(scene);
    EXPECT_EQ(installs, c.installs);
    EXPECT_EQ(capture.Count(Engine::LogType::Exception,
                            "Analytics service EngineAnalytics is not enabled"),
              c.fails ? 1 : 0);
  }
}

TEST(AdNetworkBinderFactoryTest, EachNetworkGivesItsBinderItsErrorOrNone) {
  // An ad SDK service with the Admob binder only.
  struct AdmobOnly : Tamsel::NoAdNetworksService {
    int admobCalls = 0;
    bool ProvidesBinder(AdNetwork network) const override { return network == AdNetwork::Admob; }
    std::shared_ptr<Tamsel::Ads::IAdNetworkBinder> CreateBinder(AdNetwork network,
                                                                Tamsel::Ads::AdsManager*) override {
      EXPECT_EQ(network, AdNetwork::Admob);
      ++admobCalls;
      return nullptr;
    }
  };
  auto ads = std::make_shared<AdmobOnly>();
  const int& admobCalls = ads->admobCalls;
  BaseApp::AdNetworkBinderFactory withBinders(ads);
  struct Case {
    AdNetwork network;
    const char* error;  // null: no error
  };
  // There are three outcomes: a call to the service, an error with a text for that network, or
  // null without an error. The last case, cast from a plain number, must end like None and not
  // throw.
  const Case cases[] = {
      {AdNetwork::Admob, nullptr},
      {AdNetwork::IronSource, "IronSource ads are not available in this build"},
      {AdNetwork::Chartboost, "Can't use Chartboost: symbol not defined"},
      {AdNetwork::EngineAds, "Can't use EngineAds: symbol not defined"},
      {AdNetwork::None, nullptr},
      {AdNetwork::AppLovin, nullptr},
      {AdNetwork::EditorTesting, nullptr},
      {static_cast<AdNetwork>(42), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Tamsel::Ads::ToString(c.network)));
    if (c.error) {
      try {
        withBinders.CreateBinder(c.network, nullptr);
        ADD_FAILURE() << "expected " << c.error;
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    } else {
      EXPECT_EQ(withBinders.CreateBinder(c.network, nullptr), nullptr);
    }
  }
  // One of the eight cases reaches the service; the factory settles the others without asking it
  // for a binder.
  EXPECT_EQ(admobCalls, 1);

  BaseApp::AdNetworkBinderFactory none(std::make_shared<Tamsel::NoAdNetworksService>());
  EXPECT_THROW(
      {
        try {
          none.CreateBinder(AdNetwork::Admob, nullptr);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Admob ads are not available in this build");
          // Thrown on so that the outer check sees it. If CreateBinder threw nothing, the text
          // check would be skipped, and the outer check is what fails the test then.
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(StartupTest, LinksForPrivacyMailAndStorePageAreOpenedAndCounted) {
  struct CountingRating : Tamsel::NoRatingService {
    int okClicks = 0;
    void CountOkClicked() override { ++okClicks; }
  };
  // Overriding one LogEvent hides the base class's other overloads, which the using line brings
  // back.
  struct RecordingAnalytics : Tamsel::NoAnalyticsService {
    using NoAnalyticsService::LogEvent;
    std::vector<std::string> events;
    void LogEvent(std::string_view name, const EventParameters&) override {
      events.emplace_back(name);
    }
  };
  auto rating = std::make_shared<CountingRating>();
  auto analytics = std::make_shared<RecordingAnalytics>();
  // References to the live members, so they show what was recorded after the registry was handed
  // over.
  const int& okClicks = rating->okClicks;
  const std::vector<std::string>& events = analytics->events;
  AppServices services = UsageServices();
  services.rating = rating;
  services.analytics = analytics;
  Engine::Scene scene;
  TestApp& app = AddApp(scene, services);
  app.supportEmail = "help@lettergrove.example";
  app.supportAppName = "Letter Grove Puzzles";
  app.appIdentifier.googlePlay = "org.lettergrove.game";
  // A second store's identifier is filled in as well, so the expected link shows that the Google
  // Play one is chosen.
  app.appIdentifier.amazon = "amazon.id";
  app.makerWebsite = "https://lettergrove.example";
  Frame(scene);

  app.OpenPrivacyPolicy();
  app.SendEmail();
  app.GotoAppStoreRatingPage();
  const std::string version = Engine::Application::VersionName();
  // The privacy address is the maker's website plus /privacy. The mail subject joins the
  // application's name, the version and the store's name, with each space written as %20 and the
  // parentheses left as they are.
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://lettergrove.example/privacy",
                        "mailto:help@lettergrove.example?subject=Letter%20Grove%20Puzzles%20" +
                            version + "%20(Google%20Play)",
                        "market://details?id=org.lettergrove.game",
                    }));
  // Three links were opened but one event was logged: the mail and store page calls add none.
  EXPECT_EQ(events, (std::vector<std::string>{"open_privacy_policy"}));
  EXPECT_EQ(okClicks, 1);
}

TEST_F(StartupTest, ExitMovesToTheBackgroundAndQuitIsRecorded) {
  int moves = 0;
  // The hook refers to a local counter, so it must not outlive this test; TearDown removes it.
  Engine::Application::SetHooks({.moveToBackground = [&] { ++moves; }});
  Engine::Scene scene;
  TestApp& app = AddApp(scene, UsageServices());
  Frame(scene);
  app.ExitApplication();
  EXPECT_EQ(moves, 1);
  // Exit merely sends the application to the background. The quitting flag waits for the quit
  // notification below.
  EXPECT_FALSE(BaseApp::ApplicationIsQuitting());
  scene.NotifyApplicationQuit();
  EXPECT_TRUE(BaseApp::ApplicationIsQuitting());

  Engine::Application::SetHooks(
      {.moveToBackground = [] { throw std::runtime_error("no window"); }});
  // An exception from the hook is passed on to the caller and not swallowed.
  EXPECT_THROW(app.ExitApplication(), std::runtime_error);
}

// A BaseApp that is not an App: it fills BaseApp::current() while App::current() must still refuse
// it.
class PlainBaseApp : public BaseApp {};

TEST_F(StartupTest, AppCurrentFailsWithoutAnAppObject) {
  // The first of two failing cases, with no application object at all; the second has one of the
  // wrong type.
  EXPECT_THROW(App::current(), std::logic_error);
  Engine::Scene scene;
  scene.CreateGameObject("App").AddComponent<PlainBaseApp>();
  Frame(scene);
  ASSERT_NE(BaseApp::current(), nullptr);
  EXPECT_THROW(App::current(), std::logic_error);
}

}  // namespace
