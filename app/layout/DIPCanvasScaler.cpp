// DIPCanvasScaler: the column width in DIP turned into a canvas scale factor.
#include "app/layout/DIPCanvasScaler.h"

#include <algorithm>

#include "app/layout/ScreenUtils.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace Tamsel::Utils {

// Computes a target width in pixels for the content column and divides it by the column's own
// width to get the canvas scale. Handle does this on enable and on every Update, and the two
// setters skip values equal to the last ones written.
DIPCanvasScaler::DIPCanvasScaler(const DIPCanvasScaler& other)
    : Engine::Component(other), DIPCanvasScalerSettings(other) {}

void DIPCanvasScaler::OnEnable() {
  _canvas = gameObject().GetComponent<Engine::Canvas>();
  // Read only here; later frames reuse this density until the component is enabled again.
  _screenDpiFactor = ScreenUtils::ScreenDpiFactor();
  Handle();
}

void DIPCanvasScaler::Update() {
  Handle();
}

void DIPCanvasScaler::OnDisable() {
  SetScaleFactor(1);
  SetReferencePixelsPerUnit(100);
}

void DIPCanvasScaler::Handle() {
  if (!_canvas || !_canvas->isRootCanvas() || !contentRoot) return;
  const Engine::Vector2 content = contentRoot->size();
  // A column without width has nothing to fit (and would give an infinite scale).
  if (content.x <= 0) return;

  const float width = static_cast<float>(Engine::Screen::width());
  const float height = static_cast<float>(Engine::Screen::height());
  const float f = _screenDpiFactor;
  const float available = width - 2 * f * xMarginDIP;
  const float maxWidth = f * maxWidthDIP;
  float target;
  // With f = 2, a 1000-pixel screen, margins of 20 and a maximum of 400 DIP, 920 is available and
  // the target is 800; a column 400 wide gets scale 2.
  if (available > maxWidth) {
    target = maxWidth;
  } else {
    const float minWidth = f * minWidthDIP;
    // Below the minimum the margins give way: a 600-pixel screen with a 640-pixel minimum uses all
    // 600.
    target = available < minWidth ? std::min(width, minWidth) : available;
  }
  float scale = target / content.x;
  // The smaller scale wins, so fitting the height can only narrow the column: height 500 on an
  // 800-pixel screen lowers 2 to 1.6.
  if (fitContentHeightInScreen && content.y > 0) scale = std::min(scale, height / content.y);
  SetScaleFactor(scale);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void DIPCanvasScaler::SetScaleFactor(float scaleFactor) {
  if (!_canvas || scaleFactor == _prevScaleFactor) return;
  _canvas->scaleFactor = scaleFactor;
  _prevScaleFactor = scaleFactor;
}

void DIPCanvasScaler::SetReferencePixelsPerUnit(float pixelsPerUnit) {
  if (!_canvas || pixelsPerUnit == _prevReferencePixelsPerUnit) return;
  _canvas->referencePixelsPerUnit = pixelsPerUnit;
  _prevReferencePixelsPerUnit = pixelsPerUnit;
}

}  // namespace Tamsel::Utils
