// ScrollViewPager: turns a horizontal scroll view into pages that snap into the middle.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/UIEvents.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Tamsel {

// On the scroll view's object. Pages are p = min(PageMaxWidth, pager width) wide; the content
// (anchored and pivoted at the pager's middle) is PageCount pages plus the room that lets the
// first and last page sit in the middle. A drag ends on the nearest page, or, when the pointer
// moved more than autoSwipeAboveDelta pixels within the last autoSwipeDetectionTimeInterval
// seconds, on the page in the swipe's direction. Inertia is off; the pager eases the content.
class ScrollViewPager : public Engine::Component,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
 public:
  float autoSwipeAboveDelta = 60;
  float autoSwipeDetectionTimeInterval = 0.5f;

  Tamsel::ServiceEvent<> CurrentPageChanged;
  Tamsel::ServiceEvent<> DisplayedPagesChanged;
  Tamsel::ServiceEvent<> MeasurementsChanged;

  int PageCount() const { return _pageCount; }
  float PageMaxWidth() const { return _pageMaxWidth; }
  Engine::Vector2 PageSize() const { return _pageSize; }
  int MaxSimultaneousPagesDisplayed() const { return _maxSimultaneousPagesDisplayed; }

  void Setup(int pageCount, float pageMaxWidth);
  void ScrollToPage(int page, bool animated);
  // In the content's local space.
  Engine::Rect GetPageRect(int page) const;
  int CurrentPage() const;
  int FirstDisplayedPage() const { return _lastFirstPage; }
  int LastDisplayedPage() const { return _lastLastPage; }
  float PagerWidth() const;
  Engine::RectTransform* Container() const;
  Engine::ScrollRect* ScrollView() const;

  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;

 protected:
  void Update() override;

 private:
  Engine::Vector2 PagerSize() const;
  void Measure();
  void Animate();
  void CheckCurrentPage();
  void UpdateDisplayedPages();
  int PageAt(float x, bool extendLeft) const;
  void DropOldPositions();
  int ClampPage(int page) const;

  int _pageCount = 0;
  float _pageMaxWidth = 0;
  Engine::Vector2 _pageSize;
  int _maxSimultaneousPagesDisplayed = 0;
  std::vector<Engine::Vector2> _pagePositions;
  int _animateToPage = 0;
  int _lastPage = 0, _lastFirstPage = 0, _lastLastPage = 0;
  Engine::Vector2 _availableSpace;
  std::vector<std::pair<Engine::Vector2, double>> _dragPositions;
};

}  // namespace Tamsel
