// The ironSource binder over its stand-in: the application key, replays, late banners, consent.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/services/ServiceSlots.h"
#include "services/ads/IronSourceBinder.h"
#include "services/ads/sdk/IronSourceSdk.h"
#include "services/consent/CMPBinder.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/support/MainQueuePump.h"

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
    Engine::MainQueue::Drain();
    StandInOptions::loadDelayMs = 0;
    StandInOptions::fill = FillMode::Ok;
  }
  void TearDown() override {
    PumpFor(20);
    StandInOptions::fill = FillMode::Ok;
    StandInOptions::loadDelayMs = 300;
  }
};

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
  for (const std::string& key : {std::string(), std::string("unused")}) {
    IronSourceSettings settings = WithKey(key);
    if (!key.empty()) settings.Platforms[0].Platform = TargetPlatform::iOS;
    IronSourceBinder binder(settings, nullptr, slots);
    try {
      binder.Initialize();
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "No ironSource AppID defined for GooglePlay");
    }
    // No consent handler and no SDK handler point at a binder that never started.
    EXPECT_EQ(consent->AskedConsentStateChanged().SubscriberCount(), 0u);
    EXPECT_FALSE(binder.sdk().OnInitializationCompleted);
    EXPECT_FALSE(binder.sdk().OnInterstitialClosed);
    EXPECT_EQ(binder.sdk().consent(), std::nullopt);
  }
}

TEST_F(IronSourceFixture, AnEarlyPreloadIsReplayedAndTheStatesFollowTheSdk) {
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  EXPECT_EQ(binder.sdk().appKey(), "key");
  binder.PreloadInterstitial("a");
  binder.PreloadInterstitial("b");
  EXPECT_EQ(binder.sdk().interstitialLoads(), 0);
  ASSERT_TRUE(PumpUntil([&] { return binder.InterstitialStatus == FullscreenAdStatus::Loaded; }));
  EXPECT_EQ(binder.sdk().interstitialLoads(), 1);
  ASSERT_TRUE(PumpUntil([&] { return binder.RewardedVideoStatus == FullscreenAdStatus::Loaded; }));
  int dismissed = 0;
  ASSERT_TRUE(binder.ShowInterstitial("b", [&] { ++dismissed; }));
  EXPECT_EQ(binder.InterstitialStatus, FullscreenAdStatus::NotLoaded);
  Tamsel::Ads::Sdk::ShowingFullscreenAd()->Close(true);
  ASSERT_TRUE(PumpUntil([&] { return dismissed == 1; }));
}

TEST_F(IronSourceFixture, ALoadFailureLeavesNothingToShow) {
  StandInOptions::fill = FillMode::Fail;
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  ASSERT_TRUE(PumpUntil([&] { return binder.isInitialized(); }));
  binder.PreloadInterstitial("a");
  EXPECT_EQ(binder.InterstitialStatus, FullscreenAdStatus::Loading);
  ASSERT_TRUE(
      PumpUntil([&] { return binder.InterstitialStatus == FullscreenAdStatus::NotLoaded; }));
  EXPECT_FALSE(binder.ShowInterstitial("a", [] {}));
}

TEST_F(IronSourceFixture, ABannerHiddenWhileLoadingIsDestroyedWhenItsLoadCompletes) {
  StandInOptions::loadDelayMs = 30;
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  ASSERT_TRUE(PumpUntil([&] { return binder.isInitialized(); }));
  binder.ShowBanner("", BannerLocation::Bottom, true);
  binder.ShowBanner("", BannerLocation::Bottom, true);
  EXPECT_EQ(binder.sdk().bannerLoads(), 1) << "once per location";
  binder.ShowBanner("", BannerLocation::Bottom, false);
  PumpFor(80);
  EXPECT_FALSE(binder.sdk().bannerVisible());
  binder.ShowBanner("", BannerLocation::Top, true);
  ASSERT_TRUE(PumpUntil([&] { return binder.sdk().bannerVisible(); }));
}

TEST_F(IronSourceFixture, ConsentIsReportedOnlyWhenSettledInTheUsersFavour) {
  {
    IronSourceBinder binder(WithKey("key"), nullptr, slots);
    binder.Initialize();
    EXPECT_EQ(binder.sdk().consent(), false)
        << "no consent platform and no privacy status: no consent";
  }
  auto consent = std::make_shared<FakeConsent>();
  slots->CMPBinder = consent;
  IronSourceBinder binder(WithKey("key"), nullptr, slots);
  binder.Initialize();
  EXPECT_EQ(binder.sdk().consent(), false);
  consent->Set(Tamsel::AskedConsentState::AskFailed);
  EXPECT_EQ(binder.sdk().consent(), false);
  consent->Set(Tamsel::AskedConsentState::NotRequired);
  EXPECT_EQ(binder.sdk().consent(), true) << "reported again when the state changes";
}
