// The pager on a real scroll view: measuring, page positions, snapping after slow and quick drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/widgets/ScrollViewPager.h"
#include "platform/engine/ScrollRect.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace WidgetTests {
namespace {

using Engine::Vector2;

// A 200 x 100 pager in the middle of the canvas with five pages of at most 200 wide: the page
// content positions are 400, 200, 0, -200 and -400.
class PagerTest : public UIFixture {
 protected:
  // The scroll rect gets its content and its horizontal-only setting before the pager joins it on
  // the same object. The listener counts page changes for the swipe test.
  PagerTest() {
    Engine::GameObject& view = Element("Pager", {200, 200}, {200, 100});
    Engine::GameObject& c = scene.CreateGameObject("Content", view);
    content = &c.AddComponent<Engine::RectTransform>();
    scroll = &view.AddComponent<Engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    pager = &view.AddComponent<Tamsel::ScrollViewPager>();
    pager->CurrentPageChanged.AddListener([this] { ++pageChanges; });
  }
  // A frame runs before Setup, and half a second after it, so tests start with the pager measured
  // and resting on page 0.
  void SetUp() override {
    UIFixture::SetUp();
    Frame();
    pager->Setup(5, 200);
    Frames(0.5f);
  }
  // Drags from the middle by `dx` pixels in steps of `step` pixels per 0.02 s frame.
  void Drag(float dx, float step) {
    Vector2 at{200, 200};
    Down(at);
    // Adding 0.5 rounds to the nearest whole number of moves: 100 pixels in steps of 10 give 10.
    // The step must be greater than zero.
    const int steps = static_cast<int>(std::fabs(dx) / step + 0.5f);
    for (int i = 0; i < steps; ++i) {
      at.x += dx < 0 ? -step : step;
      MoveTo(at);
    }
    // The pointer is still down on return. Tests pass this position to Up, so that lifting adds no
    // movement of its own.
    release = at;
  }
  // Moves the held pointer until the content sits at normalised position `target`, slowly.
  void DragSlowlyTo(float target) {
    Drag(-20, 2);
    // The limit ends the loop even if the target is never met; 400 moves of 2 pixels cover the
    // whole 800 pixel range.
    for (int i = 0; i < 400 && std::fabs(scroll->horizontalNormalizedPosition() - target) > 1e-4;
         ++i) {
      // Content of 1000 in a view of 200 can travel 800 pixels, which turns the normalised
      // difference into pixels: 0.1 is 80.
      const float missing = (target - scroll->horizontalNormalizedPosition()) * 800;
      // The normalised position grows as the content moves left, hence the subtraction. The clamp
      // keeps the drag slow and shortens the last move so it does not overshoot.
      release.x -= std::clamp(missing, -2.0f, 2.0f);
      MoveTo(release);
    }
    Frames(0.6f);  // still: no recent positions are left
  }
  void Settle() { Frames(2); }

  Engine::RectTransform* content = nullptr;
  Engine::ScrollRect* scroll = nullptr;
  Tamsel::ScrollViewPager* pager = nullptr;
  Vector2 release;
  int pageChanges = 0;
};

TEST_F(PagerTest, MeasuresPagesAndStartsOnTheFirst) {
  EXPECT_EQ(pager->PageCount(), 5);
  EXPECT_EQ(pager->PageSize(), (Vector2{200, 100}));
  // A page as wide as the pager fills it at rest, but between two positions parts of two pages
  // show.
  EXPECT_EQ(pager->MaxSimultaneousPagesDisplayed(), 2);
  EXPECT_EQ(content->sizeDelta, (Vector2{1000, 100}));
  EXPECT_FLOAT_EQ(content->anchoredPosition->x, 400);
  EXPECT_EQ(pager->CurrentPage(), 0);
  EXPECT_EQ(pager->FirstDisplayedPage(), 0);
  EXPECT_EQ(pager->LastDisplayedPage(), 0);
  // Page 2 is the middle one of five, so its rectangle is centred on the content's origin.
  EXPECT_EQ(pager->GetPageRect(2), (Engine::Rect{-100, -50, 200, 100}));
  EXPECT_FALSE(scroll->inertia);
}

TEST_F(PagerTest, NarrowerPagesLeaveRoomToCentreTheEnds) {
  pager->Setup(5, 150);
  EXPECT_EQ(pager->MaxSimultaneousPagesDisplayed(), 3);
  EXPECT_EQ(content->sizeDelta, (Vector2{800, 100}));  // 5 x 150 + 50
  pager->ScrollToPage(0, false);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  pager->ScrollToPage(4, false);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  Frame();
  // The last 200 of 800 units are in view, from 600 on. Pages start 25 units in, so page 3 spans
  // 475 to 625 and its last 25 units still show beside page 4.
  EXPECT_EQ(pager->FirstDisplayedPage(), 3);
  EXPECT_EQ(pager->LastDisplayedPage(), 4);
}

// Pages 0 wide (measured before Setup, or a pager with no width) keep the count at its floor of
// two, and a page far narrower than the pager keeps it within int.
TEST_F(UIFixture, APagerWithoutPageWidthMeasuresWithoutDividingByZero) {
  struct Case {
    const char* name;
    float pagerWidth;
    int setupPages;  // 0: never set up
    float pageMaxWidth;
    int maxDisplayed;
    Vector2 pageSize;
  };
  const Case cases[] = {
      {"measured before Setup", 200, 0, 0, 2, {0, 100}},
      {"a pager of no width", 0, 3, 200, 2, {0, 100}},
      {"pages far narrower than the pager",
       200,
       3,
       1e-30f,
       std::numeric_limits<int>::max(),
       {1e-30f, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject& view = Element(c.name, {200, 200}, {c.pagerWidth, 100});
    auto& content = scene.CreateGameObject("Content", view).AddComponent<Engine::RectTransform>();
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.content = &content;
    scroll.vertical = false;
    auto& pager = view.AddComponent<Tamsel::ScrollViewPager>();
    int measured = 0;
    pager.MeasurementsChanged.AddListener([&] { ++measured; });
    // The first case skips Setup, so the pager measures itself during the frames below.
    if (c.setupPages > 0) pager.Setup(c.setupPages, c.pageMaxWidth);
    Frame();
    Frame();
    // The listener is attached before Setup, so neither Setup nor the frames after it may raise
    // the event. Without Setup it comes once, and the second frame must not repeat it.
    EXPECT_EQ(measured, c.setupPages > 0 ? 0 : 1);
    EXPECT_EQ(pager.MaxSimultaneousPagesDisplayed(), c.maxDisplayed);
    EXPECT_EQ(pager.PageSize(), c.pageSize);
    EXPECT_EQ(pager.CurrentPage(), 0);
    EXPECT_EQ(pager.FirstDisplayedPage(), 0);
    pager.ScrollToPage(2, true);
    Frames(0.5f);
    EXPECT_GE(pager.CurrentPage(), 0);
    // With no pages the upper bound would be -1; the maximum holds it at 0, so page 0 is expected
    // even for an empty pager.
    EXPECT_LE(pager.CurrentPage(), std::max(c.setupPages - 1, 0));
    scene.Destroy(view);
    Frame();
  }
}

struct SlowRelease {
  float normalized;
  int page;
};

class PagerSlowReleaseTest : public PagerTest, public testing::WithParamInterface<SlowRelease> {};

TEST_P(PagerSlowReleaseTest, SnapsToTheNearestPageWithHalvesToTheEvenOne) {
  DragSlowlyTo(GetParam().normalized);
  // Checks that the drag really arrived before the release, since a wrong start would make the
  // snapped page meaningless.
  ASSERT_NEAR(scroll->horizontalNormalizedPosition(), GetParam().normalized, 1e-3);
  Up(release);
  Settle();
  EXPECT_EQ(pager->CurrentPage(), GetParam().page);
  // Page n rests at 400 - 200n, so page 4 ends at -400.
  EXPECT_NEAR(content->anchoredPosition->x, 400 - 200 * GetParam().page, 1e-3);
}

// Multiplied by 4, the last page's index, the positions are 2.5, 3.5, 1.2 and 0.4. That 2.5 goes
// to 2 while 3.5 goes to 4 tells rounding to even from rounding halves always up or always down.
INSTANTIATE_TEST_SUITE_P(Pager, PagerSlowReleaseTest,
                         testing::Values(SlowRelease{0.625f, 2}, SlowRelease{0.875f, 4},
                                         SlowRelease{0.3f, 1}, SlowRelease{0.1f, 0}));

TEST_F(PagerTest, AQuickSwipeLeftMovesToTheNextPage) {
  Drag(-100, 10);  // 100 px in a tenth of a second, far less than half a page
  // Below 0.5 the nearest page is still 0, so page 1 at the end can come only from the swipe's
  // speed.
  EXPECT_LT(scroll->horizontalNormalizedPosition() * 4, 0.5f);
  Up(release);
  Settle();
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_EQ(pageChanges, 1);
}

TEST_F(PagerTest, AQuickSwipeRightStaysOnTheCurrentPage) {
  pager->ScrollToPage(2, false);
  // Dragging right goes back towards lower pages, by at most 100 of the 200 pixels between two
  // positions; the quick release then ends on page 1, not on the starting page 2.
  Drag(100, 10);
  Up(release);
  Settle();
  EXPECT_EQ(pager->CurrentPage(), 1) << "the page in view when the swipe ends";
}

TEST_F(PagerTest, ScrollToPageClampsToThePageRange) {
  // Without animation the clamped page and position hold at once; the animated call below needs
  // Settle first.
  pager->ScrollToPage(9, false);
  EXPECT_EQ(pager->CurrentPage(), 4);
  EXPECT_FLOAT_EQ(content->anchoredPosition->x, -400);
  pager->ScrollToPage(-3, true);
  Settle();
  EXPECT_EQ(pager->CurrentPage(), 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition->x, 400);
}

TEST_F(PagerTest, ANewSizeMeasuresAgainAndReturnsToThePage) {
  int measured = 0;
  pager->MeasurementsChanged.AddListener([&] { ++measured; });
  pager->ScrollToPage(3, false);
  pager->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta = {300, 100};
  Settle();
  // Many frames pass in Settle, yet one change of size must raise just one event.
  EXPECT_EQ(measured, 1);
  EXPECT_EQ(pager->PageSize(), (Vector2{200, 100}));
  EXPECT_EQ(pager->CurrentPage(), 3);
  // Pages stay at their maximum of 200, so the content is 5 x 200 plus the 100 by which the pager
  // is now wider than a page.
  EXPECT_EQ(content->sizeDelta, (Vector2{1100, 100}));
}

}  // namespace
}  // namespace WidgetTests
