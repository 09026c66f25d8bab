// The AdMob binder over its stand-in: replay of early requests, banners, test ids, sizes, failures.
#include <gtest/gtest.h>

#include <thread>

#include "services/ads/AdmobBinder.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/support/MainQueuePump.h"

using namespace AdsTest;
using Tamsel::Ads::Sdk::AdmobSdk;
using Tamsel::Ads::Sdk::FillMode;
using Tamsel::Ads::Sdk::StandInOptions;

namespace {

using TestSupport::PumpFor;
using TestSupport::PumpUntil;

// Answers at once (from a worker thread) and through the main-thread queue, as the start-up asks.
class BinderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::MainQueue::Drain();
    StandInOptions::loadDelayMs = 0;
    StandInOptions::fill = FillMode::Ok;
    AdmobSdk::raiseAdEventsOnMainThread = true;
    Engine::Screen::SetSize(800, 1280);
    Engine::Screen::SetDpi(320);
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  }
  void TearDown() override {
    PumpFor(20);
    StandInOptions::fill = FillMode::Ok;
    StandInOptions::loadDelayMs = 300;
  }
};

}  // namespace

TEST_F(BinderFixture, TwoEarlyPreloadsGiveOneLoadWithTheLastId) {
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.PreloadInterstitial("first");
  binder.PreloadInterstitial("second");
  EXPECT_EQ(binder.interstitialLoadsStarted(), 0);
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowInterstitial("second"); }));
  EXPECT_EQ(binder.interstitialLoadsStarted(), 1);
  EXPECT_EQ(binder.lastInterstitialLoadId(), "second");
  binder.PreloadInterstitial("second");
  EXPECT_EQ(binder.interstitialLoadsStarted(), 1) << "one is loaded already";
}

TEST_F(BinderFixture, TestIdsReplaceEveryUnit) {
  AdmobBinder binder({true}, false);
  binder.Initialize();
  binder.PreloadInterstitial("mine");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowInterstitial("mine"); }));
  EXPECT_EQ(binder.lastInterstitialLoadId(), AdmobBinder::TestInterstitialId);
}

TEST_F(BinderFixture, AFailedLoadIsRetriedAtTheNextPreload) {
  StandInOptions::fill = FillMode::Fail;
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.PreloadInterstitial("u");
  ASSERT_TRUE(
      PumpUntil([&] { return binder.isInitialized() && binder.interstitialLoadsStarted() == 1; }));
  PumpFor(30);
  EXPECT_FALSE(binder.CanShowInterstitial("u"));
  StandInOptions::fill = FillMode::Ok;
  binder.PreloadInterstitial("u");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowInterstitial("u"); }));
  EXPECT_EQ(binder.interstitialLoadsStarted(), 2);
}

TEST_F(BinderFixture, AnSdkThatNeverAnswersLeavesNothingLoadedAndBlocksNothing) {
  StandInOptions::fill = FillMode::Never;
  AdmobBinder binder({}, false);
  binder.Initialize();
  ASSERT_TRUE(PumpUntil([&] { return binder.isInitialized(); }));
  binder.PreloadInterstitial("u");
  PumpFor(30);
  EXPECT_FALSE(binder.CanShowInterstitial("u"));
  EXPECT_FALSE(binder.ShowInterstitial("u", [] { ADD_FAILURE(); }));
}

// Whether the SDK raises its events on the main thread or closes the ad on a thread of its own,
// the dismissal runs on the main thread (the one that pumps the queue here).
TEST_F(BinderFixture, AShownInterstitialReportsItsDismissalOnceOnTheMainThread) {
  for (bool sdkOnMainThread : {true, false}) {
    SCOPED_TRACE(sdkOnMainThread ? "SDK events on the main thread" : "SDK events on its threads");
    AdmobSdk::raiseAdEventsOnMainThread = sdkOnMainThread;
    AdmobBinder binder({}, false);
    binder.Initialize();
    binder.PreloadInterstitial("u");
    ASSERT_TRUE(PumpUntil([&] { return binder.CanShowInterstitial("u"); }));
    int dismissed = 0;
    std::thread::id dismissedOn;
    ASSERT_TRUE(binder.ShowInterstitial("u", [&] {
      ++dismissed;
      dismissedOn = std::this_thread::get_id();
    }));
    EXPECT_FALSE(binder.CanShowInterstitial("u")) << "forgotten once shown";
    auto ad = Tamsel::Ads::Sdk::ShowingFullscreenAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->unitId(), "u");
    if (sdkOnMainThread) {
      ad->Close(true);
      ad->Close(true);
    } else {
      std::thread([ad] {
        ad->Close(true);
        ad->Close(true);
      }).join();
      EXPECT_EQ(dismissed, 0) << "not on the SDK's thread";
    }
    ASSERT_TRUE(PumpUntil([&] { return dismissed > 0; }));
    PumpFor(10);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(dismissedOn, std::this_thread::get_id());
  }
  AdmobSdk::raiseAdEventsOnMainThread = true;
}

TEST_F(BinderFixture, ARewardedAdClosedEarlyCallsNothing) {
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.PreloadRewardedVideo("r");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowRewardedVideo("r"); }));
  int rewards = 0;
  ASSERT_TRUE(binder.ShowRewardedVideo("r", [&](bool) { ++rewards; }));
  Tamsel::Ads::Sdk::ShowingFullscreenAd()->Close(false);
  PumpFor(10);
  EXPECT_EQ(rewards, 0);
  binder.PreloadRewardedVideo("r");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowRewardedVideo("r"); }));
  bool reward = false;
  ASSERT_TRUE(binder.ShowRewardedVideo("r", [&](bool has) { reward = has; }));
  Tamsel::Ads::Sdk::ShowingFullscreenAd()->Close(true);
  EXPECT_TRUE(reward);
}

TEST_F(BinderFixture, BannersAreMadeOncePerLocationAndRememberedBeforeInitialization) {
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.ShowBanner("b", BannerLocation::Bottom, true);
  EXPECT_EQ(binder.bannerView(), nullptr) << "remembered until the SDK is ready";
  ASSERT_TRUE(PumpUntil([&] { return binder.bannerView() != nullptr; }));
  binder.ShowBanner("b", BannerLocation::Bottom, true);
  EXPECT_EQ(binder.bannerViewsCreated(), 1);
  binder.ShowBanner("b", BannerLocation::Top, true);
  EXPECT_EQ(binder.bannerViewsCreated(), 2);
  EXPECT_EQ(binder.bannerView()->location(), BannerLocation::Top);
  ASSERT_TRUE(PumpUntil([&] { return binder.bannerView()->visible(); }));
  binder.ShowBanner("b", BannerLocation::Top, false);
  EXPECT_EQ(binder.bannerView(), nullptr);
}

struct SizeCase {
  int widthPixels;
  float dpi;
  int heightDip;
};

class BannerSizes : public BinderFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BannerSizes, TheStandardBannerBelowTheLeaderboardWidth) {
  Engine::Screen::SetSize(GetParam().widthPixels, 1280);
  Engine::Screen::SetDpi(GetParam().dpi);
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  AdmobBinder binder({}, false);
  EXPECT_EQ(binder.BannerHeightDip(), GetParam().heightDip);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerSizes,
                         ::testing::Values(SizeCase{800, 320, 50}, SizeCase{800, 160, 90},
                                           SizeCase{727, 160, 50}, SizeCase{728, 160, 90}));
