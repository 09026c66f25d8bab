// The screen lifecycle: hook order, guarded hooks, creation, and the animated screens on real
// frames.
#include <gtest/gtest.h>

#include "app/screens/TweenFadeGUIScreen.h"
#include "app/screens/TweenSlideGUIScreen.h"
#include "platform/engine/CanvasGroup.h"
#include "tests/screens/ScreenTestSupport.h"

namespace ScreenTests {
namespace {

using Engine::LogType;
using Strings = std::vector<std::string>;

// Checks the order and the timing of what a screen goes through when a ScreenManager shows and
// hides it. The fixture's test screens write their hooks to a journal and stay in transition until
// the test calls FinishTransition, so the tests decide when a show or hide ends.
// AnimatedScreenTest adds two tween screens whose transitions end with frame time instead. Shows
// and hides hold tokens that block input, so the input state tells whether a transition is still
// open.
TEST_F(ScreenFixture, EveryScreenIsCreatedOnceAtStartAndLeftInactive) {
  Frame();
  for (TestScreen* s : std::vector<TestScreen*>{&shop, &settings, &popupA, &popupB}) {
    EXPECT_EQ(s->createdCount, 1) << s->gameObject().name;
    EXPECT_FALSE(s->gameObject().activeSelf()) << s->gameObject().name;
  }
  // Home is checked apart from the others: it is shown in the first frame and so is active
  // already.
  EXPECT_EQ(home.createdCount, 1);
  EXPECT_TRUE(home.gameObject().activeSelf());
  manager->CheckScreensInScene();  // known screens are not initialised again
  EXPECT_EQ(shop.createdCount, 1);
}

TEST_F(ScreenFixture, HooksRunInTheirOrderAndTheFirstLoadOnlyOnce) {
  Frame();
  // All screens are created before the first one is shown. Home.OnAppeared is not in the list yet,
  // because it waits for FinishTransition.
  EXPECT_EQ(journal, (Strings{"Home.Created", "Shop.Created", "Settings.Created", "PopupA.Created",
                              "PopupB.Created", "Home.DoShow", "Home.OnFirstLoad",
                              "Home.OnAppearing", "Home.OnTransitionCompleted"}));
  journal.clear();
  home.FinishTransition();
  // The old screen starts to hide before the new one shows, but their ends are independent. Shop
  // is finished first here, so Shop.OnAppeared comes before Home.OnDisappeared.
  manager->GoToScreen(&shop);
  shop.FinishTransition();
  home.FinishTransition();
  EXPECT_EQ(journal,
            (Strings{"Home.OnAppeared", "Home.OnDisappearing", "Home.DoHide", "Shop.DoShow",
                     "Shop.OnFirstLoad", "Shop.OnAppearing", "Shop.OnTransitionCompleted",
                     "Shop.OnAppeared", "Home.OnDisappeared"}));
  journal.clear();
  manager->NavigateBack();
  // Home.OnFirstLoad is missing this time, as Home has been shown before.
  EXPECT_EQ(journal, (Strings{"Shop.OnDisappearing", "Shop.DoHide", "Home.DoShow",
                              "Home.OnAppearing", "Home.OnTransitionCompleted"}));
  EXPECT_TRUE(home.restoredFromBackstack());
  EXPECT_TRUE(home.isAppearing());
  EXPECT_TRUE(shop.isDisappearing());
  EXPECT_FALSE(shop.isShown());
}

TEST_F(ScreenFixture, AHookThatThrowsIsLoggedAndTheLifecycleGoesOn) {
  shop.throwOnAppearing = true;
  Started();
  LogCapture log;
  manager->GoToScreen(&shop);
  // The exception ends up in the log with its text and does not reach the caller of GoToScreen.
  EXPECT_EQ(log.Of(LogType::Exception), Strings{"appearing failed"});
  EXPECT_EQ(Displayed(), "Shop");
  EXPECT_TRUE(shop.isAppearing());
  FinishTransitions();
  EXPECT_TRUE(manager->IsUIInputEnabled());
  shop.Dismiss();  // dismissable: the flags after the failed hook were still set
  EXPECT_EQ(Displayed(), "Home");
}

TEST_F(ScreenFixture, TheCanvasIsSwitchedOffWhenItsLastScreenHasDisappeared) {
  Started();
  manager->ShowPopup(&popupA);
  FinishTransitions();
  Frames(0.5f);
  manager->NavigateBack();
  FinishTransitions();
  Frames(0.5f);
  EXPECT_TRUE(canvasObject.activeSelf()) << "Home is still active on it";
  Tamsel::ScreenManager::DisableCanvasIfNotActive(*canvasObject.GetComponent<Engine::Canvas>());
  EXPECT_TRUE(canvasObject.activeSelf());
  // Home is the displayed screen and would stay active, so it is switched off by hand. Only with
  // no active screen left does the same call switch the canvas off.
  home.gameObject().SetActive(false);
  Tamsel::ScreenManager::DisableCanvasIfNotActive(*canvasObject.GetComponent<Engine::Canvas>());
  EXPECT_FALSE(canvasObject.activeSelf());
}

TEST_F(ScreenFixture, TheBackdropFadesInAndOutOverItsDuration) {
  Started();
  manager->ShowPopup(&popupA);
  FinishTransitions();
  EXPECT_TRUE(backdrop->gameObject().activeSelf());
  Frames(0.15f);
  // The bounds are wide because only a value between the two ends matters here, not the exact
  // curve. After 0.15 + 0.2 = 0.35 s the fade must be complete.
  const float half = backdrop->canvasGroup().alpha;
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 0.99f);
  Frames(0.2f);
  EXPECT_FLOAT_EQ(backdrop->canvasGroup().alpha, 1);
  manager->NavigateBack();
  EXPECT_TRUE(backdrop->gameObject().activeSelf()) << "still fading out";
  Frames(0.35f);
  EXPECT_FLOAT_EQ(backdrop->canvasGroup().alpha, 0);
  EXPECT_FALSE(backdrop->gameObject().activeSelf());
}

// Neither class adds anything, so the tests below see the behaviour of the tween screens
// themselves.
class FadeScreen : public Tamsel::TweenFadeGUIScreen {};
class SlideScreen : public Tamsel::TweenSlideGUIScreen {};

// Animated screens under the fixture's canvas.
class AnimatedScreenTest : public ScreenFixture {
 protected:
  AnimatedScreenTest() {
    Engine::GameObject& f = scene.CreateGameObject("Fade", canvasObject);
    f.AddComponent<Engine::RectTransform>();
    fade = &f.AddComponent<FadeScreen>();
    f.SetActive(false);
    Engine::GameObject& s = scene.CreateGameObject("Slide", canvasObject);
    slideRect = &s.AddComponent<Engine::RectTransform>();
    // The width of 320 is the distance that the slide test expects the screen to travel.
    slideRect->sizeDelta = {320, 480};
    slide = &s.AddComponent<SlideScreen>();
    s.SetActive(false);
  }
  FadeScreen* fade = nullptr;
  SlideScreen* slide = nullptr;
  Engine::RectTransform* slideRect = nullptr;
};

TEST_F(AnimatedScreenTest, AFadeStartsAFrameLaterAndHoldsInputUntilItEnds) {
  Started();
  manager->GoToScreen(fade);
  // Home's hide ends only with this call. Left open, it could keep input blocked, and the input
  // checks below would say nothing about the fade.
  home.FinishTransition();
  auto& group = *fade->gameObject().GetComponent<Engine::CanvasGroup>();
  EXPECT_EQ(group.alpha, 0);
  Frame(0.05f);  // the wait ends after this frame's routines; the fade plays from here
  EXPECT_LT(group.alpha, 0.5f);
  EXPECT_FALSE(manager->IsUIInputEnabled());
  Frames(0.15f);
  EXPECT_GT(group.alpha, 0);
  EXPECT_LT(group.alpha, 1);
  EXPECT_FALSE(manager->IsUIInputEnabled());
  // 0.05 + 0.15 + 0.25 = 0.45 s in all, which is past the end of the fade. Input comes back
  // together with the full alpha.
  Frames(0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_TRUE(manager->IsUIInputEnabled());
  EXPECT_FALSE(fade->isAppearing());

  manager->NavigateBack();  // fades out over 0.1 s
  home.FinishTransition();
  EXPECT_FALSE(manager->IsUIInputEnabled());
  Frames(0.15f);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_TRUE(manager->IsUIInputEnabled());
}

TEST_F(AnimatedScreenTest, ASlideComesInFromOneWidthRightAndLeavesToOneWidthLeft) {
  Started();
  manager->GoToScreen(slide);
  home.FinishTransition();
  // The first frame only ends the wait before the animation, as with the fade. The second moves
  // the screen part of the way from 320 towards 0.
  Frame(0.05f);
  Frame(0.05f);
  EXPECT_GT(slideRect->anchoredPosition->x, 0);
  EXPECT_LT(slideRect->anchoredPosition->x, 320);
  Frames(0.5f);
  EXPECT_EQ(slideRect->anchoredPosition, Engine::Vector2(0, 0));
  EXPECT_TRUE(manager->IsUIInputEnabled());
  manager->NavigateBack();
  home.FinishTransition();
  Frames(0.55f);
  // Going back does not reverse the way in: the screen goes on to the left, from 0 to -320, and is
  // then deactivated.
  EXPECT_EQ(slideRect->anchoredPosition, Engine::Vector2(-320, 0));
  EXPECT_FALSE(slide->gameObject().activeSelf());
  EXPECT_TRUE(manager->IsUIInputEnabled());
}

TEST_F(AnimatedScreenTest, AShowAndAHideInOneFrameReleaseBothTokensWithoutTheAppear) {
  Started();
  manager->GoToScreen(fade);
  home.FinishTransition();
  manager->NavigateBack();
  home.FinishTransition();
  auto& group = *fade->gameObject().GetComponent<Engine::CanvasGroup>();
  float highest = group.alpha;
  // 20 frames of 0.05 s make one second, longer than both animations together. The highest alpha
  // is kept, so an appear that played for even a few frames would be noticed.
  for (int i = 0; i < 20; ++i) {
    Frame(0.05f);
    highest = std::max(highest, group.alpha.get());
  }
  EXPECT_EQ(highest, 0) << "the appear animation never plays";
  EXPECT_TRUE(manager->IsUIInputEnabled());
  EXPECT_FALSE(fade->isAppearing());
  EXPECT_FALSE(fade->isDisappearing());
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_EQ(Displayed(), "Home");
}

TEST_F(AnimatedScreenTest, ANewTransitionRunsThePlayingOneToItsEndFirst) {
  Started();
  manager->GoToScreen(fade);
  home.FinishTransition();
  Frame(0.05f);
  Frame(0.05f);  // fading in
  // The fade-in is part of the way when the hide begins. It is completed at once, which must
  // release the show's token and no other.
  manager->NavigateBack();
  home.FinishTransition();
  EXPECT_FALSE(fade->isAppearing()) << "the appear's completion ran";
  EXPECT_FALSE(manager->IsUIInputEnabled()) << "and left the hide's token in place";
  Frame(0.05f);
  EXPECT_FALSE(manager->IsUIInputEnabled()) << "still fading out";
  // 0.05 + 0.2 = 0.25 s covers the wait of a frame and the fade-out of 0.1 s.
  Frames(0.2f);
  EXPECT_TRUE(manager->IsUIInputEnabled());
  EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(AnimatedScreenTest, AShowDuringAHideKeepsInputBlockedUntilTheShowEnds) {
  Started();
  manager->GoToScreen(fade);
  home.FinishTransition();
  // Lets the first fade-in end and release its token, so that only the hide is open when the
  // screen is shown again.
  Frames(0.5f);
  manager->NavigateBack();  // fade out over 0.1 s
  home.FinishTransition();
  // The hide's token and the new show's token are now both held. Ending the hide early must
  // release only its own, and must not leave the screen deactivated under the new show.
  manager->GoToScreen(fade);  // back before the fade-out ended
  home.FinishTransition();
  Frame(0.02f);  // the hide is run to its end as the new appear starts
  EXPECT_FALSE(manager->IsUIInputEnabled()) << "the show's token is still held";
  EXPECT_TRUE(fade->gameObject().activeSelf());
  Frames(0.4f);
  EXPECT_TRUE(manager->IsUIInputEnabled());
  EXPECT_FLOAT_EQ(fade->gameObject().GetComponent<Engine::CanvasGroup>()->alpha, 1);
}

}  // namespace
}  // namespace ScreenTests
