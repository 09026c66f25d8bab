// The ads manager: interstitial timings and caps, remote keys, placements JSON, dismissal, banner
// room.
#include <gtest/gtest.h>

#include "app/native/PluginPopupHost.h"
#include "game/ads/AppAdsManager.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Text.h"
#include "services/consent/CMPBinder.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace AdsTest;

namespace {

// One row of the interstitial timing table: the manager's settings, the launch number to pretend,
// and the waits that should follow from them. The length of `waits` also sets how many
// interstitials the test shows, so a row can be longer than its `timings` to prove what happens
// past the end of that list.
struct TimingCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
  // only letters, digits or underscores.
  const char* name;
  std::vector<int> timings;
  int firstLaunchExtra;
  int launchCount;
  // The waits expected before the first, second and third interstitial of the session.
  std::vector<float> waits;
};

class InterstitialTimings : public AdsFixture, public ::testing::WithParamInterface<TimingCase> {};

}  // namespace

// Walks up to each expected wait from below, checks both sides of the limit, then shows and
// dismisses an interstitial so that the next wait has a new starting point. The settings are
// changed before the first frame, the launch count after it.
TEST_P(InterstitialTimings, EachWaitCountsFromTheSessionStartOrThePreviousInterstitial) {
  const TimingCase& c = GetParam();
  AdsManager& ads = AddManager({Interstitial()}, c.timings);
  ads.settings.firstLaunchExtraInterstitialDelay = c.firstLaunchExtra;
  Frame();
  Frame();
  usage->LaunchCount().SetValue(c.launchCount);  // after the record counted this launch
  for (std::size_t i = 0; i < c.waits.size(); ++i) {
    // The frames already run since the last starting point are part of the wait, so they are taken
    // off the step. With a wait of 60 and 0.03 seconds already gone, the step is 59.96, which
    // leaves the clock 0.01 short of the limit.
    const float since = Engine::Time::time() - ads.SessionData().LastInterstitialTime;
    Frame(c.waits[i] - since - 0.01f);
    EXPECT_FALSE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"))
        << "interstitial " << i << " too early";
    // Moves from 0.01 seconds before the limit to 0.01 after it. The margin has to stay larger
    // than the rounding error of float times that grow to some 300 seconds over a row.
    Frame(0.02f);
    ASSERT_TRUE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER")) << "interstitial " << i;
    int dismissed = 0;
    ASSERT_TRUE(ads.ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", nullptr, [&](bool shown) {
      EXPECT_TRUE(shown);
      ++dismissed;
    }));
    // The dismissal only reaches the caller through the main-thread queue, which the next Frame
    // drains before it steps the scene. Without that Frame, `dismissed` would still be 0 at the
    // check.
    factory->binder->dismiss();
    Frame();
    EXPECT_EQ(dismissed, 1);
  }
  EXPECT_EQ(ads.SessionData().InterstitialsDisplayed, static_cast<int>(c.waits.size()));
}

// In the first-launch row the extra is added to the first entry only: 60 + 30 = 90, then 120, then
// 120 again because the last entry repeats. The same settings with launch count 2 start at the
// plain 60.
INSTANTIATE_TEST_SUITE_P(
    Policy, InterstitialTimings,
    ::testing::Values(TimingCase{"LastEntryRepeats", {60, 120}, 0, 2, {60, 120, 120}},
                      TimingCase{"FirstLaunchWaitsLonger", {60, 120}, 30, 1, {90, 120, 120}},
                      TimingCase{"SecondLaunchDoesNot", {60, 120}, 30, 2, {60, 120, 120}},
                      TimingCase{"OneEntry", {45}, 0, 3, {45, 45, 45}}),
    [](const auto& test) { return std::string(test.param.name); });

// Two clocks matter here. Frame moves the engine time that the wait is measured in, while `now`
// stands in for the wall clock that decides whether a pause was long enough to begin a new
// session. Each refusal is set up so that just one rule can be the cause.
TEST_F(AdsFixture, SessionCapAndSessionReset) {
  usage->LaunchCount().SetValue(5);
  auto now = Tamsel::TSLData::Clock::now();
  // The lambda holds `now` by reference, so adding to the variable later moves the clock that the
  // usage record sees. The variable must therefore outlive every frame of this test.
  usage->utcNow = [&now] { return now; };
  AdsManager& ads = AddManager({Interstitial()}, {10}, 0);
  Frame();
  // Twice the 10-second wait, so the refusal that follows can only come from the cap of 0.
  Frame(20);
  EXPECT_FALSE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"))
      << "0 per session refuses every one";
  // The cap is read from the settings at each request: raising it to 1 takes effect without
  // another frame.
  ads.settings.maxInterstitialsPerSession = 1;
  ASSERT_TRUE(ads.ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", nullptr, nullptr));
  factory->binder->dismiss();
  // Delivers the dismissal and lets the 10 seconds pass again, which leaves the used-up cap as the
  // reason for the next refusal.
  Frame(20);
  EXPECT_FALSE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER")) << "the session's one is used";
  // Back after half an hour away: a new session, counted from its start.
  scene->NotifyApplicationPause(true);
  // 1900 seconds is 31 minutes 40 seconds, just past the half hour. Only the wall clock jumps;
  // engine time stands still, so the interstitial wait has not run down during the pause and must
  // be served in full afterwards.
  now += std::chrono::seconds(1900);
  scene->NotifyApplicationPause(false);
  Frame();
  EXPECT_EQ(ads.SessionData().InterstitialsDisplayed, 0);
  EXPECT_FALSE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER")) << "the wait starts again";
  Frame(10.5f);
  EXPECT_TRUE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"));
}

// Takes one manager through four outcomes in turn: refused by the binder, not loaded, unknown
// placement, shown. `calls` collects the answers and is cleared between the steps, so comparing it
// with a one-element vector checks the value and the number of calls together.
TEST_F(AdsFixture, RefusedAndShownInterstitialsCallBackExactlyOnce) {
  TestSupport::LogCapture log;
  // A single timing of 0 removes the wait, so the outcomes below depend on the placement and the
  // binder alone.
  AdsManager& ads = AddManager({Interstitial()}, {0});
  Frame();
  Frame();
  std::vector<bool> calls;
  auto record = [&](bool shown) { calls.push_back(shown); };

  // Refused by the binder: false before the call returns, and a preload for the next one.
  factory->binder->acceptShow = false;
  // The start has already caused preloads of its own, so the test compares with the count just
  // before the refusal instead of a fixed number.
  const int preloads = factory->binder->preloads;
  EXPECT_FALSE(ads.ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", nullptr, record));
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_EQ(factory->binder->preloads, preloads + 1);

  // Nothing loaded: false at once, willDisplay not run.
  calls.clear();
  factory->binder->acceptShow = true;
  // The fake now answers false to CanShowInterstitial, so the request ends before the binder is
  // asked to show anything. `acceptShow` is put back to true first, to keep the two reasons for a
  // refusal apart.
  factory->binder->loaded = false;
  bool willDisplay = false;
  EXPECT_FALSE(ads.ShowInterstitialAdIfReady(
      "INTERSTITIAL_GAMEOVER", [&] { willDisplay = true; }, record));
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_FALSE(willDisplay);

  // Unknown placement: reported, false.
  calls.clear();
  EXPECT_FALSE(ads.ShowInterstitialAdIfReady("NOPE", nullptr, record));
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "Ad placement NOPE not found"), 1);

  // Shown: the binder's dismissal (from another thread) arrives through the main-thread queue.
  calls.clear();
  factory->binder->loaded = true;
  EXPECT_TRUE(ads.ShowInterstitialAdIfReady(
      "INTERSTITIAL_GAMEOVER", [&] { willDisplay = true; }, record));
  EXPECT_TRUE(willDisplay);
  EXPECT_TRUE(calls.empty());
  // Runs a copy of the handler on a second thread and joins it, so the handler has finished before
  // the next check. That `calls` is still empty proves the answer was queued, not merely slow to
  // arrive.
  std::thread([cb = factory->binder->dismiss] { cb(); }).join();
  EXPECT_TRUE(calls.empty()) << "delivered on the main thread, not on the SDK's";
  Frame();
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_EQ(usage->TotalInterstitialsDisplayed().Value(), 1);
  // Five seconds is beyond the 3-second safety delivery, so a second answer for the same
  // interstitial would have shown up by now.
  Frame(5);
  EXPECT_EQ(calls, std::vector<bool>{true}) << "the safety delivery finds nothing left";
}

// Never calls `dismiss` until the caller has been answered, so the first answer has to come from
// the manager's own timer. The handler must tolerate being called after that.
TEST_F(AdsFixture, TheSafetyDeliveryClosesAnInterstitialTheBinderNeverReports) {
  AdsManager& ads = AddManager({Interstitial()}, {0});
  Frame();
  Frame();  // the delayed preload selects the unit
  int calls = 0;
  ASSERT_TRUE(ads.ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", nullptr, [&](bool shown) {
    EXPECT_TRUE(shown);
    ++calls;
  }));
  // The two steps bracket the 3-second limit: 2.9 seconds after the show nothing has arrived, and
  // at 3.1 the answer has.
  Frame(2.9f);
  EXPECT_EQ(calls, 0);
  Frame(0.2f);
  EXPECT_EQ(calls, 1) << "3 seconds after the show";
  factory->binder->dismiss();  // the binder's late report
  Frame();
  Frame();
  EXPECT_EQ(calls, 1);
}

// Because the timing is 0, the second request passes the wait although the first interstitial is
// still open. The strings record who was answered and with what, so the order is checked as well
// as the count.
TEST_F(AdsFixture, ASecondRequestWhileOneIsPendingEndsTheFirstOnce) {
  AdsManager& ads = AddManager({Interstitial()}, {0});
  Frame();
  Frame();
  std::vector<std::string> calls;
  ASSERT_TRUE(ads.ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", nullptr, [&](bool s) {
    calls.push_back(s ? "first:true" : "first:false");
  }));
  EXPECT_TRUE(ads.ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", nullptr, [&](bool s) {
    calls.push_back(s ? "second:true" : "second:false");
  })) << "the second request shows its own interstitial";
  // No frame has run since the second request, so the first caller's answer was given inside that
  // call and did not go through the queue. It is true because its interstitial really was shown.
  EXPECT_EQ(calls, std::vector<std::string>{"first:true"}) << "the first ends at once";
  Frame(4);  // the safety delivery ends the second
  // The fake keeps only the latest handler, so this is the second interstitial's report. It comes
  // after the safety delivery at 4 seconds and must add nothing.
  factory->binder->dismiss();
  Frame();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:true", "second:true"}))
      << "each caller hears once, the second too";
  EXPECT_EQ(ads.SessionData().InterstitialsDisplayed, 2);
}

// The two entry points treat the same bad setting differently: CanShowInterstitialAd lets the
// exception out, while ShowInterstitialAdIfReady turns it into a report and a false answer. The
// count of 1 covers both calls, so the thrown one is not reported by the manager too.
TEST_F(AdsFixture, AnEmptyTimingsListRefusesWithAReport) {
  TestSupport::LogCapture log;
  AdsManager& ads = AddManager({Interstitial()}, {});
  Frame();
  EXPECT_THROW(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"), std::runtime_error);
  // Starts as true so that the check below fails if the callback is never run.
  bool result = true;
  EXPECT_FALSE(ads.ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", nullptr,
                                             [&](bool shown) { result = shown; }));
  EXPECT_FALSE(result);
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "interstitialDisplayTimes is empty"), 1);
}

TEST_F(AdsFixture, ABinderThatCannotBeCreatedIsTriedAgainAtTheNextLookup) {
  TestSupport::LogCapture log;
  // Must be set before the frames, since the delayed preload makes the first lookup and should be
  // the one that fails.
  factory->failuresLeft = 1;
  AdsManager& ads = AddManager({Interstitial()}, {0});
  Frame();
  Frame();  // the delayed preload: its lookup fails and is reported
  EXPECT_EQ(factory->calls, 1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "binder creation failed"), 1);
  EXPECT_EQ(factory->binder->preloads, 0);
  // The next lookup asks the factory again, which now answers.
  EXPECT_TRUE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"));
  // One failed call from the preload and one that succeeded just now. The query alone preloads
  // nothing: the count of 1 further down belongs to the explicit PreloadInterstitialAd call.
  EXPECT_EQ(factory->calls, 2);
  ads.PreloadInterstitialAd("INTERSTITIAL_GAMEOVER");
  EXPECT_EQ(factory->calls, 2) << "the binder is kept";
  EXPECT_EQ(factory->binder->preloads, 1);
}

// The three failures are used up by the delayed preload and the two queries. Each query answers
// false instead of throwing, and the three equal failures leave a single report, so polling does
// not flood the log.
TEST_F(AdsFixture, AFailureThatOnlyRepeatsIsReportedOnce) {
  TestSupport::LogCapture log;
  factory->failuresLeft = 3;
  AdsManager& ads = AddManager({Interstitial()}, {0});
  Frame();
  Frame();
  EXPECT_FALSE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"));
  EXPECT_FALSE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"));
  EXPECT_EQ(factory->calls, 3) << "every lookup still tries";
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "binder creation failed"), 1);
  // Once created, a later failure of that network is news again.
  EXPECT_TRUE(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"));
  EXPECT_EQ(factory->calls, 4);
}

TEST_F(AdsFixture, LookupsFailForUnknownIdsAndOtherTypes) {
  AdsManager& ads = AddManager({Interstitial(), Banner()});
  try {
    ads.GetPlacementById("BANNER", AdType::Interstitial, false);
    // Reached only if the lookup did not throw. FAIL leaves the test by returning, not by
    // throwing, so the catch below does not swallow it.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Ad placement BANNER not of type Interstitial");
  }
  try {
    ads.GetPlacementById("X", AdType::Banner, false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Ad placement X not found");
  }
}

// ---- the game's solved-puzzle conditions ----

namespace {

// One row for the two minimums that the game adds to the library's rules: solved counts first,
// then the limits, then the expected answer.
struct SolvedCase {
  int lifetime, session, minLifetime, minSession;
  bool allowed;
};

class SolvedPuzzles : public AdsFixture, public ::testing::WithParamInterface<SolvedCase> {};

}  // namespace

TEST_P(SolvedPuzzles, InterstitialsWaitForEnoughSolvedPuzzles) {
  const SolvedCase& c = GetParam();
  DataManager& data = scene->CreateGameObject("DataManager").AddComponent<DataManager>();
  AppAdsManager& ads = AddManager<AppAdsManager>({Interstitial()}, {0});
  ads.interstitialsMinLifetimePuzzlesSolved = c.minLifetime;
  ads.interstitialsMinSessionPuzzlesSolved = c.minSession;
  Frame();
  Frame();
  // The counts are set after the frames and no further frame runs, so the query has to read them
  // as they stand when it is called.
  data.totalGridsSolved().SetValue(c.lifetime);
  data.sessionGridsSolved = c.session;
  EXPECT_EQ(ads.CanShowInterstitialAd("INTERSTITIAL_GAMEOVER"), c.allowed);
}

// Both minimums must be reached and both are inclusive: 3 and 2 solved against limits of 3 and 2
// is enough. With 10 in the lifetime but 1 in the session, the session limit of 2 still refuses,
// and limits of 0 let a new player through.
INSTANTIATE_TEST_SUITE_P(Policy, SolvedPuzzles,
                         ::testing::Values(SolvedCase{0, 0, 0, 0, true},
                                           SolvedCase{3, 2, 3, 2, true},
                                           SolvedCase{2, 2, 3, 2, false},
                                           SolvedCase{10, 1, 3, 2, false},
                                           SolvedCase{5, 5, 3, 2, true}));

// ---- remote keys ----

namespace {

// One row of remote texts and the three settings they should lead to. The test starts every row
// from a cap of 4, an extra delay of 5 and timings of 60 and 120, so an expected value equal to
// one of these means that the keys left it alone.
struct RemoteCase {
  const char* name;
  std::map<std::string, std::string> values;
  int maxPerSession;
  int extraDelay;
  std::vector<int> timings;
};

class RemoteKeys : public AdsFixture, public ::testing::WithParamInterface<RemoteCase> {};

}  // namespace

TEST_P(RemoteKeys, TheGameLevelKeysWinOverTheLibraryKeys) {
  const RemoteCase& c = GetParam();
  auto rc = std::make_shared<FakeRemoteConfig>();
  rc->values = c.values;
  // The configuration goes into the slots and the local settings are written before the first
  // frame, so that the remote values are applied on top of them and not the other way round.
  slots->RemoteConfig = rc;
  AppAdsManager& ads = AddManager<AppAdsManager>({Interstitial()}, {60, 120}, 4);
  ads.settings.firstLaunchExtraInterstitialDelay = 5;
  Frame();
  EXPECT_EQ(ads.settings.maxInterstitialsPerSession, c.maxPerSession);
  EXPECT_EQ(ads.settings.firstLaunchExtraInterstitialDelay, c.extraDelay);
  EXPECT_EQ(ads.settings.interstitialDisplayTimes, c.timings);
}

// The keys starting with `ads_` belong to the library and the others to the game. A game cap of -1
// leaves the library's 7 in place, while 0 is a real value and replaces it. In GameTimingsWin the
// game's 15,25 beats the library's 30, and its delay of 0 replaces the local 5.
INSTANTIATE_TEST_SUITE_P(
    Policy, RemoteKeys,
    ::testing::Values(
        RemoteCase{"NoKeys", {}, 4, 5, {60, 120}},
        RemoteCase{"LibraryKeys",
                   {{"ads_interstitial_max_per_session", "7"},
                    {"ads_interstitial_timings", "30,40"},
                    {"ads_interstitial_extra_delay_first_launch", "9"}},
                   7,
                   9,
                   {30, 40}},
        RemoteCase{"MinusOneKeepsTheLibraryValue",
                   {{"ads_interstitial_max_per_session", "7"},
                    {"interstitial_max_session_displays", "-1"}},
                   7,
                   5,
                   {60, 120}},
        RemoteCase{
            "ZeroForbids",
            {{"ads_interstitial_max_per_session", "7"}, {"interstitial_max_session_displays", "0"}},
            0,
            5,
            {60, 120}},
        RemoteCase{"GameTimingsWin",
                   {{"ads_interstitial_timings", "30"},
                    {"interstitial_timings", "15,25"},
                    {"interstitial_first_lifetime_delay", "0"}},
                   4,
                   0,
                   {15, 25}},
        RemoteCase{"EmptyGameTimingsKeepTheList", {{"interstitial_timings", ""}}, 4, 5, {60, 120}},
        RemoteCase{
            "EmptyLibraryTimingsEmptyTheList", {{"ads_interstitial_timings", ""}}, 4, 5, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdsFixture, ConfigUpdatesAreReadAgain) {
  auto rc = std::make_shared<FakeRemoteConfig>();
  slots->RemoteConfig = rc;
  AdsManager& ads = AddManager({Interstitial()});
  // The first frame reads a configuration without keys and leaves the manager listening. Raising
  // the event then changes the cap from 10 to 2 inside the call, with no frame needed.
  Frame();
  rc->values["ads_interstitial_max_per_session"] = "2";
  rc->updated.Raise();
  EXPECT_EQ(ads.settings.maxInterstitialsPerSession, 2);
}

// ---- the "ad_placements" value ----

namespace {

// One row of JSON text and the state it should leave in placement "I". `enabled` starts as true
// and the unit as "unit-I", so these values in a row mean that the text did not reach them.
struct PlacementCase {
  const char* name;
  const char* json;
  bool enabled;
  AdUnit defaultUnit;
  // Empty when the text has no such unit. One that is present but cannot be parsed is not dropped:
  // it takes the value of the default unit, as NoCcmpThatDoesNotParseFallsBack shows.
  std::optional<AdUnit> noCcmp;
  const char* report;  // a logged report expected, or nullptr
};

class PlacementOverrides : public AdsFixture,
                           public ::testing::WithParamInterface<PlacementCase> {};

}  // namespace

TEST_P(PlacementOverrides, ApplyInDocumentOrder) {
  const PlacementCase& c = GetParam();
  TestSupport::LogCapture log;
  auto rc = std::make_shared<FakeRemoteConfig>();
  rc->values["ad_placements"] = c.json;
  slots->RemoteConfig = rc;
  // "A" and "J" are known too, so a member's place in the text, not its name, decides.
  AdsManager& ads = AddManager({Interstitial("I"), Interstitial("A"), Interstitial("J")});
  Frame();
  AdPlacement& p = ads.AdPlacements[0];
  EXPECT_EQ(p.Enabled, c.enabled);
  // An override for a platform replaces the existing entry. A second entry for the same platform
  // would fail here.
  ASSERT_EQ(p.Platforms.size(), 1u);
  EXPECT_EQ(p.Platforms[0].DefaultAdUnit, c.defaultUnit);
  EXPECT_EQ(p.Platforms[0].AdUnitNoCCMP, c.noCcmp);
  // A row without an expected report makes no claim about the log.
  if (c.report) {
    EXPECT_EQ(log.Count(Engine::LogType::Exception, c.report), 1) << c.report;
  }
}

// Unknown ids are reported and skipped, so "Q" does not stop "I" from being disabled. A wrong JSON
// type ends the update, but what came before it stays: "I" then "A":3 leaves "I" disabled, whereas
// "J":3 then "I" leaves it enabled. An update in alphabetical order would give the opposite result
// in both rows. Text that does not parse as a whole applies nothing, even where a member could
// already be read.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, PlacementOverrides,
    ::testing::Values(
        PlacementCase{"Disabled",
                      R"({"I":{"enabled":false}})",
                      false,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      nullptr},
        PlacementCase{"EnabledNotBooleanIgnored",
                      R"({"I":{"enabled":"no"}})",
                      true,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      nullptr},
        PlacementCase{"PlatformObjectIsTheUnit",
                      R"({"I":{"platforms":{"googlePlay":{"network":"admob","adId":"x"}}}})",
                      true,
                      {AdNetwork::Admob, "x"},
                      std::nullopt,
                      nullptr},
        PlacementCase{
            "DefaultAdUnitMember",
            R"({"I":{"platforms":{"googlePlay":{"defaultAdUnit":{"network":"ironSource","adId":"y"}}}}})",
            true,
            {AdNetwork::IronSource, "y"},
            std::nullopt,
            nullptr},
        PlacementCase{
            "NoCcmpThatDoesNotParseFallsBack",
            R"({"I":{"platforms":{"googlePlay":{"network":"admob","adId":"x","adUnitNoCCMP":{"network":"zzz"}}}}})",
            true,
            {AdNetwork::Admob, "x"},
            AdUnit{AdNetwork::Admob, "x"},
            "Unknown ad network ID: zzz"},
        PlacementCase{
            "NoCcmpUnit",
            R"({"I":{"platforms":{"googlePlay":{"network":"admob","adId":"x","adUnitNoCCMP":{"network":"ironSource"}}}}})",
            true,
            {AdNetwork::Admob, "x"},
            AdUnit{AdNetwork::IronSource, ""},
            nullptr},
        PlacementCase{"UnknownPlacement",
                      R"({"Q":{"enabled":false},"I":{"enabled":false}})",
                      false,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      "Ads RemoteConfig has unknown placement ID: Q"},
        PlacementCase{"UnknownPlatform",
                      R"({"I":{"platforms":{"GooglePlay":{"network":"admob"}}}})",
                      true,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      "Unknown platform ID: GooglePlay"},
        PlacementCase{"NotAnObjectEndsTheUpdate",
                      R"({"J":3,"I":{"enabled":false}})",
                      true,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      "ad_placements.J: expected object, found number"},
        PlacementCase{"MembersBeforeTheBadOneStay",
                      R"({"I":{"enabled":false},"A":3})",
                      false,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      "ad_placements.A: expected object, found number"},
        PlacementCase{"PlatformsNotAnObjectEndsTheUpdate",
                      R"({"J":{"platforms":[]},"I":{"enabled":false}})",
                      true,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      "ad_placements.J.platforms: expected object, found array"},
        PlacementCase{"BrokenTextChangesNothing",
                      R"({"I":{"enabled":false)",
                      true,
                      {AdNetwork::Admob, "unit-I"},
                      std::nullopt,
                      nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// The game's own placements: a bad first member ends the update before the banner is touched.
TEST_F(AdsFixture, ABadFirstMemberLeavesTheLaterPlacementsAsTheyWere) {
  TestSupport::LogCapture log;
  auto rc = std::make_shared<FakeRemoteConfig>();
  rc->values["ad_placements"] =
      R"({"INTERSTITIAL_GAMEOVER": 3, "BANNER_BOTTOM": {"enabled": false}})";
  slots->RemoteConfig = rc;
  AdsManager& ads = AddManager({Interstitial(), Banner("BANNER_BOTTOM")});
  Frame();
  Frame();
  EXPECT_TRUE(ads.AdPlacements[1].Enabled);
  EXPECT_EQ(log.Count(Engine::LogType::Exception,
                      "ad_placements.INTERSTITIAL_GAMEOVER: expected object, found number"),
            1);
  // Guards the call to back() below, which is undefined on an empty vector. The second half of
  // each recorded pair is the show flag.
  ASSERT_FALSE(factory->binder->bannerCalls.empty());
  EXPECT_TRUE(factory->binder->bannerCalls.back().second) << "the banner stays on";
}

// ---- banners and the reserved room ----

namespace {

// A consent service that the test answers itself: Set passes a state to the inherited setter, and
// `initialized` counts how often the manager started the service.
class FakeConsent final : public Tamsel::CMPBinder {
 public:
  bool IsCertified() const override { return true; }
  void Initialize() override { ++initialized; }
  void Set(Tamsel::AskedConsentState s) { SetAskedConsentState(s); }
  int initialized = 0;
};

}  // namespace

TEST_F(AdsFixture, TheBannerRoomShrinksTheGameCameraAndIsAnnounced) {
  // The rectangle starts 20 pixels above the lower edge of the 480 by 800 screen, which makes the
  // bottom inset 20. At 160 DPI one DIP is one pixel, so the banner's 50 can be added directly.
  Engine::Screen::SetSafeArea({0, 20, 480, 780});
  AdsManager& ads = AddManager({Banner()});
  ads.extraBannerMargin = 4;
  int changes = 0;
  // The event belongs to the class, not to this manager, so the handler can be attached without an
  // instance.
  Tamsel::Subscription sub = AdsManager::PlaceholderHeightChanged().Subscribe([&] { ++changes; });
  EXPECT_TRUE(ads.IsBannerRoomPending()) << "the start's preload will show the banner";
  Frame();
  Frame();  // the delayed preload chooses the banner
  EXPECT_FALSE(ads.IsBannerRoomPending()) << "its room is reserved";
  EXPECT_EQ(ads.CurrentBannerLocation(), BannerLocation::Bottom);
  EXPECT_FLOAT_EQ(ads.CurrentPlaceholderHeight(), 20 + 50 + 4);
  EXPECT_FLOAT_EQ(ads.MaxPlaceholderHeight(), 20 + 50 + 4);
  EXPECT_EQ(changes, 1);
  // The room is taken from the bottom: the camera's rectangle starts at 74 and loses the same
  // amount of height, which leaves 726 and keeps its upper edge at 800.
  EXPECT_FLOAT_EQ(camera->pixelRect().y, 74);
  EXPECT_FLOAT_EQ(camera->pixelRect().height, 800 - 74);
  ASSERT_FALSE(factory->binder->bannerCalls.empty());
  EXPECT_TRUE(factory->binder->bannerCalls.back().second);
  // The same room again: nothing moves, nothing is announced.
  ads.UpdateBannerAd();
  EXPECT_EQ(changes, 1);
  // Too narrow for banners: hidden, the room is the inset alone, the largest room stays.
  Engine::Screen::SetSize(300, 800);
  // The safe area does not follow the new width by itself, so it is set again with the same inset
  // of 20. The width of 300 DIP is now below the 320 that AddManager allows banners from.
  Engine::Screen::SetSafeArea({0, 20, 300, 780});
  ads.UpdateBannerAd();
  EXPECT_FALSE(factory->binder->bannerCalls.back().second);
  EXPECT_FLOAT_EQ(ads.CurrentPlaceholderHeight(), 20);
  EXPECT_FLOAT_EQ(ads.MaxPlaceholderHeight(), 74);
  EXPECT_EQ(changes, 2);
}

TEST_F(AdsFixture, BothThresholdsNegativeKeepBannersHidden) {
  Engine::Screen::SetSafeArea({0, 30, 480, 770});
  AdsManager& ads = AddManager({Banner()});
  // A negative threshold switches off its own way of allowing banners, and either way would be
  // enough alone. With both off, no screen size qualifies.
  ads.settings.allowBannersAboveScreenWidthDIP = -1;
  ads.settings.allowBannersAboveScreenSizeRatio = -1;
  EXPECT_FALSE(ads.IsBannerRoomPending()) << "no banner may show: none is on its way";
  Frame();
  Frame();
  EXPECT_FALSE(ads.CanShowBanners());
  EXPECT_FALSE(ads.IsBannerRoomPending());
  // What remains is the bottom inset, 800 - 770 = 30. The fitter's height is 0 because the inset
  // is not counted in it.
  EXPECT_FLOAT_EQ(ads.CurrentPlaceholderHeight(), 30);
  EXPECT_FLOAT_EQ(ads.SafeAreaFitterPlaceholderHeight(), 0);
}

// A banner placement that is off (ads off) or not shown at start puts no banner on its way.
struct BannerPlacementCase {
  const char* name;
  bool enabled;
  bool preloadOnStart;
};
// Each row switches off one of the two flags and leaves the other on, so either alone must keep
// the banner from being expected.
class NoBannerOnItsWay : public AdsFixture,
                         public ::testing::WithParamInterface<BannerPlacementCase> {};

TEST_P(NoBannerOnItsWay, WithoutAnEnabledBannerPlacementShownAtStart) {
  AdPlacement banner = Banner();
  banner.Enabled = GetParam().enabled;
  banner.PreloadOnStart = GetParam().preloadOnStart;
  // The interstitial is left enabled beside the banner, to show that only a banner placement makes
  // room pending.
  AdsManager& ads = AddManager({Interstitial("I"), banner});
  EXPECT_FALSE(ads.IsBannerRoomPending());
  Frame();
  Frame();
  EXPECT_FALSE(ads.IsBannerRoomPending());
}

INSTANTIATE_TEST_SUITE_P(Placements, NoBannerOnItsWay,
                         ::testing::Values(BannerPlacementCase{"PlacementOff", false, true},
                                           BannerPlacementCase{"NotShownAtStart", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsFixture, ATopBannerTakesItsRoomAtTheTop) {
  // Here the rectangle starts at the lower edge and ends at 760, so the inset of 40 is at the top.
  // The camera keeps y = 0 and gives up 40 + 50 = 90 pixels of height from above.
  Engine::Screen::SetSafeArea({0, 0, 480, 760});
  AdsManager& ads = AddManager({Banner("B", BannerLocation::Top)});
  ads.settings.allowBannersAboveScreenWidthDIP = -1;
  ads.settings.allowBannersAboveScreenSizeRatio = 1.5f;  // 800 / 480 = 1.67
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(ads.CurrentPlaceholderHeight(), 40 + 50);
  EXPECT_FLOAT_EQ(camera->pixelRect().y, 0);
  EXPECT_FLOAT_EQ(camera->pixelRect().height, 800 - 90);
}

TEST_F(AdsFixture, BannersWaitForTheConsentQuestion) {
  auto consent = std::make_shared<FakeConsent>();
  // The service has to be in the slots before the first frame, because the manager initializes it
  // during the start.
  slots->CMPBinder = consent;
  AdsManager& ads = AddManager({Banner()});
  Frame();
  Frame();
  EXPECT_EQ(consent->initialized, 1);
  EXPECT_FALSE(ads.CanShowBanners());
  EXPECT_FLOAT_EQ(ads.CurrentPlaceholderHeight(), 0);
  // A failed question also ends the waiting. The room grows from 0 to 50 inside this call, so the
  // manager reacts to the state change itself and not to the next frame.
  consent->Set(Tamsel::AskedConsentState::AskFailed);
  EXPECT_TRUE(ads.CanShowBanners());
  EXPECT_FLOAT_EQ(ads.CurrentPlaceholderHeight(), 50);
}

TEST(CMPBinderState, EqualValuesDoNothingAndSettledStatesStay) {
  FakeConsent consent;
  int raised = 0;
  Tamsel::Subscription sub = consent.AskedConsentStateChanged().Subscribe([&] { ++raised; });
  // A new binder already stands at NotAsked, so setting it again is no change and raises nothing.
  // The move to Asked raises once, and its repetition is silent.
  consent.Set(Tamsel::AskedConsentState::NotAsked);
  EXPECT_EQ(raised, 0);
  consent.Set(Tamsel::AskedConsentState::Asked);
  consent.Set(Tamsel::AskedConsentState::Asked);
  EXPECT_EQ(raised, 1);
}

// The popup host must be in the scene before the manager starts, or the warning would have nowhere
// to open. The explicit EnsureInitialized comes after the frame that already initialized the
// manager, so an open count of 1 shows that the second call adds no dialog.
TEST_F(AdsFixture, TheTestUnitsWarningIsShownOnce) {
  auto& host =
      scene->CreateGameObject("NativePlugin").AddComponent<Tamsel::NativePlugin::PluginPopupHost>();
  AdsManager& ads = AddManager({Interstitial()});
  ads.admob.UseAdmobBuiltinTestUnitIds = true;
  Frame();
  ads.EnsureInitialized();
  Frame();
  ASSERT_EQ(host.openCount(), 1);
  const auto texts = host.topDialog()->GetComponentsInChildren<Engine::Text>(true);
  bool found = false;
  for (const Engine::Text* t : texts) found |= t->text == "Warning: using Admob test unit IDs";
  EXPECT_TRUE(found);
  host.JoinAnswerThreads();
}
