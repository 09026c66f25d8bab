// The general canvas scaler: constant pixel size, scaling with the screen, or physical size.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Canvas;
}

namespace Tamsel::Utils {

// Set with the scene; a copy of the scaler copies it whole. The scaler reaches these through
// its accessors.
struct CustomCanvasScalerSettings {
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
  float m_ReferencePixelsPerUnit = 100;
  float m_MaxScaleFactor = -1;
  float m_ScaleFactor = 1;
  Engine::Vector2 m_ReferenceResolution{800, 600};
  ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float m_MatchWidthOrHeight = 0;
  float m_MaxVScreenRatio = 1;
  float m_MinDipWidth = 320;
  Unit m_PhysicalUnit = Unit::Points;
  float m_FallbackScreenDPI = 96;
  float m_DefaultSpriteDPI = 96;
  float m_DynamicPixelsPerUnit = 1;
};

// Sets the scale factor and reference pixels per unit of the root canvas on its own object,
// when it becomes enabled and then every frame, so rotation and resizing are followed at once.
// On the way out it leaves the canvas at scale 1 and 100 reference pixels per unit.
class CustomCanvasScaler : public Engine::Component, protected CustomCanvasScalerSettings {
 public:
  using ScaleMode = CustomCanvasScalerSettings::ScaleMode;
  using ScreenMatchMode = CustomCanvasScalerSettings::ScreenMatchMode;
  using Unit = CustomCanvasScalerSettings::Unit;
  using Settings = CustomCanvasScalerSettings;

  CustomCanvasScaler() = default;
  // A copy takes the settings (one Settings value); it finds its own canvas when enabled.
  CustomCanvasScaler(const CustomCanvasScaler& other);

  ScaleMode uiScaleMode() const { return m_UiScaleMode; }
  void uiScaleMode(ScaleMode value) { m_UiScaleMode = value; }
  float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
  void referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
  // 0 or less: no cap.
  float maxScaleFactor() const { return m_MaxScaleFactor; }
  void maxScaleFactor(float value) { m_MaxScaleFactor = value; }
  float scaleFactor() const { return m_ScaleFactor; }
  void scaleFactor(float value) { m_ScaleFactor = value; }
  Engine::Vector2 referenceResolution() const { return m_ReferenceResolution; }
  void referenceResolution(Engine::Vector2 value) { m_ReferenceResolution = value; }
  ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
  void screenMatchMode(ScreenMatchMode value) { m_ScreenMatchMode = value; }
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
  void matchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }
  // The largest width-to-height ratio taken into account when matching.
  float MaxVScreenRatio() const { return m_MaxVScreenRatio; }
  void MaxVScreenRatio(float value) { m_MaxVScreenRatio = value; }
  // The narrowest width, in DIP, the canvas is matched against.
  float MinDipWidth() const { return m_MinDipWidth; }
  void MinDipWidth(float value) { m_MinDipWidth = value; }
  Unit physicalUnit() const { return m_PhysicalUnit; }
  void physicalUnit(Unit value) { m_PhysicalUnit = value; }
  float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
  void fallbackScreenDPI(float value) { m_FallbackScreenDPI = value; }
  float defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
  void defaultSpriteDPI(float value) { m_DefaultSpriteDPI = value; }
  float dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
  void dynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

  // Units of `unit` per inch (1 for a value outside the enumeration).
  static float UnitsPerInch(Unit unit);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // One pass of the scaler over its canvas.
  virtual void Handle();
  virtual void HandleWorldCanvas();
  virtual void HandleConstantPixelSize();
  virtual void HandleScaleWithScreenSize();
  virtual void HandleConstantPhysicalSize();

  // Applies `scaleFactor` (capped by m_MaxScaleFactor) unless it was the last value requested.
  void SetScaleFactor(float scaleFactor);
  void SetReferencePixelsPerUnit(float referencePixelsPerUnit);

  Engine::Canvas* m_Canvas = nullptr;
  float m_PrevScaleFactor = 1;
  float m_PrevReferencePixelsPerUnit = 100;
};

}  // namespace Tamsel::Utils
