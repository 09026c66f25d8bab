// Keeps an interface rectangle inside the display's safe area and clear of the banner room.
#pragma once

#include <cstdint>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"

namespace Tamsel::Utils {

class IBannerPlaceholderSource;
class ScreenSizeObserver;

// Set with the scene; a copy of the component copies it whole.
struct SafeAreaFitterSettings {
  bool applyLeft = true;
  bool applyTop = true;
  bool applyRight = true;
  bool applyBottom = true;
};

// Sits on an object with a RectTransform and sets its anchors to the safe area (each edge only
// where asked), with the banner placeholder taken off the banner's edge. It re-applies on every
// screen-size change (ScreenSizeObserver) and every change of the placeholder height.
class SafeAreaFitter : public Engine::Component, public SafeAreaFitterSettings {
 public:
  using Settings = SafeAreaFitterSettings;

  SafeAreaFitter() = default;
  // A copy takes the settings (one Settings value) and binds on its own when enabled.
  SafeAreaFitter(const SafeAreaFitter& other);

  void ApplySafeArea();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Bind();
  void Unbind();
  // Re-applies only when the placeholder height moved by 0.001 pixels or more.
  void CheckPlaceholderHeight();
  IBannerPlaceholderSource* PlaceholderSource() const;

  bool _adsManagerEventBound = false;
  bool _screenSizeObserverEventBound = false;
  float _adPlaceholderHeight = 0;

  Subscription _sourceSubscription;
  Subscription _observerSubscription;
};

}  // namespace Tamsel::Utils
