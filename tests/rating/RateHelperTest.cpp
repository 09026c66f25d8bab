// The rate helper in a scene: the policy, the prompts' answers, remote settings and the in-app
// review.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "services/rating/RateDialogStrings.h"
#include "services/rating/RatingService.h"
#include "tests/rating/RatingTestSupport.h"
#include "tests/support/Files.h"

namespace {

using Tamsel::Utils::AppRateDialogHelper;
using Tamsel::Utils::ReviewManager;
using Response = Tamsel::Utils::IRatePrompt::Response;

// The base fixture supplies what the tests share: the scene with its helper, recorded dialogs,
// events and opened addresses, the clock and the remote values. Answer replies to a prompt, and
// Start returns the running helper.
class RateHelperTest : public RatingTest::HelperFixture {};

// The milestones are 2, 5, 9, 14 and so on: the gaps are 3, 4, 5, and the n-th milestone is
// n(n+3)/2. For n = 3 that is 3 * 6 / 2 = 9.
TEST(RateMilestones, GapsGrowByOneFromThree) {
  for (int yes : {2, 5, 9, 14, 20, 27, 35, 44})
    EXPECT_TRUE(AppRateDialogHelper::IsMilestone(yes)) << yes;
  for (int no : {-3, 0, 1, 3, 4, 6, 8, 10, 15, 19, 21})
    EXPECT_FALSE(AppRateDialogHelper::IsMilestone(no)) << no;
  // n(n+3)/2 for a large n, and its neighbours.
  const std::int64_t n = 60000;
  // 60000 * 60003 is 3600180000, which does not fit 32 bits, so the product is formed in 64 bits.
  // Half of it, 1800090000, fits again.
  const auto m = static_cast<std::int32_t>(n * (n + 3) / 2);
  EXPECT_TRUE(AppRateDialogHelper::IsMilestone(m));
  EXPECT_FALSE(AppRateDialogHelper::IsMilestone(m + 1));
  // The last milestone that fits 32 bits is 2147450879, for n = 65534, so the largest value is
  // none. It also shows whether the arithmetic behind the answer wraps near the limit.
  EXPECT_FALSE(AppRateDialogHelper::IsMilestone(INT32_MAX));
}

TEST_F(RateHelperTest, NotInitializedIsAnError) {
  AppRateDialogHelper helper;  // never started
  try {
    // Asking too early is a programming error and throws; it is not answered with a plain "no".
    helper.CanShowNow(false);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Not initialized");
  }
}

TEST_F(RateHelperTest, ConditionsTable) {
  struct Case {
    const char* name;
    // Goes to Start and changes the helper's settings; an empty function leaves the defaults. The
    // arrange step runs on the started helper and sets the solves and stored values that the row
    // is about.
    std::function<void(AppRateDialogHelper&)> configure;
    std::function<void(RateHelperTest&, AppRateDialogHelper&)> arrange;
    bool expected;
  };
  const Case cases[] = {
      {"second solve", {}, [](auto& t, auto&) { t.SetGridsSolved(2); }, true},
      {"third solve", {}, [](auto& t, auto&) { t.SetGridsSolved(3); }, false},
      {"no solve", {}, [](auto& t, auto&) { t.SetGridsSolved(0); }, false},
      {"can_rate_app off",
       {},
       [](auto& t, auto&) {
         // 5 is a milestone, so the solve count alone would allow the prompt and the refusal must
         // come from the switched-off preference. The later rows use 5 for the same reason.
         t.SetGridsSolved(5);
         DataManager::Instance()->Prefs().Set<bool>(DataManager::KeyCanRateApp, false);
       },
       false},
      {"never show",
       {},
       [](auto& t, auto& h) {
         t.SetGridsSolved(5);
         h.NeverShowDialog().SetValue(true);
       },
       false},
      {"one accepted prompt stops",
       {},
       [](auto& t, auto& h) {
         t.SetGridsSolved(5);
         // Under the default settings a single accepted prompt is enough to stop further ones.
         h.ButtonOKClickedCount().SetValue(1);
       },
       false},
      {"too early in the session", [](auto& h) { h.settings.minSecondsSinceSessionStart = 60; },
       [](auto& t, auto&) { t.SetGridsSolved(5); }, false},
      {"late enough in the session", [](auto& h) { h.settings.minSecondsSinceSessionStart = 60; },
       [](auto& t, auto&) {
         t.SetGridsSolved(5);
         // 200 frames of a third of a second make about 66.7 seconds, past the 60 required.
         for (int i = 0; i < 200; ++i) t.Frame(1.0f / 3);
       },
       true},
      {"no first-launch date counts as long ago",
       [](auto& h) { h.settings.minSecondsSinceFirstLaunch = 100; },
       [](auto& t, auto&) { t.SetGridsSolved(5); }, true},  // no first-launch date: long ago
      {"session displays used up", [](auto& h) { h.settings.maxSessionDisplays = 0; },
       [](auto& t, auto&) { t.SetGridsSolved(5); }, false},
      {"recent interstitial",
       [](auto& h) {
         h.settings.delaySinceInterstitial = 30;
         // The time is on the session's clock: an interstitial at 0 is less than 30 seconds old
         // when the check runs. In the next row, -5 lies at least 5 seconds back and passes a
         // delay of 1.
         h.lastInterstitialTime = [] { return std::optional<double>(0.0); };
       },
       [](auto& t, auto&) { t.SetGridsSolved(5); }, false},
      {"interstitial long ago",
       [](auto& h) {
         h.settings.delaySinceInterstitial = 1;
         h.lastInterstitialTime = [] { return std::optional<double>(-5.0); };
       },
       [](auto& t, auto&) { t.SetGridsSolved(5); }, true},
      {"override uses the store's record",
       [](auto& h) {
         // With the override on, the store's own settings replace the general ones, which would
         // still allow a display. The limit of 0 displays therefore refuses the prompt.
         h.googlePlaySettings.overrideDefaultSettings = true;
         h.googlePlaySettings.settings.maxSessionDisplays = 0;
       },
       [](auto& t, auto&) { t.SetGridsSolved(5); }, false},
      {"launch not listed", [](auto& h) { h.settings.showAtLaunches = {3}; },
       [](auto& t, auto&) { t.SetGridsSolved(5); }, true},  // a game-screen prompt is no launch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row rebuilds the fixture by hand, so counts stored by one row cannot decide the next.
    // The pair runs in this order because the framework has already called SetUp once and will
    // call TearDown at the end.
    TearDown();
    SetUp();
    auto& helper = Start(c.configure);
    c.arrange(*this, helper);
    EXPECT_EQ(helper.CanShowNow(false), c.expected);
  }
}

TEST_F(RateHelperTest, LaterClicksCountEveryPromptAndStopAtTheLimit) {
  auto& helper = Start([](auto& h) { h.settings.stopShowingAtLaterClicks = 3; });
  SetGridsSolved(2);
  // The solve count stays at 2, so the same milestone admits all three prompts. Each one must be
  // answered before the next try, because an open prompt blocks another.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(helper.TryShowRateAppDialogNow()) << i;
    Answer(false);
  }
  EXPECT_EQ(helper.LifetimeDisplaysCount().Value(), 3);
  EXPECT_FALSE(helper.TryShowRateAppDialogNow());
  // The refused fourth try opened no dialog.
  EXPECT_EQ(dialogs.size(), 3u);
}

TEST_F(RateHelperTest, BackoffAfterTwoPromptsNeedsFourHundredSeconds) {
  auto& helper = Start([](auto& h) {
    // The wait is the interval times the backoff. Two displays at a lifetime factor of 2.0 give 2
    // * 2 = 4, and the session factor of 1.0 adds nothing, so the third prompt needs 100 * 4 = 400
    // seconds.
    h.settings.minSecondsInterval = 100;
    h.settings.sessionBackoffMultiplier = 1.0f;
    h.settings.lifetimeBackoffMultiplier = 2.0f;
  });
  SetGridsSolved(2);
  ASSERT_TRUE(helper.TryShowRateAppDialogNow());
  Answer(false);
  now += 200;
  ASSERT_TRUE(helper.TryShowRateAppDialogNow());
  Answer(false);
  EXPECT_FLOAT_EQ(helper.BackoffMultiplier(), 4.0f);
  // The limit is inclusive: 399 seconds since the last display refuse, and exactly 400 allow.
  now += 399;
  EXPECT_FALSE(helper.CanShowNow(false));
  now += 1;
  EXPECT_TRUE(helper.CanShowNow(false));
}

TEST_F(RateHelperTest, PlainPromptAnswers) {
  auto& helper = Start();
  SetGridsSolved(2);
  ASSERT_TRUE(helper.TryShowRateAppDialogNow());
  ASSERT_EQ(dialogs.size(), 1u);
  const auto& english = Tamsel::Utils::RateDialogStrings::Get(Engine::SystemLanguage::English);
  EXPECT_EQ(dialogs[0].title, english.Title);
  EXPECT_EQ(dialogs[0].message, english.Message);
  EXPECT_EQ(dialogs[0].ok, "OK");
  EXPECT_EQ(dialogs[0].cancel, "No, thanks");
  EXPECT_TRUE(helper.IsPromptShowing());
  EXPECT_FALSE(helper.TryShowPromptNow(
      std::make_shared<Tamsel::Utils::RatePrompts::Default>("", "", "", ""), false, true))
      << "a second prompt never stacks on an open one";
  // The display time is recorded when the prompt opens, not when it is answered.
  EXPECT_EQ(helper.LastDisplayTime().Value(), now);
  Answer(true);
  Answer(true);  // a repeated confirm counts once
  // The whole list is compared, so a second opening caused by the repeated confirm would fail
  // here.
  EXPECT_EQ(openedUrls, (std::vector<std::string>{"market://details?id=org.example.game"}));
  EXPECT_EQ(helper.ButtonOKClickedCount().Value(), 1);
  EXPECT_TRUE(Logged("rate_dialog_displayed"));
  EXPECT_TRUE(Logged("rate_dialog_ok_clicked"));
  // Moves on to the next milestone, so that the solve count cannot be the cause of the refusal.
  SetGridsSolved(5);
  EXPECT_FALSE(helper.TryShowRateAppDialogNow()) << "one accepted prompt stops prompts";
}

TEST_F(RateHelperTest, SegmentedPrompt) {
  struct Case {
    const char* name;
    // One entry for each dialog, in order. The second dialog appears only after a "yes" to the
    // question, so a "no" is a single entry.
    std::vector<bool> answers;
    // A "no" to the question turns prompts off for good, while declining the follow-up counts only
    // as "later". The first "yes" is remembered even when the follow-up is declined.
    bool neverShow;
    bool firstOk;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"no to the question",
       {false},
       true,
       false,
       {"rate_dialog_displayed", "rate_segprompt1_no", "rate_dialog_never_clicked"}},
      {"yes, then no thanks",
       {true, false},
       false,
       true,
       {"rate_dialog_displayed", "rate_segprompt1_yes", "rate_segprompt2_no",
        "rate_dialog_later_clicked"}},
      {"yes, then ok",
       {true, true},
       false,
       true,
       {"rate_dialog_displayed", "rate_segprompt1_yes", "rate_segprompt2_yes",
        "rate_dialog_ok_clicked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The checks below use fixed dialog positions and the complete event list, so entries left by
    // the previous row would shift them.
    dialogs.clear();
    events->clear();
    auto& helper = Start([](auto& h) { h.useSegmentation = true; });
    SetGridsSolved(2);
    ASSERT_TRUE(helper.TryShowRateAppDialogNow());
    EXPECT_EQ(dialogs[0].title, "");
    EXPECT_EQ(dialogs[0].message, "Do you enjoy playing Lettergrove?");
    EXPECT_EQ(dialogs[0].ok, "Yes");
    for (bool a : c.answers) Answer(a);
    // After a single "no" there is no second dialog to look at.
    if (c.answers.size() == 2) {
      EXPECT_EQ(dialogs[1].title, "Rate the app");
      EXPECT_EQ(dialogs[1].message, "Would you mind taking a minute to rate it on Google Play?");
    }
    EXPECT_EQ(helper.NeverShowDialog().Value(), c.neverShow);
    EXPECT_EQ(helper.FirstSegmentedPromptOk().Value(), c.firstOk);
    EXPECT_EQ(*events, c.events);
  }
}

TEST_F(RateHelperTest, PlainPromptAfterAStoredFirstYes) {
  auto& helper = Start([](auto& h) { h.useSegmentation = true; });
  // A stored "yes" makes the helper skip the question: the plain prompt appears although
  // segmentation is on.
  helper.FirstSegmentedPromptOk().SetValue(true);
  SetGridsSolved(2);
  ASSERT_TRUE(helper.TryShowRateAppDialogNow());
  EXPECT_EQ(dialogs[0].title, "Rate the app");
  EXPECT_EQ(dialogs[0].cancel, "No, thanks");
  // With this switch off the stored "yes" no longer counts, and the next prompt starts with the
  // question again, as its "Yes" button shows.
  helper.noSegmentationAfterFirstOK = false;
  Answer(false);
  SetGridsSolved(5);
  ASSERT_TRUE(helper.TryShowRateAppDialogNow());
  EXPECT_EQ(dialogs[1].ok, "Yes");
}

TEST_F(RateHelperTest, RemoteSettingsAtStartAndOnUpdate) {
  // Set before Start, because the helper applies the remote settings while starting. The
  // multiplier is the one member here with the wrong type: it must be a string, so it keeps 1.0
  // and the others still apply.
  remoteConfig->values["rate_dialog_settings"] =
      R"({"maxSessionDisplays": 3, "useSegmentation": true, "sessionBackoffMultiplier": 2.0})";
  auto& helper = Start();
  EXPECT_EQ(helper.settings.maxSessionDisplays, 3);
  EXPECT_TRUE(helper.useSegmentation);
  EXPECT_EQ(helper.settings.sessionBackoffMultiplier, 1.0f) << "a JSON number is ignored";

  // 2.5 is not an integer, so the list fails at its element 1, which the log names. Integers are
  // read before the list whatever their order in the text, so the limit of 4 written after it
  // still arrives.
  remoteConfig->values["rate_dialog_settings"] =
      R"({"minSecondsInterval": 77, "showAtLaunches": [1, 2.5], "stopShowingAtOKClicks": 4})";
  remoteConfig->updated.Raise();
  EXPECT_EQ(helper.settings.minSecondsInterval, 77);
  EXPECT_EQ(helper.settings.stopShowingAtOKClicks, 4) << "integers are read before the list";
  EXPECT_TRUE(log.Contains("showAtLaunches[1]"));

  remoteConfig->values["rate_dialog_settings"] = "not json";
  // Text that does not parse changes nothing: the interval keeps the value from the previous
  // update.
  remoteConfig->updated.Raise();
  EXPECT_EQ(helper.settings.minSecondsInterval, 77);
}

TEST_F(RateHelperTest, DamagedStoreIsDiscarded) {
  // The damaged file must be in place before Start, which is when the helper opens its store.
  TestSupport::WriteFile(Tamsel::Stowen::STWFilenameData("tsl_ratehlp").filePath, "garbage");
  auto& helper = Start();
  EXPECT_EQ(helper.LifetimeDisplaysCount().Value(), 0);
  // After the damaged content is dropped the store still takes new values.
  helper.LifetimeDisplaysCount().SetValue(2);
  EXPECT_EQ(helper.LifetimeDisplaysCount().Value(), 2);
}

// ---- in-app review ----

TEST_F(RateHelperTest, ReviewOnMeansNoCustomPromptAndTheInterstitialStays) {
  Tamsel::Utils::RatingService service({});
  Start([](auto& h) { h.googlePlaySettings.useGooglePlayInAppReview = true; });
  SetGridsSolved(2);
  // 2 solves would allow a custom prompt, so the refusal comes from the in-app review being
  // switched on.
  EXPECT_FALSE(service.TryShowRateAppDialogNow());
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(RateHelperTest, ReviewFlowAnswersLater) {
  struct Case {
    const char* name;
    ReviewManager::Behaviour behaviour;
    // Whether the request leaves a review ready to launch; the next field tells whether the launch
    // counts as a display. A failed launch has the first but not the second.
    bool prepared;
    bool displayed;
  };
  const Case cases[] = {
      {"success", {}, true, true},
      {"request fails", {.failRequest = true}, false, false},
      {"launch fails", {.failLaunch = true}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    events->clear();
    auto& helper = Start([](auto& h) { h.googlePlaySettings.useGooglePlayInAppReview = true; });
    // The replacement has to be set before the preload, which sends the request. The helper takes
    // ownership of it.
    helper.SetReviewManager(std::make_unique<ReviewManager>(c.behaviour));
    SetGridsSolved(2);
    ASSERT_TRUE(helper.PreloadGooglePlayInAppReview());
    EXPECT_FALSE(helper.HasPreparedReview()) << "the request answers later, never inside the call";
    Frames(3);
    EXPECT_EQ(helper.HasPreparedReview(), c.prepared);

    int completed = 0;
    const bool launched = helper.TryShowGooglePlayPromptNow([&] { ++completed; });
    EXPECT_EQ(launched, c.prepared);
    // Without a prepared review the completion runs inside the call; with one it waits for the
    // launch to answer. Either way the caller gets it, so a caller may hold back its next step
    // until then.
    EXPECT_EQ(completed, c.prepared ? 0 : 1);
    int second = 0;
    // Refused in all rows, but its own completion still runs at once and does not disturb the one
    // that is waiting.
    EXPECT_FALSE(helper.TryShowGooglePlayPromptNow([&] { ++second; }))
        << "a running launch holds the prepared flow";
    EXPECT_EQ(second, 1);
    Frames(3);
    // Still exactly one after more frames: the completion runs once, whether the launch succeeded,
    // failed or never began.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(helper.HasPreparedReview());
    EXPECT_EQ(helper.LifetimeDisplaysCount().Value(), c.displayed ? 1 : 0);
    EXPECT_EQ(Logged("inapp_review_displayed"), c.displayed);
  }
}

TEST_F(RateHelperTest, ReviewThatNeverAnswersStillCompletes) {
  auto& helper = Start([](auto& h) { h.googlePlaySettings.useGooglePlayInAppReview = true; });
  SetGridsSolved(2);
  ASSERT_TRUE(helper.PreloadGooglePlayInAppReview());
  Frames(2);
  ASSERT_TRUE(helper.HasPreparedReview());
  // Set only after the request was answered, so that the launch alone stays silent.
  helper.reviewManager()->behaviour.neverAnswer = true;
  int completed = 0;
  ASSERT_TRUE(helper.TryShowGooglePlayPromptNow([&] { ++completed; }));
  // 20 frames make about 6.7 seconds and the next 15 bring the total to about 11.7, so the timeout
  // must fall between the two.
  for (int i = 0; i < 20; ++i) Frame(1.0f / 3);  // under the timeout
  EXPECT_EQ(completed, 0);
  for (int i = 0; i < 15; ++i) Frame(1.0f / 3);
  EXPECT_EQ(completed, 1);
  // A launch that ends by timeout completes for the caller but is not counted as a display.
  EXPECT_EQ(helper.LifetimeDisplaysCount().Value(), 0);
}

TEST_F(RateHelperTest, NoPreparationOnceStopped) {
  auto& helper = Start([](auto& h) { h.googlePlaySettings.useGooglePlayInAppReview = true; });
  SetGridsSolved(2);
  helper.NeverShowDialog().SetValue(true);
  EXPECT_FALSE(helper.PreloadGooglePlayInAppReview());
  // The stop is checked before anything is sent, so the review manager never sees a request.
  EXPECT_EQ(helper.reviewManager()->requestCount(), 0);
}

TEST_F(RateHelperTest, ServiceForwardsToTheHelper) {
  Tamsel::Utils::RatingService service({});
  int completed = 0;
  // The service exists before any helper does. It finds the helper when called, so the same object
  // works once Start has run.
  EXPECT_FALSE(service.TryShowGooglePlayPromptNow([&] { ++completed; }));
  EXPECT_EQ(completed, 1) << "without a helper the completion runs at once";
  auto& helper = Start();
  SetGridsSolved(2);
  EXPECT_TRUE(service.TryShowRateAppDialogNow());
  Answer(false);
  // Counts a visit to the store page made without a prompt. It raises the same count as an
  // accepted prompt, so one visit is enough to stop later ones.
  service.CountOkClicked();
  EXPECT_EQ(helper.ButtonOKClickedCount().Value(), 1);
  SetGridsSolved(5);
  EXPECT_FALSE(service.TryShowRateAppDialogNow()) << "the store page was visited";
}

}  // namespace

namespace {

TEST_F(RateHelperTest, AnAnswerAfterTheHelperIsGoneDoesNothing) {
  Start([](auto& h) { h.useSegmentation = true; });
  SetGridsSolved(2);
  ASSERT_TRUE(AppRateDialogHelper::Instance()->TryShowRateAppDialogNow());
  // The scene and its helper go away while the dialog is still open, so the answers below reach
  // callbacks that outlive the helper.
  ReleaseScene();
  EXPECT_EQ(AppRateDialogHelper::Instance(), nullptr);
  Answer(true);
  ASSERT_EQ(dialogs.size(), 2u) << "the prompt itself goes on";
  // Confirming the follow-up opens no store page, because that step belongs to the helper, which
  // is gone.
  Answer(true);
  EXPECT_TRUE(openedUrls.empty());
}

}  // namespace
