// The screen stack: navigation as tables of steps, the errors, tokens, the back key and events.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tests/screens/ScreenTestSupport.h"

namespace ScreenTests {
namespace {

using Engine::LogType;

// One row of the navigation table: steps run from a started scene that shows Home, and the later
// fields hold the state expected after the last step has settled. The displayed screen is not part
// of stack, so "go Shop" alone ends with displayed "Shop" and stack {"Home"}.
struct NavigationCase {
  const char* name;
  std::vector<std::string> steps;  // "go X", "popup X", "back", "key"
  std::string displayed;
  std::vector<std::string> stack;  // bottom first
  bool backdropShown;
  // Expected number of calls to the application's moveToBackground hook, which the fixture counts.
  int movedToBackground;
};

class NavigationTest : public ScreenFixture, public testing::WithParamInterface<NavigationCase> {
 protected:
  // Turns a name from the table into the fixture's screen. An unknown name makes at() throw, which
  // fails the test instead of handing the manager a bad pointer.
  TestScreen& ByName(const std::string& name) {
    std::map<std::string, TestScreen*> all{{"Home", &home},
                                           {"Shop", &shop},
                                           {"Settings", &settings},
                                           {"PopupA", &popupA},
                                           {"PopupB", &popupB}};
    return *all.at(name);
  }
  // Carries out one step and lets it settle before returning, so each step of a row starts with no
  // transition under way.
  void Run(const std::string& step) {
    if (step == "back") {
      manager->NavigateBack();
    } else if (step == "key") {
      // The key must be fed before Frame, which steps the scene first and only then calls
      // BeginFrame on the input feed.
      Engine::InputFeed::KeyDown(Engine::KeyCode::Escape);
      Frame();
    } else if (step.starts_with("go ")) {
      manager->GoToScreen(&ByName(step.substr(3)));
    } else if (step.starts_with("popup ")) {
      manager->ShowPopup(&ByName(step.substr(6)));
    } else {
      // FAIL returns from Run only: the caller's loop still goes on to the next step, but the test
      // is already marked as failed.
      FAIL() << "unknown step " << step;
    }
    FinishTransitions();
    Frames(0.5f);  // the backdrop's fades
  }
};

TEST_P(NavigationTest, EndsWithTheExpectedScreenStackAndBackdrop) {
  const NavigationCase& c = GetParam();
  Started();
  for (const std::string& step : c.steps) Run(step);
  EXPECT_EQ(Displayed(), c.displayed);
  // Compared bottom first, so {"Home", "Shop"} means that Shop is the next screen to return to.
  EXPECT_EQ(StackNames(), c.stack);
  EXPECT_EQ(backdrop->isShown(), c.backdropShown);
  // The flag and the object's active state are both checked, and both must match once Run's half
  // second of frames has passed.
  EXPECT_EQ(backdrop->gameObject().activeSelf(), c.backdropShown);
  EXPECT_EQ(movedToBackground, c.movedToBackground);
  // Holds for every row: a transition or a refused request that left its input block behind would
  // fail here.
  EXPECT_TRUE(manager->IsUIInputEnabled());
}

// A popup is not stacked when another replaces it: after "popup PopupA", "popup PopupB" the stack
// is still Home, Shop. A back with nothing stacked leaves Home displayed and counts one move to
// the background, by call or by key.
const NavigationCase kNavigation[] = {
    {"Start", {}, "Home", {}, false, 0},
    {"Push", {"go Shop"}, "Shop", {"Home"}, false, 0},
    {"PushTwice", {"go Shop", "go Settings"}, "Settings", {"Home", "Shop"}, false, 0},
    {"GoToDisplayedIsIgnored", {"go Shop", "go Shop"}, "Shop", {"Home"}, false, 0},
    {"PopupOverScreen", {"go Shop", "popup PopupA"}, "PopupA", {"Home", "Shop"}, true, 0},
    {"PopupReplacesPopup",
     {"go Shop", "popup PopupA", "popup PopupB"},
     "PopupB",
     {"Home", "Shop"},
     true,
     0},
    {"BackFromPopup", {"go Shop", "popup PopupA", "back"}, "Shop", {"Home"}, false, 0},
    {"BackTwice", {"go Shop", "go Settings", "back", "back"}, "Home", {}, false, 0},
    {"BackWithEmptyStack", {"back"}, "Home", {}, false, 1},
    {"BackKey", {"go Shop", "key"}, "Home", {}, false, 0},
    {"BackKeyClosesPopup", {"go Shop", "popup PopupA", "key"}, "Shop", {"Home"}, false, 0},
    {"BackKeyWithEmptyStack", {"key"}, "Home", {}, false, 1},
    {"GoToScreenInStackIsRefused", {"go Shop", "go Home"}, "Shop", {"Home"}, false, 0},
};

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, NavigationTest, testing::ValuesIn(kNavigation),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScreenFixture, BackFromAPopupHidesItAndDoesNotShowTheScreenBelowAgain) {
  Started();
  manager->GoToScreen(&shop);
  FinishTransitions();
  // The 7 travels to OnAppearing as a std::any; the any_cast below throws if it arrives as another
  // type than int.
  manager->ShowPopup(&popupA, 7);
  FinishTransitions();
  EXPECT_TRUE(shop.isShown()) << "a popup leaves the screen below it shown";
  EXPECT_EQ(shop.hideCount, 0);
  EXPECT_EQ(std::any_cast<int>(popupA.lastParameter), 7);

  // Transitions are deliberately not finished after this call, so the checks show that the hide,
  // and the backdrop's change of state, take effect within NavigateBack itself.
  manager->NavigateBack();
  EXPECT_EQ(popupA.hideCount, 1);
  EXPECT_FALSE(popupA.isShown());
  // Still 1 from the first GoToScreen: Shop was never hidden, so returning to it must not run
  // DoShow again.
  EXPECT_EQ(shop.showCount, 1);
  EXPECT_TRUE(shop.isShown());
  EXPECT_FALSE(backdrop->isShown());
}

TEST_F(ScreenFixture, APopupOverAPopupIsClosedFirstAndTheScreenIsStackedOnce) {
  Started();
  manager->GoToScreen(&shop);
  FinishTransitions();
  manager->ShowPopup(&popupA);
  FinishTransitions();
  // Cleared so that the journal holds only what the second ShowPopup causes.
  journal.clear();
  manager->ShowPopup(&popupB);
  // PopupA is hidden completely before PopupB is shown, and Shop gets OnTransitionCompleted in
  // between without a DoShow. OnDisappeared and OnAppeared are absent because no transition has
  // been finished yet when the journal is compared.
  EXPECT_EQ(journal, (std::vector<std::string>{"PopupA.OnDisappearing", "PopupA.DoHide",
                                               "Shop.OnTransitionCompleted", "PopupB.DoShow",
                                               "PopupB.OnFirstLoad", "PopupB.OnAppearing",
                                               "PopupB.OnTransitionCompleted"}));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home", "Shop"}));
  EXPECT_EQ(shop.showCount, 1);
}

TEST_F(ScreenFixture, BackWithAnEmptyStackChangesNoRecord) {
  Started();
  journal.clear();
  int changes = 0;
  // Added after Started, so Home's own first show is not counted.
  manager->ScreenWillChange.AddListener([&](auto*, auto*) { ++changes; });
  manager->NavigateBack();
  EXPECT_EQ(movedToBackground, 1);
  EXPECT_EQ(changes, 0);
  // No screen hook may run: the request goes to the application's hook and leaves the screens
  // alone.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Displayed(), "Home");
}

// Two requests for the screen already displayed: GoToScreen returns without a message, while
// ShowPopup logs an error. Neither may change the displayed screen or leave input blocked.
TEST_F(ScreenFixture, ShowPopupOfTheDisplayedScreenLogsAndGoToScreenStaysSilent) {
  Started();
  LogCapture log;
  manager->GoToScreen(&home);
  EXPECT_TRUE(log.Of(LogType::Error).empty());
  manager->ShowPopup(&home);
  EXPECT_EQ(log.Of(LogType::Error),
            std::vector<std::string>{
                "Cannot display screen ScreenTests::HomeScreen (already in backstack)"});
  EXPECT_EQ(Displayed(), "Home");
  EXPECT_TRUE(manager->IsUIInputEnabled());
}

TEST_F(ScreenFixture, AScreenThatIgnoresTheBackStackIsNeverPushed) {
  shop.ignoreBackStack = true;
  Started();
  manager->GoToScreen(&shop);
  FinishTransitions();
  manager->GoToScreen(&settings);
  FinishTransitions();
  // Leaving Home for Shop pushes Home, but leaving Shop for Settings pushes nothing, so one step
  // back from Settings skips Shop and lands on Home.
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Home"});
  manager->NavigateBack();
  FinishTransitions();
  EXPECT_EQ(Displayed(), "Home");
  EXPECT_TRUE(home.restoredFromBackstack());
}

TEST_F(ScreenFixture, LookUpsByTypeAndTheirErrors) {
  Started();
  LogCapture log;
  EXPECT_EQ(manager->GetScreen<ShopScreen>(), &shop);
  // A failed GetScreen returns null quietly; the error list below has just two entries, one for
  // GoToScreen and one for ShowPopup.
  EXPECT_EQ(manager->GetScreen<MissingScreen>(), nullptr);
  manager->GoToScreen<MissingScreen>();
  manager->ShowPopup<MissingScreen>();
  EXPECT_EQ(log.Of(LogType::Error),
            (std::vector<std::string>{"Can't find screen of type ScreenTests::MissingScreen",
                                      "Can't find popup of type ScreenTests::MissingScreen"}));
  // Passed as std::string on purpose: a bare literal would be stored in a std::any as const char*
  // and the any_cast below would throw.
  manager->GoToScreen<ShopScreen>(std::string("deal"));
  FinishTransitions();
  EXPECT_EQ(Displayed(), "Shop");
  EXPECT_EQ(std::any_cast<std::string>(shop.lastParameter), "deal");
  manager->ShowPopup<PopupA>();
  FinishTransitions();
  EXPECT_EQ(Displayed(), "PopupA");
}

TEST_F(ScreenFixture, IsScreenVisibleLooksBelowPopupsOnly) {
  Started();
  manager->GoToScreen(&shop);
  FinishTransitions();
  EXPECT_TRUE(manager->IsScreenVisible<ShopScreen>());
  // The record below the top is examined even when the displayed screen is no popup.
  EXPECT_TRUE(manager->IsScreenVisible<HomeScreen>());
  manager->GoToScreen(&settings);
  FinishTransitions();
  // The stack is now Home, Shop with Settings displayed. Shop is the first record below and is no
  // popup, so the walk ends there and does not reach Home.
  EXPECT_FALSE(manager->IsScreenVisible<HomeScreen>());
  manager->ShowPopup(&popupA);
  FinishTransitions();
  EXPECT_TRUE(manager->IsScreenVisible<PopupA>());
  // With PopupA displayed the stack is Home, Shop, Settings, and Settings is the first record
  // examined.
  EXPECT_TRUE(manager->IsScreenVisible<SettingsScreen>());
  // The walk stops after the first record that is not a popup.
  EXPECT_FALSE(manager->IsScreenVisible<ShopScreen>());
  EXPECT_FALSE(manager->IsScreenVisible<HomeScreen>());
}

TEST_F(ScreenFixture, DisplayingWhileTransitioningIsRefused) {
  Started();
  LogCapture log;
  // The listener asks for another screen while the change to Shop is still being made. The test on
  // next keeps it from reacting to changes that do not lead to Shop.
  manager->ScreenWillChange.AddListener([&](auto*, Tamsel::GUIScreen* next) {
    if (next == &shop) manager->GoToScreen(&settings);
  });
  manager->GoToScreen(&shop);
  FinishTransitions();
  EXPECT_EQ(log.Of(LogType::Error),
            std::vector<std::string>{"Cannot display screen ScreenTests::SettingsScreen (already "
                                     "transitioning to another screen)"});
  EXPECT_EQ(Displayed(), "Shop");
}

TEST_F(ScreenFixture, EventsCarryThePreviousAndNewScreenAndAnalyticsNamesTheClass) {
  std::vector<std::pair<Tamsel::GUIScreen*, Tamsel::GUIScreen*>> will, did;
  // Both listeners are added before Started, so the very first change, from null to Home, is
  // recorded as well.
  manager->ScreenWillChange.AddListener([&](auto* a, auto* b) { will.emplace_back(a, b); });
  manager->ScreenDidChange.AddListener([&](auto* a, auto* b) { did.emplace_back(a, b); });
  Started();
  manager->GoToScreen(&shop);
  using Pair = std::pair<Tamsel::GUIScreen*, Tamsel::GUIScreen*>;
  const std::vector<Pair> expected{{nullptr, &home}, {&home, &shop}};
  // Shop's transition has not been finished here: both events have fired by the time GoToScreen
  // returns.
  EXPECT_EQ(will, expected);
  EXPECT_EQ(did, expected);
  // Must stop the test on failure, since the next lines index the second event. The two events are
  // the views of Home and Shop.
  ASSERT_EQ(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[1].first, "sm_screen_view");
  EXPECT_EQ(
      analytics->events[1].second,
      (Tamsel::IAnalyticsService::EventParameters{{"screen_class", "ScreenTests::ShopScreen"}}));
}

TEST_F(ScreenFixture, InputIsBlockedFromTheStartOfAShowUntilItsEnd) {
  // Frame is used in place of Started, which would finish Home's show and hide the blocked state
  // checked next.
  Frame();
  EXPECT_FALSE(manager->IsUIInputEnabled());
  EXPECT_FALSE(raycaster->enabled());
  EXPECT_FALSE(hudRaycaster->enabled()) << "content not on screens is blocked too";
  home.FinishTransition();
  EXPECT_TRUE(manager->IsUIInputEnabled());
  EXPECT_TRUE(raycaster->enabled());
  EXPECT_TRUE(hudRaycaster->enabled());
}

TEST_F(ScreenFixture, TheBackKeyIsIgnoredWhileInputIsBlockedOrWhenSwitchedOff) {
  Started();
  manager->GoToScreen(&shop);  // its show is still under way
  Engine::InputFeed::KeyDown(Engine::KeyCode::Escape);
  Frame();
  // The key pressed during the show is dropped and not kept for later, as Shop is still displayed
  // after the show ends and another frame runs.
  EXPECT_EQ(Displayed(), "Shop");
  FinishTransitions();
  manager->escapeKeyNavigatesBack = false;
  Engine::InputFeed::KeyDown(Engine::KeyCode::Escape);
  Frame();
  EXPECT_EQ(Displayed(), "Shop");
  manager->escapeKeyNavigatesBack = true;
  // The control: the same key in the same state navigates once the switch is on again, so the
  // switch alone caused the refusal above.
  Engine::InputFeed::KeyDown(Engine::KeyCode::Escape);
  Frame();
  EXPECT_EQ(Displayed(), "Home");
}

// act receives a manager that has finished showing Home, so input is enabled and no block is held
// when it runs.
struct TokenCase {
  const char* name;
  std::function<void(Tamsel::ScreenManager&)> act;
  bool enabledAfter;
};

class TokenTest : public ScreenFixture, public testing::WithParamInterface<TokenCase> {};

// The manager's answer and the raycasters of both canvases must agree, so a block that reaches
// only one canvas fails.
TEST_P(TokenTest, LeavesInputInTheExpectedState) {
  Started();
  GetParam().act(*manager);
  EXPECT_EQ(manager->IsUIInputEnabled(), GetParam().enabledAfter);
  EXPECT_EQ(raycaster->enabled(), GetParam().enabledAfter);
  EXPECT_EQ(hudRaycaster->enabled(), GetParam().enabledAfter);
}

// Input stays blocked while at least one token is held: two pushes and one pop leave one. Some
// rows drop the returned token at once and the block still stands, so it does not depend on the
// caller keeping its copy.
const TokenCase kTokens[] = {
    {"PushBlocks", [](auto& m) { m.PushDisabledUIInput(); }, false},
    {"PushThenPop", [](auto& m) { m.PopDisabledUIInput(m.PushDisabledUIInput()); }, true},
    {"TwoPushedOnePopped",
     [](auto& m) {
       m.PushDisabledUIInput();
       // The inner push runs first and its own token is popped, which leaves the token of the line
       // above in force.
       m.PopDisabledUIInput(m.PushDisabledUIInput());
     },
     false},
    {"PopOfAnEmptyTokenIsIgnored",
     [](auto& m) {
       m.PushDisabledUIInput();
       m.PopDisabledUIInput(nullptr);
     },
     false},
    {"PopOfAnUnknownTokenChangesNothing",
     [](auto& m) {
       // This token was made here and never pushed, so it matches no block of the manager.
       m.PopDisabledUIInput(std::make_shared<Tamsel::ScreenManager::InputDisabledToken>());
     },
     true},
    {"ForceRestoreDropsAll",
     [](auto& m) {
       m.PushDisabledUIInput();
       m.PushDisabledUIInput(10);
       m.ForceRestoreUIInput();
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Screens, TokenTest, testing::ValuesIn(kTokens),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScreenFixture, ATimedInputBlockReleasesItselfOnTheFrameClock) {
  Started();
  auto token = manager->PushDisabledUIInput(0.5f);
  // Eight frames of 0.05 s, which is 0.4 s and short of the 0.5 s block; the three further frames
  // below bring the total to 0.55 s.
  Frames(0.4f);
  EXPECT_FALSE(manager->IsUIInputEnabled());
  EXPECT_TRUE(token->WarnOnError);
  Frames(0.15f);
  EXPECT_TRUE(manager->IsUIInputEnabled());
  // The flag starts as true and is cleared by the timed release, so it also tells whether a token
  // has run out.
  EXPECT_FALSE(token->WarnOnError);
  // Popping it afterwards is harmless.
  manager->PopDisabledUIInput(token);
  EXPECT_TRUE(manager->IsUIInputEnabled());
}

TEST_F(ScreenFixture, ATapOnTheBackdropClosesThePopup) {
  Started();
  manager->GoToScreen(&shop);
  FinishTransitions();
  manager->ShowPopup(&popupA);
  FinishTransitions();
  Engine::PointerEventData data;
  backdrop->interceptClicks = false;
  // Called directly, so the outcome depends on the backdrop's own state and not on the raycasters.
  backdrop->OnPointerClick(data);
  EXPECT_EQ(Displayed(), "PopupA");
  backdrop->interceptClicks = true;
  backdrop->OnPointerClick(data);
  EXPECT_EQ(Displayed(), "Shop");
  backdrop->OnPointerClick(data);  // hidden now: ignored
  EXPECT_EQ(Displayed(), "Shop");
}

TEST_F(ScreenFixture, DismissClosesOnlyTheDisplayedScreenAndOnlyOnce) {
  Started();
  manager->GoToScreen(&shop);
  FinishTransitions();
  manager->ShowPopup(&popupA);
  FinishTransitions();
  LogCapture log;
  // Shop is still shown under the popup but is not the displayed screen, so the request is refused
  // with an error.
  shop.Dismiss();
  EXPECT_EQ(
      log.Of(LogType::Error),
      std::vector<std::string>{"Can't dismiss popup as it is not the currently displayed screen"});
  EXPECT_EQ(Displayed(), "PopupA");
  popupA.Dismiss();
  EXPECT_EQ(Displayed(), "Shop");
  FinishTransitions();
  shop.Dismiss();
  EXPECT_EQ(Displayed(), "Home");
  FinishTransitions();
  shop.Dismiss();  // hidden since: ignored
  EXPECT_EQ(Displayed(), "Home");
  // Still the one error from the first Dismiss: dismissing a screen that is already hidden logs
  // nothing.
  EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
}

TEST_F(ScreenFixture, PrintBackstackListsTheRecordsTopFirst) {
  Started();
  manager->GoToScreen(&shop);
  // Accepted although Shop's show has not been finished; the size of 2 printed below confirms that
  // Shop was stacked.
  manager->GoToScreen(&settings);
  // Created after the navigation, so only what PrintBackstack writes is counted.
  LogCapture log;
  manager->PrintBackstack();
  ASSERT_EQ(log.Of(LogType::Log).size(), 1u);
  const std::string text = log.Of(LogType::Log)[0];
  EXPECT_TRUE(text.starts_with("Screen backstack (size: 2):\n")) << text;
  EXPECT_LT(text.find("ShopScreen"), text.find("HomeScreen"));
}

}  // namespace
}  // namespace ScreenTests
