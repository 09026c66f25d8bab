// The three scaling modes of CustomCanvasScaler and how they reach the canvas.
#include "app/layout/CustomCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace Tamsel::Utils {

// Works out a scale factor and a reference pixels-per-unit value for a root canvas and writes them
// when they differ from the last ones written. OnEnable finds the canvas, and Handle, run then and
// on every Update, picks one handler by render mode and scale mode. All handlers end in the two
// setters, which hold the remembered values; OnDisable uses the same setters to put the canvas
// back.
CustomCanvasScaler::CustomCanvasScaler(const CustomCanvasScaler& other)
    : Engine::Component(other), CustomCanvasScalerSettings(other) {}

float CustomCanvasScaler::UnitsPerInch(Unit unit) {
  switch (unit) {
    case Unit::Centimeters:
      return 2.54f;
    case Unit::Millimeters:
      return 25.4f;
    case Unit::Inches:
      return 1;
    case Unit::Points:
      return 72;
    case Unit::Picas:
      return 6;
  }
  return 1;
}

void CustomCanvasScaler::OnEnable() {
  m_Canvas = gameObject().GetComponent<Engine::Canvas>();
  Handle();
}

void CustomCanvasScaler::Update() {
  Handle();
}

void CustomCanvasScaler::OnDisable() {
  SetScaleFactor(1);
  SetReferencePixelsPerUnit(100);
}

void CustomCanvasScaler::Handle() {
  // A nested canvas is left alone.
  if (!m_Canvas || !m_Canvas->isRootCanvas()) return;
  // Tested before the scale mode, which has no effect on a world-space canvas.
  if (m_Canvas->renderMode == Engine::Canvas::RenderMode::WorldSpace) {
    HandleWorldCanvas();
    return;
  }
  switch (m_UiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      HandleConstantPixelSize();
      break;
    case ScaleMode::ScaleWithScreenSize:
      HandleScaleWithScreenSize();
      break;
    case ScaleMode::ConstantPhysicalSize:
      HandleConstantPhysicalSize();
      break;
  }
}

void CustomCanvasScaler::HandleWorldCanvas() {
  SetScaleFactor(m_DynamicPixelsPerUnit);
  SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CustomCanvasScaler::HandleConstantPixelSize() {
  SetScaleFactor(m_ScaleFactor);
  SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CustomCanvasScaler::HandleScaleWithScreenSize() {
  const float width = static_cast<float>(Engine::Screen::width());
  const float height = static_cast<float>(Engine::Screen::height());
  float dpi = Engine::Screen::dpi();
  // A density below 1 counts as unknown; used as it is, it would shrink the minimum width below to
  // almost nothing.
  if (dpi < 1) dpi = m_FallbackScreenDPI;

  float scale = 1;
  switch (m_ScreenMatchMode) {
    case ScreenMatchMode::Expand:
      // The smaller ratio keeps the whole reference area on screen: 1200x600 against 800x600 gives
      // min(1.5, 1) = 1, where Shrink gives 1.5 and lets the height overflow.
      scale = std::min(width / m_ReferenceResolution.x, height / m_ReferenceResolution.y);
      break;
    case ScreenMatchMode::Shrink:
      scale = std::max(width / m_ReferenceResolution.x, height / m_ReferenceResolution.y);
      break;
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Very wide screens count as m_MaxVScreenRatio wide; narrow ones as at least
      // m_MinDipWidth, but never wider than they are.
      float effectiveWidth = width;
      // With a ratio of 1, a 1000x500 screen is matched as if it were 500 wide.
      if (width / height > m_MaxVScreenRatio) effectiveWidth = m_MaxVScreenRatio * height;
      // One DIP is 1/160 inch, so 320 DIP at 320 dpi is 640 pixels. The 500 from the example above
      // is then raised to 640, as the real width of 1000 allows it.
      const float minWidth = dpi / 160 * m_MinDipWidth;
      if (effectiveWidth < minWidth) effectiveWidth = std::min(minWidth, width);
      const double logWidth =
          std::log2(static_cast<double>(effectiveWidth) / m_ReferenceResolution.x);
      const double logHeight = std::log2(static_cast<double>(height) / m_ReferenceResolution.y);
      const double t = std::clamp(static_cast<double>(m_MatchWidthOrHeight), 0.0, 1.0);
      // Blending the logarithms treats doubling and halving alike: a width ratio of 2 and a height
      // ratio of 0.5 at t = 0.5 give 1, where a plain average would give 1.25.
      scale = static_cast<float>(std::pow(2.0, logWidth + (logHeight - logWidth) * t));
      break;
    }
  }
  SetScaleFactor(scale);
  SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CustomCanvasScaler::HandleConstantPhysicalSize() {
  float dpi = Engine::Screen::dpi();
  if (dpi == 0) dpi = m_FallbackScreenDPI;
  const float unitsPerInch = UnitsPerInch(m_PhysicalUnit);
  // At 144 dpi with points the scale is 144 / 72 = 2, so one canvas unit is one point; the
  // reference value is then 72 * 100 / 96 = 75 with the default settings.
  SetScaleFactor(dpi / unitsPerInch);
  SetReferencePixelsPerUnit(unitsPerInch * m_ReferencePixelsPerUnit / m_DefaultSpriteDPI);
}

void CustomCanvasScaler::SetScaleFactor(float scaleFactor) {
  if (!m_Canvas || scaleFactor == m_PrevScaleFactor) return;
  // The default of -1 switches the cap off. With a cap of 2, a request for 3 writes 2, and 2 is
  // the value remembered.
  if (m_MaxScaleFactor > 0 && m_MaxScaleFactor < scaleFactor) scaleFactor = m_MaxScaleFactor;
  m_Canvas->scaleFactor = scaleFactor;
  m_PrevScaleFactor = scaleFactor;
}

void CustomCanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit) {
  if (!m_Canvas || referencePixelsPerUnit == m_PrevReferencePixelsPerUnit) return;
  m_Canvas->referencePixelsPerUnit = referencePixelsPerUnit;
  m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace Tamsel::Utils
