// The AdMob binder over its stand-in: replay of early requests, banners, test ids, sizes, failures.
#include <gtest/gtest.h>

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

TEST_F(BinderFixture, AShownInterstitialReportsItsDismissalOnce) {
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.PreloadInterstitial("u");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowInterstitial("u"); }));
  int dismissed = 0;
  ASSERT_TRUE(binder.ShowInterstitial("u", [&] { ++dismissed; }));
  EXPECT_FALSE(binder.CanShowInterstitial("u")) << "forgotten once shown";
  auto ad = Tamsel::Ads::Sdk::ShowingFullscreenAd();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->unitId(), "u");
  ad->Close(true);
  ad->Close(true);
  ASSERT_TRUE(PumpUntil([&] { return dismissed > 0; }));
  PumpFor(10);
  EXPECT_EQ(dismissed, 1);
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

// The size is chosen for the window as it is at each banner request: a resize across the
// leaderboard's width makes a banner of the other size, a resize that keeps the size makes none.
TEST_F(BinderFixture, TheBannerSizeFollowsTheWindowWidth) {
  Engine::Screen::SetDpi(160);
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  Engine::Screen::SetSize(1920, 1080);
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.ShowBanner("b", BannerLocation::Bottom, true);
  ASSERT_TRUE(PumpUntil([&] { return binder.bannerView() != nullptr; }));
  ASSERT_EQ(binder.bannerView()->heightDip(), 90);
  struct Step {
    int width;
    int heightDip;
    int viewsCreated;
  };
  const Step steps[] = {{360, 50, 2}, {700, 50, 2}, {728, 90, 3}, {1920, 90, 3}, {727, 50, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.width);
    Engine::Screen::SetSize(s.width, 800);
    binder.ShowBanner("b", BannerLocation::Bottom, true);
    EXPECT_EQ(binder.BannerHeightDip(), s.heightDip);
    ASSERT_NE(binder.bannerView(), nullptr);
    EXPECT_EQ(binder.bannerView()->heightDip(), s.heightDip);
    EXPECT_EQ(binder.bannerViewsCreated(), s.viewsCreated);
  }
}
