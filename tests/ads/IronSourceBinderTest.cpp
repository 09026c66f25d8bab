// The ironSource binder over its stand-in: the application key, replays, late banners, consent.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/services/ServiceSlots.h"
#include "persistence/prefs/STWPrefs.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Scene.h"
#include "services/ads/IronSourceBinder.h"
#include "services/ads/sdk/IronSourceSdk.h"
#include "services/consent/CMPBinder.h"
#include "services/consent/QXPrivacyManager.h"
#include "services/remote_config/QXServerApi.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/TempDir.h"

using namespace AdsTest;
using Tamsel::Ads::Sdk::FillMode;
using Tamsel::Ads::Sdk::StandInOptions;

namespace {

using TestSupport::PumpFor;
using TestSupport::PumpUntil;

IronSourceSettings WithKey(const std::string& key) {
  IronSourceSettings s;
  s.UseRewardedVideos = true;
  s.Platforms.push_back({TargetPlatform::GooglePlay, key});
  return s;
}

class IronSourceFixture : public ::testing::Test {
 protected:
  // The service objects the binders under test share.
  std::shared_ptr<Tamsel::ServiceSlots> slots = std::make_shared<Tamsel::ServiceSlots>();
  void SetUp() override {
    // Work left in the queue by an earlier test would otherwise run during this test's first pump
    // and could touch objects that are gone.
    Engine::MainQueue::Drain();
    StandInOptions::loadDelayMs = 0;
    StandInOptions::fill = FillMode::Ok;
  }
  void TearDown() override {
    // Gives callbacks still on their way 20 ms to run before the options change under them.
    PumpFor(20);
    StandInOptions::fill = FillMode::Ok;
    StandInOptions::loadDelayMs = 300;
  }
};

// A consent platform without a dialog. Set passes a state to the base class's setter, so a test
// can move the consent state at a chosen moment.
class FakeConsent final : public Tamsel::CMPBinder {
 public:
  bool IsCertified() const override { return true; }
  void Initialize() override {}
  void Set(Tamsel::AskedConsentState s) { SetAskedConsentState(s); }
};

}  // namespace

TEST_F(IronSourceFixture, AMissingApplicationKeyFailsTheCreationAndLeavesNothingBehind) {
  auto consent = std::make_shared<FakeConsent>();
  slots->CMPBinder = consent;
  // Two ways to have no key for GooglePlay: an entry for it with an empty key, and a filled key
  // that belongs to iOS alone. Both must end in the same error.
  for (const std::string& key : {std::string(), std::string("unused")}) {
    IronSourceSettings settings = WithKey(key);
    if (!key.empty()) settings.Platforms[0].Platform = TargetPlatform::iOS;
    IronSourceBinder binder(settings, nullptr, slots);
    try {
      binder.Initialize();
      // Reached when Initialize does not throw; FAIL also returns from the test.
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "No ironSource AppID defined for GooglePlay");
    }
    // No consent handler and no SDK handler point at a binder that never started.
    EXPECT_EQ(consent->AskedConsentStateChanged().SubscriberCount(), 0u);
    EXPECT_FALSE(binder.sdk().OnInitializationCompleted);
    EXPECT_FALSE(binder.sdk().OnInterstitialClosed);
    // An empty optional means consent was not reported at all, which differs from a reported
    // false.
    EXPECT_EQ(binder.sdk().consent(), std::nullopt);
  }
}

TEST_F(IronSourceFixture, AnEarlyPreloadIsReplayedAndTheStatesFollowTheSdk) {
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  EXPECT_EQ(binder.sdk().appKey(), "key");
  // Initialize has been called, but the queue has not been pumped, so the SDK is not ready yet and
  // both requests have to wait; the load count of 0 below shows it.
  binder.PreloadInterstitial("a");
  binder.PreloadInterstitial("b");
  EXPECT_EQ(binder.sdk().interstitialLoads(), 0);
  ASSERT_TRUE(PumpUntil([&] { return binder.InterstitialStatus == FullscreenAdStatus::Loaded; }));
  // Two early requests under different names lead to one load, and the ad it brings can be shown
  // under the later name, "b".
  EXPECT_EQ(binder.sdk().interstitialLoads(), 1);
  ASSERT_TRUE(PumpUntil([&] { return binder.RewardedVideoStatus == FullscreenAdStatus::Loaded; }));
  int dismissed = 0;
  std::thread::id dismissedOn;
  // Showing uses the loaded ad up: the status is back to NotLoaded as soon as ShowInterstitial
  // returns, before the ad is closed.
  ASSERT_TRUE(binder.ShowInterstitial("b", [&] {
    ++dismissed;
    dismissedOn = std::this_thread::get_id();
  }));
  EXPECT_EQ(binder.InterstitialStatus, FullscreenAdStatus::NotLoaded);
  // The SDK closes the ad on a thread of its own; the binder hands the dismissal to the main one.
  std::thread([ad = Tamsel::Ads::Sdk::ShowingFullscreenAd()] { ad->Close(true); }).join();
  // The join guarantees that Close has returned, so a dismissal run directly on that thread would
  // already have counted. It is still 0 because the queue has not been pumped since.
  EXPECT_EQ(dismissed, 0) << "not on the SDK's thread";
  ASSERT_TRUE(PumpUntil([&] { return dismissed == 1; }));
  // The callback changes plain locals without a lock, which is sound because it runs on the thread
  // that pumps the queue, here the test's own.
  EXPECT_EQ(dismissedOn, std::this_thread::get_id());
}

TEST_F(IronSourceFixture, ALoadFailureLeavesNothingToShow) {
  StandInOptions::fill = FillMode::Fail;
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  // Waiting for the initialization makes the preload below start a load directly instead of being
  // kept for a replay.
  ASSERT_TRUE(PumpUntil([&] { return binder.isInitialized(); }));
  binder.PreloadInterstitial("a");
  // Seeing Loading first matters: NotLoaded is also the state before any load, so the wait below
  // would otherwise prove nothing about the failure.
  EXPECT_EQ(binder.InterstitialStatus, FullscreenAdStatus::Loading);
  ASSERT_TRUE(
      PumpUntil([&] { return binder.InterstitialStatus == FullscreenAdStatus::NotLoaded; }));
  EXPECT_FALSE(binder.ShowInterstitial("a", [] {}));
}

TEST_F(IronSourceFixture, ABannerHiddenWhileLoadingIsDestroyedWhenItsLoadCompletes) {
  // A delay of 30 ms leaves time to hide the banner while its load is under way.
  StandInOptions::loadDelayMs = 30;
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  ASSERT_TRUE(PumpUntil([&] { return binder.isInitialized(); }));
  binder.ShowBanner("", BannerLocation::Bottom, true);
  binder.ShowBanner("", BannerLocation::Bottom, true);
  EXPECT_EQ(binder.sdk().bannerLoads(), 1) << "once per location";
  binder.ShowBanner("", BannerLocation::Bottom, false);
  // 80 ms is well past the 30 ms load, so the load completes within this wait and a banner that
  // wrongly appeared would be visible by now.
  PumpFor(80);
  EXPECT_FALSE(binder.sdk().bannerVisible());
  // Another location after the hidden one: the abandoned Bottom load must not keep a later banner
  // from showing.
  binder.ShowBanner("", BannerLocation::Top, true);
  ASSERT_TRUE(PumpUntil([&] { return binder.sdk().bannerVisible(); }));
}

TEST_F(IronSourceFixture, ConsentIsReportedOnlyWhenSettledInTheUsersFavour) {
  {
    // The slots hold no consent platform yet. This binder is gone at the end of the block, before
    // one is put there.
    IronSourceBinder binder(WithKey("key"), nullptr, slots);
    binder.Initialize();
    EXPECT_EQ(binder.sdk().consent(), false)
        << "no consent platform and no privacy status: no consent";
  }
  auto consent = std::make_shared<FakeConsent>();
  slots->CMPBinder = consent;
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  // The platform exists but has settled nothing, so the first report is a refusal.
  EXPECT_EQ(binder.sdk().consent(), false);
  // A failed question counts as no consent, just like an open one; of the states tried here,
  // NotRequired alone turns the flag to true.
  consent->Set(Tamsel::AskedConsentState::AskFailed);
  EXPECT_EQ(binder.sdk().consent(), false);
  consent->Set(Tamsel::AskedConsentState::NotRequired);
  EXPECT_EQ(binder.sdk().consent(), true) << "reported again when the state changes";
}

// Without a consent platform the privacy status decides: consent only for a user whom the status
// (one that names a country) places outside the regime that needs consent.
TEST_F(IronSourceFixture, WithoutAConsentPlatformThePrivacyStatusDecides) {
  struct Case {
    const char* name;
    const char* status;  // stored JSON
    bool consent;
  };
  // The third row has the same "gdpr" value as the first but an empty country, and that alone
  // turns the result from true to false.
  const Case cases[] = {
      {"gdpr false", R"({"gdpr": false, "country": "US", "region": "CA"})", true},
      {"gdpr true", R"({"gdpr": true, "country": "DE", "region": "BY"})", false},
      {"gdpr false without a country", R"({"gdpr": false, "country": "", "region": ""})", false},
  };
  const std::string baseUrl = Tamsel::QXServerApi::BaseUrl();
  Tamsel::QXServerApi::SetBaseUrl("http://example.invalid/api/");  // any request is refused
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TestSupport::TempDir data("lg-ironsource");
    Engine::PosixFileSystem files(data.Path());
    Engine::SetFileSystem(&files);
    // Run after each change of file system, so that the next store resolves its path in the
    // current folder and not in that of the previous case.
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    {
      Tamsel::Stowen::STWPrefs prefs(Tamsel::QXPrivacyManager::StoreIdentifier);
      // The fetch date equals the clock set below, so the stored status is 0 seconds old when the
      // manager looks at it.
      prefs.Set<std::int64_t>(Tamsel::QXPrivacyManager::FetchDateKey, 1'900'000'000);
      prefs.Set<std::string>(Tamsel::QXPrivacyManager::StatusKey, c.status);
    }
    {
      Engine::Scene scene;
      auto& privacy =
          scene.CreateGameObject("QXPrivacyManager").AddComponent<Tamsel::QXPrivacyManager>();
      // The clock has to be replaced before the first Step, which is when the manager starts and
      // takes up the stored status.
      privacy.unixNow = [] { return std::int64_t{1'900'000'000}; };
      scene.Step(0.02f);
      ASSERT_TRUE(privacy.CurrentPrivacyStatus().has_value());
      // Built without service slots, so there is no consent platform to ask and the privacy status
      // decides.
      IronSourceBinder binder(WithKey("key"));
      binder.Initialize();
      EXPECT_EQ(binder.sdk().consent(), c.consent);
      PumpFor(20);
    }
    // The file system object is a local of this iteration; the global pointer to it must be
    // cleared before it is destroyed.
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  Tamsel::QXServerApi::SetBaseUrl(baseUrl);
}
