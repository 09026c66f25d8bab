// ScrollViewPager: measuring, snapping animation, displayed pages and the swipe rule.
#include "app/widgets/ScrollViewPager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Time.h"

namespace Tamsel {

// Keeps a scroll view's content on whole pages and reports when the current page, the displayed
// pages or the sizes change. Setup or a changed pager size leads to Measure, which fills
// _pagePositions with the content position that centres each page. Drags and ScrollToPage only
// choose a page in _animateToPage, where a negative value means no animation, and Update then
// eases the content there frame by frame. A jump without animation moves the content at once.
Engine::ScrollRect* ScrollViewPager::ScrollView() const {
  return gameObject().GetComponent<Engine::ScrollRect>();
}

Engine::RectTransform* ScrollViewPager::Container() const {
  Engine::ScrollRect* view = ScrollView();
  return view ? view->content : nullptr;
}

Engine::Vector2 ScrollViewPager::PagerSize() const {
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  return rect ? rect->size() : Engine::Vector2{};
}

float ScrollViewPager::PagerWidth() const {
  return PagerSize().x;
}

// With no pages the upper bound is held at 0, because std::clamp needs a range that is not
// reversed; the result is then page 0, which does not exist, so callers check for it.
int ScrollViewPager::ClampPage(int page) const {
  return std::clamp(page, 0, std::max(_pageCount - 1, 0));
}

void ScrollViewPager::Setup(int pageCount, float pageMaxWidth) {
  _pageCount = std::max(pageCount, 0);
  _pageMaxWidth = pageMaxWidth;
  Measure();
  // The scroll position is set after Measure because it is relative to the content width that
  // Measure has just given.
  if (Engine::ScrollRect* view = ScrollView()) view->SetHorizontalNormalizedPosition(0);
}

void ScrollViewPager::Measure() {
  const Engine::Vector2 size = PagerSize();
  const float W = size.x, H = size.y;
  _availableSpace = size;
  const float p = std::min(_pageMaxWidth, W);
  // Before Setup, or in a pager with no width, pages are 0 wide: the count stays at its floor
  // instead of dividing by zero (and a huge ratio stays within int).
  double across = 1;
  if (p > 0 && W / p > 1)
    across = std::min(std::ceil(static_cast<double>(W) / p),
                      static_cast<double>(std::numeric_limits<int>::max() - 1));
  // One page more than fits, since a scrolled view can show parts at both ends: a 250 wide pager
  // with 100 wide pages gets ceil(2.5) + 1 = 4.
  _maxSimultaneousPagesDisplayed = static_cast<int>(across) + 1;
  _pageSize = {p, H};
  Engine::RectTransform* content = Container();
  if (!content) return;
  const int n = _pageCount;
  // The content first gets the bare width of its pages, as the positions below are worked out from
  // that rect; the side room is added only after the loop.
  content->sizeDelta = {p * n, H};
  const Engine::Rect r = content->rect();
  _pagePositions.assign(static_cast<std::size_t>(n), {});
  for (int i = 0; i < n; ++i) {
    const float share = n < 2 ? 0.0f : static_cast<float>(i) / n;
    // Positions fall as the page number rises, because the content moves left to show later pages:
    // three 100 wide pages give 100, 0 and -100.
    _pagePositions[static_cast<std::size_t>(i)] = {r.x + r.width - p * n * share - p / 2, 0};
  }
  content->sizeDelta.edit()->x += W - p;
}

void ScrollViewPager::Update() {
  Engine::ScrollRect* view = ScrollView();
  if (view) view->inertia = false;
  const Engine::Vector2 size = PagerSize();
  if (std::fabs(size.x - _availableSpace.x) > 0.001f ||
      std::fabs(size.y - _availableSpace.y) > 0.001f) {
    Measure();
    MeasurementsChanged.Raise();
    // New sizes move every page position, so the pager heads for its current page again. A running
    // animation keeps its page number and picks up the new position by itself.
    if (_pageCount > 0 && _animateToPage < 0) _animateToPage = CurrentPage();
  }
  Animate();
  UpdateDisplayedPages();
}

void ScrollViewPager::Animate() {
  if (_animateToPage < 0) return;
  if (_animateToPage >= _pageCount) {
    _animateToPage = -1;
    return;
  }
  Engine::RectTransform* content = Container();
  if (!content) return;
  const Engine::Vector2 target = _pagePositions[static_cast<std::size_t>(_animateToPage)];
  // The step covers a share of the remaining way: at 0.02 s a fifth of it, from 0.1 s upwards all
  // of it. The clamp keeps a long frame from overshooting.
  const float f = std::clamp(Engine::Time::deltaTime() * 10, 0.0f, 1.0f);
  Engine::Vector2 position = content->anchoredPosition;
  position = position + (target - position) * f;
  if ((target - position).Length() < 0.05f) {
    position = target;
    _animateToPage = -1;
    content->anchoredPosition = position;
    CheckCurrentPage();
    return;
  }
  content->anchoredPosition = position;
}

int ScrollViewPager::CurrentPage() const {
  Engine::ScrollRect* view = ScrollView();
  if (_pageCount <= 0 || !view) return 0;
  // Rounds down to the page on the left: with 5 pages, a scroll position of 0.6 is 2.4 and gives
  // page 2. OnEndDrag builds on this.
  return static_cast<int>(1e-9 + view->horizontalNormalizedPosition() * (_pageCount - 1));
}

void ScrollViewPager::CheckCurrentPage() {
  const int page = CurrentPage();
  if (page == _lastPage) return;
  _lastPage = page;
  CurrentPageChanged.Raise();
}

void ScrollViewPager::ScrollToPage(int page, bool animated) {
  page = ClampPage(page);
  if (animated) {
    _animateToPage = page;
    return;
  }
  // A pending animation would pull the content away from the page set here.
  _animateToPage = -1;
  Engine::RectTransform* content = Container();
  if (!content || _pagePositions.empty()) return;
  content->anchoredPosition = _pagePositions[static_cast<std::size_t>(page)];
  CheckCurrentPage();
}

// Finds the first page whose edge lies at or below x, relying on the falling positions. With pages
// at 100, 0 and -100 and a 250 wide pager at 0, x = 125 gives page 0 and x = -125 passes every
// edge and gives the last page, 2.
int ScrollViewPager::PageAt(float x, bool extendLeft) const {
  const float p = _pageSize.x;
  for (int i = 0; i < static_cast<int>(_pagePositions.size()); ++i) {
    const float px = _pagePositions[static_cast<std::size_t>(i)].x;
    const float edge = extendLeft ? px + p / 2 : px - p / 2;
    if (edge < x || std::fabs(edge - x) <= 0.01f) return extendLeft ? std::max(i - 1, 0) : i;
  }
  return std::max(static_cast<int>(_pagePositions.size()) - 1, 0);
}

void ScrollViewPager::UpdateDisplayedPages() {
  Engine::RectTransform* content = Container();
  if (!content) return;
  const float c = content->anchoredPosition->x;
  const float W = _availableSpace.x;
  const int first = PageAt(c + W / 2, false);
  const int last = PageAt(c - W / 2, true);
  if (first == _lastFirstPage && last == _lastLastPage) return;
  _lastFirstPage = first;
  _lastLastPage = last;
  DisplayedPagesChanged.Raise();
}

Engine::Rect ScrollViewPager::GetPageRect(int page) const {
  Engine::RectTransform* content = Container();
  const Engine::Rect r = content ? content->rect() : Engine::Rect{};
  const float p = _pageSize.x;
  // The rect here includes the side room, so half of it is skipped: for three 100 wide pages in a
  // 250 wide pager, page 0 starts at -225 + 75 = -150. The page number is not clamped.
  return {r.x + (_availableSpace.x - p) / 2 + p * page, r.y, _pageSize.x, _pageSize.y};
}

void ScrollViewPager::DropOldPositions() {
  const double oldest = Engine::Time::unscaledTimeAsDouble() - autoSwipeDetectionTimeInterval;
  std::erase_if(_dragPositions, [oldest](const auto& entry) { return entry.second < oldest; });
}

void ScrollViewPager::OnBeginDrag(Engine::PointerEventData&) {
  _animateToPage = -1;
  _dragPositions.clear();
}

void ScrollViewPager::OnDrag(Engine::PointerEventData& data) {
  CheckCurrentPage();
  DropOldPositions();
  _dragPositions.emplace_back(data.position, Engine::Time::unscaledTimeAsDouble());
}

void ScrollViewPager::OnEndDrag(Engine::PointerEventData& data) {
  // Dropping first makes the front entry the oldest one within the interval. If the pointer rested
  // longer than that, the list is empty and the nearest page wins.
  DropOldPositions();
  int target;
  const float moved = _dragPositions.empty() ? 0 : data.position.x - _dragPositions.front().first.x;
  if (!_dragPositions.empty() && moved > autoSwipeAboveDelta) {
    target = CurrentPage();
  } else if (!_dragPositions.empty() && moved < -autoSwipeAboveDelta) {
    // At 2.4 a swipe to the left goes on to page 3, while a swipe to the right takes the
    // rounded-down page 2.
    target = CurrentPage() + 1;
  } else {
    Engine::ScrollRect* view = ScrollView();
    const float position = view ? view->horizontalNormalizedPosition() * (_pageCount - 1) : 0;
    target = static_cast<int>(std::nearbyint(position));  // halves to the even page
  }
  _animateToPage = ClampPage(target);
}

}  // namespace Tamsel
