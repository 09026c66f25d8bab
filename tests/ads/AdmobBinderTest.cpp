// The AdMob binder over its stand-in: replay of early requests, banners, test ids, sizes, failures.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  // The options and screen values set here are shared by the whole process, so every test sets
  // them again instead of relying on what the previous one left. Draining the queue comes first,
  // so that callbacks still waiting from an earlier test cannot run inside this one.
  void SetUp() override {
    Engine::MainQueue::Drain();
    StandInOptions::loadDelayMs = 0;
    StandInOptions::fill = FillMode::Ok;
    AdmobSdk::raiseAdEventsOnMainThread = true;
    Engine::Screen::SetSize(800, 1280);
    Engine::Screen::SetDpi(320);
    // The dpi is cached on first use, so it has to be cleared after SetDpi or size calculations
    // could go on with an earlier test's value.
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  }
  // Pumps before the options are put back, so that answers still on their way are handled under
  // the settings of the test that caused them.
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
  // Nothing has pumped the queue yet, so the SDK is not ready and both requests are only
  // remembered; the second id replaces the first.
  EXPECT_EQ(binder.interstitialLoadsStarted(), 0);
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowInterstitial("second"); }));
  EXPECT_EQ(binder.interstitialLoadsStarted(), 1);
  EXPECT_EQ(binder.lastInterstitialLoadId(), "second");
  // Asking again for a unit that is already loaded must not start another load, so the count stays
  // at 1.
  binder.PreloadInterstitial("second");
  EXPECT_EQ(binder.interstitialLoadsStarted(), 1) << "one is loaded already";
}

TEST_F(BinderFixture, TestIdsReplaceEveryUnit) {
  // With the first option set, callers go on using their own id, here "mine", for both preload and
  // query, while the load itself is started with the test id.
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
  // Waits for initialization as well as the load, because the request was made early and its load
  // starts only once the SDK is ready.
  ASSERT_TRUE(
      PumpUntil([&] { return binder.isInitialized() && binder.interstitialLoadsStarted() == 1; }));
  // A failed load gives no signal to wait for, so the queue is simply pumped for a while before
  // checking that nothing became available.
  PumpFor(30);
  EXPECT_FALSE(binder.CanShowInterstitial("u"));
  StandInOptions::fill = FillMode::Ok;
  binder.PreloadInterstitial("u");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowInterstitial("u"); }));
  // One failed load plus one retry makes 2; a higher count would mean that the binder had also
  // retried by itself.
  EXPECT_EQ(binder.interstitialLoadsStarted(), 2);
}

TEST_F(BinderFixture, AnSdkThatNeverAnswersLeavesNothingLoadedAndBlocksNothing) {
  StandInOptions::fill = FillMode::Never;
  AdmobBinder binder({}, false);
  binder.Initialize();
  // The Never mode holds back load answers only; initialization still completes, so the preload
  // below does reach a ready SDK.
  ASSERT_TRUE(PumpUntil([&] { return binder.isInitialized(); }));
  binder.PreloadInterstitial("u");
  PumpFor(30);
  EXPECT_FALSE(binder.CanShowInterstitial("u"));
  // Showing without a loaded ad is refused by the return value alone; the callback must not run,
  // and fails the test if it does.
  EXPECT_FALSE(binder.ShowInterstitial("u", [] { ADD_FAILURE(); }));
}

// Whether the SDK raises its events on the main thread or closes the ad on a thread of its own,
// the dismissal runs on the main thread (the one that pumps the queue here).
TEST_F(BinderFixture, AShownInterstitialReportsItsDismissalOnceOnTheMainThread) {
  // Each pass makes its own binder, so neither a loaded ad nor a pending dismissal carries over
  // between the two modes.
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
      // The ad is closed twice on purpose: the dismissal must still be counted once.
      ad->Close(true);
    } else {
      // Joining first makes sure that both closings have finished. The dismissal can then only be
      // waiting in the queue, which this thread has not pumped since, so the count must still be
      // 0.
      std::thread([ad] {
        ad->Close(true);
        ad->Close(true);
      }).join();
      EXPECT_EQ(dismissed, 0) << "not on the SDK's thread";
    }
    ASSERT_TRUE(PumpUntil([&] { return dismissed > 0; }));
    // PumpUntil stops at the first dismissal; pumping on gives a second one the chance to arrive
    // and be counted.
    PumpFor(10);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(dismissedOn, std::this_thread::get_id());
  }
  // The last pass switched this shared flag off.
  AdmobSdk::raiseAdEventsOnMainThread = true;
}

TEST_F(BinderFixture, ARewardedAdClosedEarlyCallsNothing) {
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.PreloadRewardedVideo("r");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowRewardedVideo("r"); }));
  int rewards = 0;
  ASSERT_TRUE(binder.ShowRewardedVideo("r", [&](bool) { ++rewards; }));
  // Closing early does not call back with false: the callback does not run at all, which is why
  // the counter ignores its argument.
  Tamsel::Ads::Sdk::ShowingFullscreenAd()->Close(false);
  PumpFor(10);
  EXPECT_EQ(rewards, 0);
  // Showing used up the loaded ad, so a second one has to be loaded before the rewarded ending can
  // be tried.
  binder.PreloadRewardedVideo("r");
  ASSERT_TRUE(PumpUntil([&] { return binder.CanShowRewardedVideo("r"); }));
  bool reward = false;
  ASSERT_TRUE(binder.ShowRewardedVideo("r", [&](bool has) { reward = has; }));
  Tamsel::Ads::Sdk::ShowingFullscreenAd()->Close(true);
  // Checked without pumping: with events raised on the main thread and Close called from it, the
  // reward arrives before Close returns.
  EXPECT_TRUE(reward);
}

TEST_F(BinderFixture, BannersAreMadeOncePerLocationAndRememberedBeforeInitialization) {
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.ShowBanner("b", BannerLocation::Bottom, true);
  EXPECT_EQ(binder.bannerView(), nullptr) << "remembered until the SDK is ready";
  ASSERT_TRUE(PumpUntil([&] { return binder.bannerView() != nullptr; }));
  // Same unit and same location, so the existing view is kept and the count stays at 1; the change
  // to Top below needs a new view and brings it to 2.
  binder.ShowBanner("b", BannerLocation::Bottom, true);
  EXPECT_EQ(binder.bannerViewsCreated(), 1);
  binder.ShowBanner("b", BannerLocation::Top, true);
  EXPECT_EQ(binder.bannerViewsCreated(), 2);
  EXPECT_EQ(binder.bannerView()->location(), BannerLocation::Top);
  // The new view exists at once but becomes visible only after its load has been answered, hence
  // the wait.
  ASSERT_TRUE(PumpUntil([&] { return binder.bannerView()->visible(); }));
  binder.ShowBanner("b", BannerLocation::Top, false);
  // Hiding gives the view up altogether instead of keeping an invisible one.
  EXPECT_EQ(binder.bannerView(), nullptr);
}

// A window width with its pixel density and the banner height expected for it; the width in DIP is
// widthPixels * 160 / dpi.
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
  // The height is worked out from the screen alone, so the binder needs no Initialize here.
  EXPECT_EQ(binder.BannerHeightDip(), GetParam().heightDip);
}

// The leaderboard starts at 728 DIP. 800 pixels at 320 dpi are only 400 DIP, giving 50, while at
// 160 dpi they are 800 DIP, giving 90; 727 and 728 test both sides of the limit.
INSTANTIATE_TEST_SUITE_P(Sizes, BannerSizes,
                         ::testing::Values(SizeCase{800, 320, 50}, SizeCase{800, 160, 90},
                                           SizeCase{727, 160, 50}, SizeCase{728, 160, 90}));

namespace {

// Draws nothing; notes the thread of every call and keeps the last card's close handler.
class ThreadNotingPresenter final : public Tamsel::Ads::Sdk::ITestAdPresenter {
 public:
  void ShowCard(const std::string&, const std::string&, bool,
                std::function<void(bool)> close) override {
    Note();
    closeCard = std::move(close);
  }
  void ShowBannerStrip(const std::string&, const std::string&, BannerLocation, int) override {
    Note();
    ++strips;
  }
  void HideBannerStrip() override { Note(); }
  // Returns a copy made under the lock, so the caller can walk through it while other threads may
  // still be adding entries.
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(_mutex);
    return _threads;
  }

  std::function<void(bool)> closeCard;
  std::atomic<int> strips{0};

 private:
  // Locked because the very case this class is meant to expose is a call from another thread.
  void Note() {
    std::lock_guard lock(_mutex);
    _threads.push_back(std::this_thread::get_id());
  }
  std::mutex _mutex;
  std::vector<std::thread::id> _threads;
};

// Whether the SDK was asked to raise its events on the main thread or not, the binder and the ads
// it draws are only reached from the main thread.
class AnswerThreads : public BinderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    BinderFixture::SetUp();
    // Has to follow the base SetUp, which sets the flag to true and would otherwise overwrite the
    // parameter.
    AdmobSdk::raiseAdEventsOnMainThread = GetParam();
    Tamsel::Ads::Sdk::SetTestAdPresenter(presenter);
  }
  void TearDown() override {
    // The base pumps the queue, so it runs while the presenter is still installed; late calls then
    // reach it and not the default one.
    BinderFixture::TearDown();
    Tamsel::Ads::Sdk::SetTestAdPresenter(nullptr);
    AdmobSdk::raiseAdEventsOnMainThread = true;
  }
  void ExpectOnlyTheMainThread() {
    const auto threads = presenter->Threads();
    // Without this check the loop below would pass even if the presenter had never been called.
    EXPECT_FALSE(threads.empty());
    for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  }
  std::shared_ptr<ThreadNotingPresenter> presenter = std::make_shared<ThreadNotingPresenter>();
};

}  // namespace

TEST_P(AnswerThreads, BannerInterstitialAndDismissalAreHandledOnTheMainThread) {
  AdmobBinder binder({}, false);
  binder.Initialize();
  binder.ShowBanner("b", BannerLocation::Bottom, true);
  binder.PreloadInterstitial("u");
  ASSERT_TRUE(PumpUntil([&] {
    return binder.bannerView() && binder.bannerView()->visible() && binder.CanShowInterstitial("u");
  }));
  std::thread::id dismissedOn;
  ASSERT_TRUE(binder.ShowInterstitial("u", [&] { dismissedOn = std::this_thread::get_id(); }));
  ASSERT_TRUE(presenter->closeCard);
  presenter->closeCard(true);
  // A default-constructed id belongs to no thread, so it serves as the mark for "not dismissed
  // yet".
  ASSERT_TRUE(PumpUntil([&] { return dismissedOn != std::thread::id(); }));
  EXPECT_EQ(dismissedOn, std::this_thread::get_id());
  ExpectOnlyTheMainThread();
}

TEST_P(AnswerThreads, AnswersArrivingAfterTheBinderIsGoneAreDropped) {
  // Long enough for both answers to be outstanding when the inner scope destroys the binder.
  StandInOptions::loadDelayMs = 15;
  {
    AdmobBinder binder({}, false);
    binder.Initialize();
    // The SDK must be ready first; otherwise the requests would only be remembered and no answer
    // would be on its way.
    ASSERT_TRUE(PumpUntil([&] { return binder.isInitialized(); }));
    binder.ShowBanner("b", BannerLocation::Top, true);
    binder.PreloadInterstitial("u");
  }
  // Pumps past the load delay, so that the late answers do arrive; a strip drawn now would mean
  // one had still been acted upon.
  PumpFor(60);
  EXPECT_EQ(presenter->strips, 0);
  EXPECT_EQ(Tamsel::Ads::Sdk::ShowingFullscreenAd(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RaisedOnMainThreadOrNot, AnswerThreads, ::testing::Bool());

// The size is chosen for the window as it is at each banner request: a resize across the
// leaderboard's width makes a banner of the other size, a resize that keeps the size makes none.
TEST_F(BinderFixture, TheBannerSizeFollowsTheWindowWidth) {
  // At 160 dpi one pixel is one DIP, so the widths below can be compared directly with 728.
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
  // The first banner, at 1920, is view 1 with height 90. Narrowing to 360 makes view 2, 700 keeps
  // it, 728 makes view 3, 1920 keeps that, and 727 makes view 4.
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
