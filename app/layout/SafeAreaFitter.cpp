// SafeAreaFitter: binding to the banner room and the size observer, and the anchor computation.
#include "app/layout/SafeAreaFitter.h"

#include <cmath>

#include "app/layout/IBannerPlaceholderSource.h"
#include "app/layout/ScreenSizeObserver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"

namespace Tamsel::Utils {

namespace {
// Keeps a rectangle's anchors on the screen's safe area, less the room reserved for a banner. Bind
// subscribes to two triggers: a banner height change goes through CheckPlaceholderHeight, which
// drops differences below this tolerance, and a screen size change goes straight to ApplySafeArea.
// ApplySafeArea stores the height it used, which is what the next check compares with. Unbind
// undoes the subscriptions when the component is disabled.
constexpr float kPlaceholderTolerance = 0.001f;
}

SafeAreaFitter::SafeAreaFitter(const SafeAreaFitter& other)
    : Engine::Component(other), SafeAreaFitterSettings(other) {}

// Looked up on every call, so callers must expect null and a source that has since been replaced.
IBannerPlaceholderSource* SafeAreaFitter::PlaceholderSource() const {
  return scene().FindObjectOfType<IBannerPlaceholderSource>(true);
}

void SafeAreaFitter::OnEnable() {
  Bind();
}

void SafeAreaFitter::Start() {
  Bind();
  // Needed even after Bind, whose check applies nothing when the banner height has not changed.
  ApplySafeArea();
}

void SafeAreaFitter::OnDisable() {
  Unbind();
}

// Runs at enabling and again at the start step: a manager woken after this component's
// enabling is found by the second pass.
void SafeAreaFitter::Bind() {
  if (!scene().running()) return;
  if (!_adsManagerEventBound) {
    if (IBannerPlaceholderSource* source = PlaceholderSource()) {
      _sourceSubscription =
          source->SubscribePlaceholderHeightChanged([this] { CheckPlaceholderHeight(); });
      _adsManagerEventBound = true;
    }
  }
  if (!_screenSizeObserverEventBound) {
    if (ScreenSizeObserver* observer = ScreenSizeObserver::Instance()) {
      _observerSubscription = observer->SizeChanged.Subscribe([this] { ApplySafeArea(); });
      _screenSizeObserverEventBound = true;
    }
  }
  CheckPlaceholderHeight();
}

// A source or observer that is already gone took its handlers with it; the handles then hold
// nothing.
void SafeAreaFitter::Unbind() {
  _sourceSubscription.Reset();
  _adsManagerEventBound = false;
  _observerSubscription.Reset();
  _screenSizeObserverEventBound = false;
}

void SafeAreaFitter::CheckPlaceholderHeight() {
  const IBannerPlaceholderSource* source = PlaceholderSource();
  const float height = source ? source->SafeAreaFitterPlaceholderHeight() : 0;
  if (std::fabs(height - _adPlaceholderHeight) < kPlaceholderTolerance) return;
  ApplySafeArea();
}

void SafeAreaFitter::ApplySafeArea() {
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  Engine::Rect area = Engine::Screen::safeArea();

  if (const IBannerPlaceholderSource* source = PlaceholderSource(); source && scene().running()) {
    // Stored even when no edge is chosen, so that CheckPlaceholderHeight does not see the same
    // height as a change.
    _adPlaceholderHeight = source->SafeAreaFitterPlaceholderHeight();
    const float p = _adPlaceholderHeight;
    if (const auto edge = source->BannerPlaceholderEdge()) {
      if (*edge == IBannerPlaceholderSource::BannerEdge::Bottom) {
        // y is the bottom edge. On a 1000x2000 screen with a safe area from 100 to 1900, a
        // 200-pixel bottom banner gives y = 300 and height 1600, so the vertical anchors are 0.15
        // and 0.95; a top banner gives 0.05 and 0.85.
        area.y += p;  // the top edge stays where it is
        area.height -= p;
      } else {
        area.height -= p;
      }
    }
  }

  const float width = static_cast<float>(Engine::Screen::width());
  const float height = static_cast<float>(Engine::Screen::height());
  // With no offset and no extra size, the anchors alone decide the rectangle.
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, 0};
  // Anchors are fractions of the screen; a side that is switched off stays at 0 or 1, the full
  // extent.
  rect->anchorMin = {applyLeft ? area.x / width : 0, applyBottom ? area.y / height : 0};
  rect->anchorMax = {applyRight ? (area.x + area.width) / width : 1,
                     applyTop ? (area.y + area.height) / height : 1};
}

}  // namespace Tamsel::Utils
